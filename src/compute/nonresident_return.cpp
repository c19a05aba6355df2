// The nonresident return, main form 2 (NJ-1040NR): income in an everywhere column and a New Jersey
// column, wages allocated by days worked in New Jersey, the tax on all income scaled by the New Jersey
// share of gross income, payments and the balance due or the overpayment.
#include <algorithm>
#include <cstring>

#include "compute/form_access.h"
#include "compute/form_computations.h"
#include "compute/main_form_steps.h"
#include "compute/members.h"
#include "compute/real_arithmetic.h"
#include "compute/tax_rules.h"
#include "compute/wrapping.h"
#include "core/text.h"
#include "forms/kept_form.h"

namespace nj93::compute {

namespace {

constexpr int kOtherIncomeField = 102;  // otherIncomeAll on main form 2
constexpr std::string_view kSeeStatement = "See Statement";

// A married person filing separately names the spouse only in the lines for that: the header's spouse
// name and number move there and the header's spouse lines are blanked.
void moveSeparateSpouse(RecordView m) {
  auto moveText = [&](TextMember from, TextMember to) {
    if (allBlank(m.get(from))) return;
    uint8_t* dst = m.bytes() + to.offset;
    std::memset(dst, 0, size_t(to.width) + 1);
    std::string_view name = m.get(from);
    std::memcpy(dst, name.data(), std::min<size_t>(name.size(), to.width));
    m.set(from, "");
  };
  moveText(mf::spouseFirstName, mf::separateSpouseName);
  moveText(mf::spouseSsn, mf::separateSpouseSsn);
  for (TextMember t : {mf::spouseLastName, mf::spouseOccupation, mf::spouseTelephone, mf::spouseBirthDate})
    m.set(t, "");
  m.set(mf::spouseElectionsFund, ' ');
  m.set(mf::spouseElectionsFundNo, ' ');
}

void allocateWages(const Rules& rules, RecordView m) {
  if (m.get(mf::wagesToAllocate) <= 0) {
    m.set(mf::allocatedWages, 0);
    for (CountMember c : {mf::totalDays, mf::nonWorkingDays, mf::daysWorked, mf::daysOutsideNj, mf::daysInNj})
      m.set(c, 0);
    return;
  }
  if (m.get(mf::totalDays) > 366) m.set(mf::totalDays, 366);
  const int16_t worked = std::max<int16_t>(sub16(m.get(mf::totalDays), m.get(mf::nonWorkingDays)), 0);
  m.set(mf::daysWorked, worked);
  const int16_t inNj = std::max<int16_t>(sub16(worked, m.get(mf::daysOutsideNj)), 0);
  m.set(mf::daysInNj, inNj);
  if (worked <= 0) {
    m.set(mf::wagesNj, 0);
    m.set(mf::allocatedWages, 0);
    return;
  }
  // The share of days in New Jersey, in single precision, times the wages; cents truncated.
  const Real t = (Real::of(inNj) / Real::of(worked) * Real::of(m.get(mf::wagesToAllocate))).toSingle();
  const Money allocated = rules.roundToDollars(t.truncated());
  m.set(mf::allocatedWages, allocated);
  m.set(mf::wagesNj, allocated);
}

}  // namespace

void computeNonresidentReturn(storage::Context& s) {
  // The form current on entry is current again at the end.
  const forms::KeptForm entryForm(s, forms::KeptForm::Keep::Selection, s.forms.current());
  RecordView m = mainRecord(s);
  const Rules rules(s);

  // 1.-2. The separate spouse, residency and exemptions.
  if (m.get(mf::filingStatus) == '3') moveSeparateSpouse(m);
  residencyMonths(m);
  const int16_t monthsEntered = m.get(mf::monthsResident);
  if (monthsEntered == 0 || monthsEntered > 12) m.set(mf::monthsResident, 0);
  countExemptions(m);
  const int months = m.get(mf::monthsResident);

  // 3. The other-income description tells of a statement behind the line.
  if (s.forms.marksOf(forms::kNonresidentForm)[kOtherIncomeField] != 0) {
    m.set(mf::otherIncomeDescription, kSeeStatement);
  } else {
    std::string_view d = m.get(mf::otherIncomeDescription);
    if (d.starts_with(kSeeStatement) || d.starts_with("See Stmt")) m.set(mf::otherIncomeDescription, "");
  }

  // 4. Schedule B and Schedule C.
  if (computeIfPresent(s, forms::kScheduleBForm)) {
    RecordView b(s.forms.workRecord());
    m.set(mf::scheduleBRowsTotal, scheduleBRowsTotal(b));
    m.set(mf::scheduleBExtra1, b.get(f6::extraGain1));
    m.set(mf::scheduleBExtra2, b.get(f6::extraGain2));
  }
  if (computeIfPresent(s, forms::kScheduleCForm))
    m.set(mf::scheduleCNet, RecordView(s.forms.workRecord()).get(f7::netIncome));

  // 5. Ages and the pension exclusion worksheet (which sets nrPensionExclusion).
  const Ages ages = agesOf(m);
  pensionWorksheet(s, m.get(mf::pensionsAll), ages);

  // 6. The schedule lines, whether or not the schedules are in the return.
  const Money scheduleB = setAtLeastZero(
      m, mf::scheduleBNet,
      wrapSum(m.get(mf::scheduleBRowsTotal), m.get(mf::scheduleBExtra1), m.get(mf::scheduleBExtra2)));
  m.set(mf::propertyGainsNj, scheduleB);
  m.set(mf::scheduleCNj, m.get(mf::scheduleCNet));
  m.set(mf::scheduleCNetCopy, m.get(mf::scheduleCNet));

  // 7.-8. Wage allocation and pensions.
  allocateWages(rules, m);
  const Money pensions = clampAtZero(m, mf::pensionsAll);
  const Money exclusion = std::min(clampAtZero(m, mf::nrPensionExclusion), pensions);
  m.set(mf::nrPensionExclusion, exclusion);
  m.set(mf::nrTaxablePensions, wrapSub(pensions, exclusion));

  // 9. Column totals of items not below 0; pensions have no New Jersey column.
  Money all = 0;
  for (MoneyMember v : {mf::wagesAll, mf::interestAll, mf::dividendsAll, mf::scheduleCAll, mf::businessAll,
                        mf::propertyGainsAll, mf::nrTaxablePensions, mf::incomeLine10All, mf::incomeLine7All,
                        mf::partnershipAll, mf::otherIncomeAll})
    all = wrapAdd(all, clampAtZero(m, v));
  m.set(mf::sumAll, all);
  m.set(mf::totalIncomeAll, all);
  Money nj = 0;
  for (MoneyMember v :
       {mf::wagesNj, mf::interestNj, mf::dividendsNj, mf::scheduleCNj, mf::businessNj, mf::propertyGainsNj,
        mf::partnershipNj, mf::incomeLine10Nj, mf::incomeLine7Nj, mf::otherIncomeNj})
    nj = wrapAdd(nj, clampAtZero(m, v));
  m.set(mf::sumNj, nj);
  m.set(mf::totalIncomeNj, nj);

  // 10.-11. Other retirement income exclusion and the gross incomes.
  const Money earned = wrapSum(m.get(mf::partnershipAll), m.get(mf::businessAll), m.get(mf::wagesAll));
  if (retirementWorksheet(s, earned, ages)) {
    m.set(mf::retirementExclusionAll, s.ret.support.retirementExclusionResult);
    m.set(mf::retirementExclusionNj, s.ret.support.retirementExclusionResult);
  }
  const Money grossAll = setAtLeastZero(
      m, mf::grossIncomeAll, wrapSub(m.get(mf::totalIncomeAll), m.get(mf::retirementExclusionAll)));
  const Money grossNj = setAtLeastZero(m, mf::grossIncomeNj,
                                       wrapSub(m.get(mf::totalIncomeNj), m.get(mf::retirementExclusionNj)));

  // 12. Exemptions for the months outside New Jersey (all twelve with no residency).
  m.set(mf::nrBaseExemptionAmount, wrapMul(m.get(mf::baseExemptionCount), baseExemption));
  m.set(mf::nrDependentExemptionAmount, wrapMul(m.get(mf::dependentExemptionCount), dependentExemption));
  const Money exemptions = rules.twelfths(
      wrapMul(wrapAdd(m.get(mf::nrBaseExemptionAmount), m.get(mf::nrDependentExemptionAmount)), 12 - months));
  m.set(mf::nrTotalExemptions, exemptions);

  // 13.-14. Medical expenses, deductions and taxable income.
  medicalDeduction(rules, m, mf::nrMedicalExpenses, grossAll, mf::nrMedicalFloor, mf::nrMedicalDeduction);
  m.set(mf::nrTotalDeductions,
        wrapSum(m.get(mf::nrMedicalDeduction), m.get(mf::nrOtherDeduction), exemptions));
  const Money taxable =
      setAtLeastZero(m, mf::nrTaxableIncome, wrapSub(grossAll, m.get(mf::nrTotalDeductions)));

  // 15. The tax on all income, scaled by the New Jersey share of gross income (at most 100%).
  const Money taxOnAll = rules.scheduleTax(taxable);
  m.set(mf::taxOnAllIncome, taxOnAll);
  const int32_t percentage = std::min(ratioOf(grossNj, grossAll), fullRatio);
  m.set(mf::incomePercentage, percentage);
  m.set(mf::totalTax, rules.percentOf(taxOnAll, percentage));

  // 16.-19. Payments, settlement, next year's estimated tax and the paid preparer.
  excessContributions(s, mf::nrExcessUiHcContributions, mf::nrExcessDisabilityContributions);
  m.set(mf::nrTotalPayments, wrapSum(m.get(mf::withholding), m.get(mf::nrExcessDisabilityContributions),
                                     m.get(mf::nrOtherPayment), m.get(mf::nrExcessUiHcContributions)));
  settleBalance(s, mf::nrTotalPayments, mf::nrOverpaymentApplied);
  computeIfPresent(s, forms::kEstimatedTaxForm);
  copyPreparer(s);
  // The supporting forms run above selected their own forms; the caller's form is current again.
}

}  // namespace nj93::compute
