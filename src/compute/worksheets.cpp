// The worksheets: the estimated tax for next year (form 3), the excess contributions of one person
// (form 4), the other retirement income exclusion (form 9) and the pension exclusion (form 10).
#include <algorithm>

#include "compute/form_access.h"
#include "compute/form_computations.h"
#include "compute/members.h"
#include "compute/tax_rules.h"
#include "compute/wrapping.h"

namespace nj93::compute {

namespace {

// A field whose marks entry is 0 has nothing attached and was not overridden: the computation fills it.
bool unmarked(storage::Context& s, int form, int field) {
  return s.forms.marksOf(form)[field] == 0;
}

// Ties one installment's amount, applied credit and amount due to the index of the amount's entry
// in the form's marks, so that the loops below can treat the four alike.
struct Installment {
  MoneyMember amount, creditApplied, amountDue;
  int field;
};
constexpr Installment kInstallments[4] = {
    {f3::installment1, f3::creditApplied1, f3::amountDue1, 20},
    {f3::installment2, f3::creditApplied2, f3::amountDue2, 23},
    {f3::installment3, f3::creditApplied3, f3::amountDue3, 26},
    {f3::installment4, f3::creditApplied4, f3::amountDue4, 29},
};

}  // namespace

// Works down the worksheet from income to tax, then splits the tax into four installments. Each
// step stores its line and uses the stored figure in the next, so the order of the steps matters.
void computeEstimatedTax(storage::Context& s) {
  RecordView es = bringIn(s, forms::kEstimatedTaxForm);
  RecordView m = mainRecord(s);
  const Rules rules(s);
  const int mainForm = mainFormOf(s);
  // The refresh mark works once: it is cleared as the main form's figures are copied in, so
  // figures typed on the worksheet afterwards survive later computations.
  if (es.get(f3::refreshMark) == 'X') {
    es.set(f3::refreshMark, ' ');
    es.set(f3::esBaseCount, m.get(mf::baseExemptionCount));
    es.set(f3::esDependentCount, m.get(mf::dependentExemptionCount));
    es.set(f3::esMonths, m.get(mf::monthsResident));
    if (mainForm == forms::kNonresidentForm) {
      es.set(f3::esIncome, m.get(mf::totalIncomeNj));
      es.set(f3::esExclusion, m.get(mf::retirementExclusionNj));
      es.set(f3::esMedicalExpenses, m.get(mf::nrMedicalExpenses));
      es.set(f3::esOtherDeduction, m.get(mf::nrOtherDeduction));
    } else if (mainForm == forms::kResidentForm) {
      es.set(f3::esIncome, m.get(mf::totalIncome));
      es.set(f3::esExclusion, m.get(mf::otherRetirementExclusion));
      es.set(f3::esMedicalExpenses, m.get(mf::medicalExpenses));
      es.set(f3::esOtherDeduction, m.get(mf::otherDeduction));
      // Only the resident branch copies a credit; otherwise esCredit keeps what the worksheet
      // already holds.
      es.set(f3::esCredit, m.get(mf::otherJurisdictionCredit));
    }
  }
  // With the months held to 12, the nonresident's 12 - months below cannot go negative.
  if (es.get(f3::esMonths) > 12) es.set(f3::esMonths, 12);
  const Money gross =
      setAtLeastZero(es, f3::esGrossIncome, wrapSub(es.get(f3::esIncome), es.get(f3::esExclusion)));

  const Money fullExemptions = wrapAdd(wrapMul(es.get(f3::esBaseCount), baseExemption),
                                       wrapMul(es.get(f3::esDependentCount), dependentExemption));
  const int months = es.get(f3::esMonths);
  // A resident gets the exemptions for the months counted, a nonresident for the rest of the year.
  // With 200000 cents and 9 months that is 150000 or 50000. Multiplying before dividing by 12
  // keeps the cents that an early division would drop.
  const Money exemptions = rules.roundToDollars(
      wrapMul(fullExemptions, mainForm == forms::kNonresidentForm ? 12 - months : months) / 12);
  es.set(f3::esExemptions, exemptions);
  // Only the expenses above a percentage of gross income are deducted, so the gross income must be
  // settled first.
  const Money medical =
      setAtLeastZero(es, f3::esMedicalDeduction,
                     wrapSub(es.get(f3::esMedicalExpenses), rules.percentOf(gross, medicalFloorRate)));

  const Money deductions = wrapSum(exemptions, medical, es.get(f3::esOtherDeduction));
  es.set(f3::esTotalDeductions, deductions);
  const Money taxable = setAtLeastZero(es, f3::esTaxableIncome, wrapSub(gross, deductions));
  const Money tax = rules.scheduleTax(taxable);
  es.set(f3::esTax, tax);
  const Money afterCredit = setAtLeastZero(es, f3::esTaxAfterCredit, wrapSub(tax, es.get(f3::esCredit)));
  const Money estimated =
      setAtLeastZero(es, f3::estimatedTax, wrapSub(afterCredit, es.get(f3::esWithholding)));

  const Money credit = m.get(mf::creditForward);
  es.set(f3::esOverpaymentCredit, credit);
  const Money balance = setAtLeastZero(es, f3::esBalance, wrapSub(estimated, credit));
  // The test is on the balance after the credit, not on the estimated tax. Below the floor all
  // installments are cleared, overridden ones too; a balance equal to the floor still gets
  // installments.
  if (balance < estimatedTaxFloor) {
    for (const Installment& i : kInstallments) {
      es.set(i.amount, 0);
      es.set(i.creditApplied, 0);
      es.set(i.amountDue, 0);
    }
    return;
  }

  // Each of the first three installments is a quarter of the tax, unless it was overridden; the fourth
  // takes the rest.
  for (int n = 0; n < 3; ++n) {
    if (unmarked(s, forms::kEstimatedTaxForm, kInstallments[n].field))
      es.set(kInstallments[n].amount, rules.percentOf(estimated, installmentShare));
  }
  // Taking the remainder absorbs both rounding and overrides: with 100000 estimated and the first
  // overridden to 40000, the next two are 25000 each and the fourth is 10000. If the fourth is
  // itself overridden it stays as entered, and the four need not add up to the estimate.
  if (unmarked(s, forms::kEstimatedTaxForm, kInstallments[3].field)) {
    es.set(kInstallments[3].amount,
           wrapSub(estimated, wrapSum(es.get(kInstallments[0].amount), es.get(kInstallments[1].amount),
                                      es.get(kInstallments[2].amount))));
  }

  // The overpayment credited forward pays the installments in order.
  Money left = credit;
  // With a credit of 30000 and installments of 25000, the first is paid in full, the second takes
  // the remaining 5000 and leaves 20000 due, and the others are due in full.
  for (const Installment& i : kInstallments) {
    const Money amount = es.get(i.amount);
    if (amount < left) {
      es.set(i.creditApplied, amount);
      es.set(i.amountDue, 0);
      left = wrapSub(left, amount);
    } else {
      es.set(i.creditApplied, left);
      es.set(i.amountDue, wrapSub(amount, left));
      left = 0;
    }
  }
}

// The contributions of the rows are capped one by one in the record itself, then summed, so a
// single row can never produce an excess; it takes several rows or the extra amounts.
void computeExcessContributions(storage::Context& s, int copyNumber) {
  RecordView w = bringIn(s, forms::kExcessContributionsForm);
  const Rules rules(s);
  Money uiHc = 0, disability = 0;
  for (int r = 0; r < f4::uiHcWithheld.rows; ++r) {
    // Each employer's contributions count up to the limit.
    if (w.get(f4::uiHcWithheld[r]) > uiHcLimit) w.set(f4::uiHcWithheld[r], uiHcLimit);
    if (w.get(f4::disabilityWithheld[r]) > disabilityLimit) w.set(f4::disabilityWithheld[r], disabilityLimit);
    uiHc = wrapAdd(uiHc, w.get(f4::uiHcWithheld[r]));
    disability = wrapAdd(disability, w.get(f4::disabilityWithheld[r]));
  }
  // The extra amounts are added after the loop and are not capped.
  uiHc = wrapAdd(uiHc, w.get(f4::extraUiHc));
  disability = wrapAdd(disability, w.get(f4::extraDisability));
  w.set(f4::totalUiHc, uiHc);
  w.set(f4::totalDisability, disability);
  // If the limit were 50000, rows of 60000 and 30000 would count as 50000 and 30000, giving an
  // excess of 30000. The totals stored above stay unrounded.
  const Money excessUiHc = rules.roundToDollars(std::max<Money>(wrapSub(uiHc, uiHcLimit), 0));
  const Money excessDisability =
      rules.roundToDollars(std::max<Money>(wrapSub(disability, disabilityLimit), 0));
  w.set(f4::excessUiHc, excessUiHc);
  w.set(f4::excessDisability, excessDisability);

  forms::SupportResults& results = s.ret.support;
  // Copies are numbered from 1. A number out of range still leaves the form filled in, but records
  // nothing in the return's results.
  if (copyNumber < 1 || copyNumber > static_cast<int>(results.copyMark.size())) return;
  const size_t k = static_cast<size_t>(copyNumber - 1);
  results.copyMark[k] = w.get(f4::personMark);
  results.copyExcessUiHc[k] = excessUiHc;
  results.copyExcessDisability[k] = excessDisability;
}

void computeRetirementExclusion(storage::Context& s) {
  RecordView w = bringIn(s, forms::kRetirementExclusionForm);
  RecordView m = mainRecord(s);
  const int mainForm = mainFormOf(s);
  const char status = m.get(mf::filingStatus);
  w.set(f9::seniorMark, agesOf(m).eitherSenior() ? 'X' : ' ');
  // Anything but 'N', a blank included, becomes 'Y', which rules out the special exclusion below.
  if (w.get(f9::socialSecurityEligible) != 'N') w.set(f9::socialSecurityEligible, 'Y');

  struct Earned {
    MoneyMember line, resident, nonresident;
    int field;
  };
  constexpr Earned kEarned[] = {
      {f9::earnedWages, mf::wages, mf::wagesAll, 1},
      {f9::earnedBusiness, mf::businessIncome, mf::businessAll, 2},
      {f9::earnedPartnership, mf::partnershipIncome, mf::partnershipAll, 3},
  };
  Money earned = 0;
  for (const Earned& e : kEarned) {
    // An overridden line keeps its own amount, and the sum below reads the worksheet line, so the
    // override counts towards the earned limit.
    if (forms::isMainForm(mainForm) && unmarked(s, forms::kRetirementExclusionForm, e.field))
      w.set(e.line, m.get(mainForm == forms::kResidentForm ? e.resident : e.nonresident));
    earned = wrapAdd(earned, w.get(e.line));
  }
  w.set(f9::earnedTotal, earned);

  // Earnings exactly at the limit still qualify.
  if (earned > otherRetirementIncomeLimit) {
    w.set(f9::maxPensionExclusion, 0);
    w.set(f9::pensionExclusionUsed, 0);
    w.set(f9::remainingExclusion, 0);
    w.set(f9::remainingExclusionCopy, 0);
  } else {
    const Money limit = pensionExclusionLimit(status);
    // For a resident this reads the figure that computePensionExclusion stores in the main record,
    // so that computation must run first for the figure to be current.
    const Money used = m.get(mainForm == forms::kNonresidentForm ? mf::pensionsAll : mf::pensionExclusion);
    w.set(f9::maxPensionExclusion, limit);
    w.set(f9::pensionExclusionUsed, used);
    const Money remaining = setAtLeastZero(w, f9::remainingExclusion, wrapSub(limit, used));
    w.set(f9::remainingExclusionCopy, remaining);
  }
  // This does not depend on the earned income: the special exclusion can apply even when the
  // remaining exclusion was cleared above.
  w.set(f9::specialExclusion, w.get(f9::socialSecurityEligible) == 'Y' ? 0 : specialExclusionAmount(status));
  // Without a senior the exclusions set above are cleared again, so the result is zero; this must
  // come before the sum.
  if (w.get(f9::seniorMark) != 'X') {
    w.set(f9::maxPensionExclusion, 0);
    w.set(f9::remainingExclusion, 0);
    w.set(f9::remainingExclusionCopy, 0);
    w.set(f9::specialExclusion, 0);
  }
  const Money result = wrapAdd(w.get(f9::specialExclusion), w.get(f9::remainingExclusionCopy));
  w.set(f9::retirementExclusion, result);
  s.ret.support.retirementExclusionResult = result;
}

void computePensionExclusion(storage::Context& s) {
  RecordView w = bringIn(s, forms::kPensionExclusionForm);
  RecordView m = mainRecord(s);
  const Rules rules(s);
  const int mainForm = mainFormOf(s);
  const char status = m.get(mf::filingStatus);
  const Ages ages = agesOf(m);
  // Reaching the senior age is enough by itself; below it, a 'Y' already in the record counts, for
  // the spouse only with status '2'.
  const bool taxpayer = ages.taxpayer >= seniorAge || w.get(f10::taxpayerQualifies) == 'Y';
  const bool spouse = ages.spouse >= seniorAge || (w.get(f10::spouseQualifies) == 'Y' && status == '2');
  w.set(f10::taxpayerQualifies, taxpayer ? 'Y' : 'N');
  w.set(f10::spouseQualifies, spouse ? 'Y' : 'N');

  Money limit = pensionExclusionLimit(status);
  const Money pensions = m.get(mainForm == forms::kNonresidentForm ? mf::pensionsAll : mf::pensions);
  if (unmarked(s, forms::kPensionExclusionForm, 2)) w.set(f10::taxpayerPensions, pensions);
  const Money taxpayerPensions = clampAtZero(w, f10::taxpayerPensions);
  // The spouse's share is what the taxpayer's leaves, so the taxpayer's line must be settled
  // first: of 900000 with 600000 entered for the taxpayer, 300000 remains. Without an override the
  // taxpayer takes it all.
  if (unmarked(s, forms::kPensionExclusionForm, 3))
    w.set(f10::spousePensions, status == '2' ? std::max<Money>(wrapSub(pensions, taxpayerPensions), 0) : 0);
  const Money spousePensions = clampAtZero(w, f10::spousePensions);

  Money sum = 0;
  // Only the pensions of a person who qualifies count towards the exclusion.
  if (taxpayer) sum = wrapAdd(sum, taxpayerPensions);
  if (spouse) sum = wrapAdd(sum, spousePensions);
  const int months = m.get(mf::monthsResident);
  // A part-year count reduces the limit in proportion, 6 months to half; 0, 12 or any other count
  // leaves it whole.
  if (months >= 1 && months <= 11) limit = rules.twelfths(wrapMul(limit, months));
  const Money allowed = std::min(sum, limit);
  w.set(f10::allowedPensionExclusion, allowed);
  if (mainForm == forms::kResidentForm) m.set(mf::pensionExclusion, allowed);
  if (mainForm == forms::kNonresidentForm) m.set(mf::nrPensionExclusion, allowed);
}

}  // namespace nj93::compute
