// The resident return, main form 1 (NJ-1040): residency and exemptions, income, gross income,
// deductions, tax and credit, payments, the balance due or the overpayment, the homestead rebate
// section and the paid preparer, with the supporting forms run where their results are needed.
#include "compute/form_access.h"
#include "compute/form_computations.h"
#include "compute/main_form_steps.h"
#include "compute/members.h"
#include "compute/tax_rules.h"
#include "compute/wrapping.h"
#include "forms/instances.h"
#include "forms/kept_form.h"

namespace nj93::compute {

namespace {

using forms::kHomesteadForm;

void homesteadSection(storage::Context& s, RecordView m) {
  if (m.get(mf::homesteadApplication) != 'N') m.set(mf::homesteadApplication, 'Y');
  if (m.get(mf::grossIncome) > homesteadIncomeLimit) m.set(mf::homesteadApplication, 'N');
  const bool applying = m.get(mf::homesteadApplication) != 'N';
  for (CharMember answer :
       {mf::homesteadAnswer1, mf::homesteadAnswer2, mf::homesteadAnswer3, mf::homesteadAnswer4}) {
    if (!applying) {
      m.set(answer, ' ');
    } else if (m.get(answer) != 'Y') {
      m.set(answer, 'N');
    }
  }
  if (!applying) {
    for (MoneyMember v : {mf::homesteadGrossIncome, mf::homesteadOtherIncome, mf::homesteadTotalIncome,
                          mf::homeownerShareTotal, mf::propertyTaxTotal, mf::tenantShareTotal, mf::rentTotal})
      m.set(v, 0);
    m.set(mf::homeownerDays, 0);
    m.set(mf::tenantDays, 0);
    if (present(s, kHomesteadForm)) {
      // The worksheet goes, with everything attached to it; the form loaded before comes back.
      const forms::KeptForm loaded = forms::KeptForm::loaded(s, forms::KeptForm::Keep::Definition);
      const int worksheet = forms::instanceOf(s, kHomesteadForm, 1);
      if (worksheet > 0) forms::deleteInstance(s, worksheet);
    }
    return;
  }
  m.set(mf::homesteadGrossIncome, m.get(mf::grossIncome));
  m.set(mf::homesteadTotalIncome, wrapAdd(m.get(mf::homesteadGrossIncome), m.get(mf::homesteadOtherIncome)));
  computeIfPresent(s, kHomesteadForm);
  m.set(mf::homesteadOtherIncomeMark, m.get(mf::homesteadOtherIncome) > 0 ? 'X' : ' ');
}

}  // namespace

void computeResidentReturn(storage::Context& s) {
  // The form current on entry is current again at the end.
  const forms::KeptForm entryForm(s, forms::KeptForm::Keep::Selection, s.forms.current());
  RecordView m = mainRecord(s);
  const Rules rules(s);

  // 1. Residency and exemptions.
  residencyMonths(m);
  const int16_t monthsEntered = m.get(mf::monthsResident);
  if (monthsEntered == 0 || monthsEntered > 12) m.set(mf::monthsResident, 12);
  countExemptions(m);
  const int months = m.get(mf::monthsResident);

  // 2. Income lines that may not be negative.
  for (MoneyMember v : {mf::businessIncome, mf::pensions, mf::partnershipIncome, mf::otherIncome1,
                        mf::otherIncome2, mf::otherIncome3})
    clampAtZero(m, v);

  // 3. Schedule B and Schedule C.
  if (computeIfPresent(s, forms::kScheduleBForm)) {
    m.set(mf::propertyGains, RecordView(s.forms.workRecord()).get(f6::netGain));
  } else {
    clampAtZero(m, mf::propertyGains);
  }
  if (computeIfPresent(s, forms::kScheduleCForm)) {
    m.set(mf::scheduleCIncome, RecordView(s.forms.workRecord()).get(f7::netIncome));
  } else {
    clampAtZero(m, mf::scheduleCIncome);
  }

  // 4.-5. Ages and the pension exclusion worksheet (which sets pensionExclusion).
  const Ages ages = agesOf(m);
  pensionWorksheet(s, m.get(mf::pensions), ages);

  // 6. Income totals.  Taxable pensions are not clamped; tax-exempt interest is not income.
  m.set(mf::otherIncomeTotal, wrapSum(m.get(mf::scheduleCIncome), m.get(mf::otherIncome1),
                                      m.get(mf::otherIncome2), m.get(mf::otherIncome3)));
  m.set(mf::taxablePensions, wrapSub(m.get(mf::pensions), m.get(mf::pensionExclusion)));
  m.set(mf::totalIncome,
        wrapSum(m.get(mf::dividends), m.get(mf::businessIncome), m.get(mf::wages), m.get(mf::taxableInterest),
                m.get(mf::otherIncomeTotal), m.get(mf::taxablePensions), m.get(mf::partnershipIncome),
                m.get(mf::propertyGains)));

  // 7.-8. Other retirement income exclusion and gross income.
  const Money earned = wrapSum(m.get(mf::businessIncome), m.get(mf::wages), m.get(mf::partnershipIncome));
  if (retirementWorksheet(s, earned, ages))
    m.set(mf::otherRetirementExclusion, s.ret.support.retirementExclusionResult);
  const Money gross = setAtLeastZero(m, mf::grossIncome,
                                     wrapSub(m.get(mf::totalIncome), m.get(mf::otherRetirementExclusion)));

  // 9. Exemptions, prorated for a part-year resident.
  m.set(mf::baseExemptionAmount, wrapMul(m.get(mf::baseExemptionCount), baseExemption));
  m.set(mf::dependentExemptionAmount, wrapMul(m.get(mf::dependentExemptionCount), dependentExemption));
  Money exemptions = wrapAdd(m.get(mf::baseExemptionAmount), m.get(mf::dependentExemptionAmount));
  if (months >= 1 && months <= 11) exemptions = rules.twelfths(wrapMul(exemptions, months));
  m.set(mf::totalExemptions, exemptions);

  // 10. Medical expenses above the floor.
  medicalDeduction(rules, m, mf::medicalExpenses, gross, mf::medicalFloor, mf::medicalDeduction);

  // 11. Deductions and taxable income.
  m.set(mf::totalDeductions, wrapSum(m.get(mf::otherDeduction), exemptions, m.get(mf::medicalDeduction)));
  const Money taxable = setAtLeastZero(m, mf::taxableIncome, wrapSub(gross, m.get(mf::totalDeductions)));

  // 12. Tax; a full-year return at or below the filing threshold owes none.
  const Money threshold = m.get(mf::filingStatus) == '3' ? filingThresholdSeparate : filingThreshold;
  m.set(mf::tax, months < 12 || gross > threshold ? rules.scheduleTax(taxable) : 0);

  // 13. Credit for taxes paid to other jurisdictions (form 5 sets it).
  computeIfPresent(s, forms::kOtherJurisdictionForm);
  setAtLeastZero(m, mf::taxAfterCredit, wrapSub(m.get(mf::tax), m.get(mf::otherJurisdictionCredit)));
  m.set(mf::totalTax, wrapAdd(m.get(mf::taxAfterCredit), m.get(mf::additionalTax)));

  // 14. Payments.
  m.set(mf::otherPaymentsTotal,
        wrapSum(m.get(mf::otherPayment1), m.get(mf::otherPayment2), m.get(mf::otherPayment3),
                m.get(mf::otherPayment4), m.get(mf::otherPayment5), m.get(mf::otherPayment6)));
  excessContributions(s, mf::excessUiHcContributions, mf::excessDisabilityContributions);
  m.set(mf::totalPayments, wrapSum(m.get(mf::withholding), m.get(mf::excessDisabilityContributions),
                                   m.get(mf::otherPaymentsTotal), m.get(mf::excessUiHcContributions)));

  // 15.-18. Settlement, next year's estimated tax, the homestead rebate, the paid preparer.
  settleBalance(s, mf::totalPayments, mf::overpaymentApplied);
  computeIfPresent(s, forms::kEstimatedTaxForm);
  homesteadSection(s, m);
  copyPreparer(s);
  // The supporting forms run above selected their own forms; the caller's form is current again.
}

}  // namespace nj93::compute
