// The resident return (main form 1) computed by a recalculation: income, exemptions, deductions and
// tax, the settlement of payments, the worksheets it adds by itself, the homestead section and the
// paid preparer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/text.h"
#include "forms/form_members.h"
#include "forms/main_record.h"
#include "support/tax_fixture.h"

namespace nj93::test {
namespace {

namespace mf = forms::mf;

// One row of the income table. The fields down to pensionExclusion are entered on the main form,
// and those from months on are what the recalculation must leave there. Money counts cents, so
// 200000 is $2,000.00, and the initializers are positional: a field moved here silently shifts the
// meaning of every row.
struct IncomeCase {
  const char* name;
  char status;
  const char* from;
  const char* to;
  Money wages, medical, otherDeduction, pensions, pensionExclusion;
  int months;
  // The medical floor is expected to be 0 when no medical expenses are entered, and 2% of gross
  // income otherwise: 3000000 gives 60000, so expenses of 100000 leave a deduction of 40000.
  Money exemptions, gross, floor, medicalDeduction, taxable, tax;
};

// The expected tax follows from 2% on the first $20,000.00 of taxable income and 2.5% on the part
// shown above it. Taxable income of 2900000 gives 40000 + 22500 = 62500, and 2860000 gives 40000 +
// 21500 = 61500. Taxable income stops at zero: the new return has an exemption of 100000 and no
// income.
TEST(ResidentReturn, ComputesExemptionsDeductionsAndTax) {
  const IncomeCase cases[] = {
      // A new return: one regular exemption, a full year, no tax at or below the threshold.
      {"new return", '1', "", "", 0, 0, 0, 0, 0, 12, 100000, 0, 0, 0, 0, 0},
      // The threshold of a married person filing separately is $1,500.00.
      {"separate owes tax", '3', "", "", 200000, 0, 0, 0, 0, 12, 100000, 200000, 0, 0, 100000, 2000},
      {"single owes none", '1', "", "", 200000, 0, 0, 0, 0, 12, 100000, 200000, 0, 0, 100000, 0},
      // A part-year resident owes tax below the threshold; two exemptions for six months give one.
      {"part year", '2', "01/01/93", "06/30/93", 200000, 0, 0, 0, 0, 6, 100000, 200000, 0, 0, 100000, 2000},
      // Medical expenses count only above 2% of gross income.
      {"medical below floor", '1', "", "", 3000000, 50000, 0, 0, 0, 12, 100000, 3000000, 60000, 0, 2900000,
       62500},
      {"no medical", '1', "", "", 3000000, 0, 0, 0, 0, 12, 100000, 3000000, 0, 0, 2900000, 62500},
      {"medical above floor", '1', "", "", 3000000, 100000, 0, 0, 0, 12, 100000, 3000000, 60000, 40000,
       2860000, 61500},
      // An exclusion above the pensions makes taxable pensions negative, which lowers total income.
      {"negative taxable pensions", '1', "", "", 400000, 0, 0, 100000, 150000, 12, 100000, 350000, 0, 0,
       250000, 5000},
      {"other deduction", '1', "", "", 400000, 0, 50000, 0, 0, 12, 100000, 400000, 0, 0, 250000, 5000},
  };
  for (const IncomeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a return of its own, because a recalculation writes results back into the
    // main record and can add worksheets that would carry over into the next case.
    TaxFixture t(1);
    RecordView m = t.main();
    m.set(mf::filingStatus, c.status);
    m.set(mf::residentFrom, c.from);
    m.set(mf::residentTo, c.to);
    m.set(mf::wages, c.wages);
    m.set(mf::medicalExpenses, c.medical);
    m.set(mf::otherDeduction, c.otherDeduction);
    m.set(mf::pensions, c.pensions);
    m.set(mf::pensionExclusion, c.pensionExclusion);
    t.recalculateAll();
    EXPECT_EQ(m.get(mf::monthsResident), c.months);
    EXPECT_EQ(m.get(mf::totalExemptions), c.exemptions);
    EXPECT_EQ(m.get(mf::grossIncome), c.gross);
    EXPECT_EQ(m.get(mf::medicalFloor), c.floor);
    EXPECT_EQ(m.get(mf::medicalDeduction), c.medicalDeduction);
    EXPECT_EQ(m.get(mf::taxableIncome), c.taxable);
    EXPECT_EQ(m.get(mf::tax), c.tax);
    // With no credit for another jurisdiction and no additional tax entered, the total has to
    // equal the computed tax.
    EXPECT_EQ(m.get(mf::totalTax), c.tax);
  }
}

// Entered losses are used to tell a line that is limited at zero from one that is left out of the
// sum. The amounts all differ, so a wrong line in the total shows up in the difference.
TEST(ResidentReturn, AddsTheIncomeLinesAndClampsTheOnesThatMayNotBeNegative) {
  TaxFixture t(1);
  RecordView m = t.main();
  m.set(mf::wages, 1000000);
  m.set(mf::taxableInterest, 20000);
  m.set(mf::exemptInterest, 777700);  // reported, never added
  m.set(mf::dividends, 30000);
  m.set(mf::businessIncome, -50000);
  m.set(mf::propertyGains, -40000);
  m.set(mf::pensions, -1);
  m.set(mf::partnershipIncome, 60000);
  m.set(mf::scheduleCIncome, -3000);
  m.set(mf::otherIncome1, 1000);
  m.set(mf::otherIncome2, -2000);
  m.set(mf::otherIncome3, 4000);
  m.set(mf::otherRetirementExclusion, 10000);  // no form 9: the entered exclusion stands
  t.recalculateAll();
  // The limit is written back into the line itself, so the negative amount entered is gone from
  // the record after the run and not merely skipped in the addition.
  for (MoneyMember v :
       {mf::businessIncome, mf::propertyGains, mf::pensions, mf::scheduleCIncome, mf::otherIncome2})
    EXPECT_EQ(m.get(v), 0);
  // Each of the three other income lines is limited before they are added: 1000 + 0 + 4000 = 5000.
  // Adding first and limiting afterwards would give 3000.
  EXPECT_EQ(m.get(mf::otherIncomeTotal), 5000);
  EXPECT_EQ(m.get(mf::totalIncome), 1000000 + 20000 + 30000 + 60000 + 5000);
  // The exclusion comes off after total income is formed, so total income still shows 1115000
  // while gross income is 1105000.
  EXPECT_EQ(m.get(mf::grossIncome), 1115000 - 10000);
  EXPECT_EQ(m.get(mf::baseExemptionAmount), 100000);
  EXPECT_EQ(m.get(mf::dependentExemptionAmount), 0);
}

// One row of the settlement table. The first line of amounts is entered, the second is expected
// afterwards. The credit forward and the three contributions stand in both, since the
// recalculation may cut what was entered in those same fields.
struct SettleCase {
  const char* name;
  Money additionalTax, withholding, otherPayment, creditForward, c1, c2, c3, addition;
  Money balanceDue, overpayment, creditAfter, c1After, c2After, c3After, applied, refund;
};

// An overpayment is used up by the credit forward first, then by contributions 1, 2 and 3, and
// what remains is the refund. With 50000 overpaid, a credit of 30000 and three contributions of
// 10000, the first two contributions are met in full and the third becomes 0.
TEST(ResidentReturn, SettlesTheBalanceOrLimitsTheUsesOfTheOverpaymentInOrder) {
  // The uses are treated differently by outcome. With a balance due the contributions stand and
  // are added to it: 80000 - 50000 + 1000 + 500 = 31500. When payments equal the tax exactly there
  // is nothing to use, and both the credit forward and the contribution are cleared.
  const SettleCase cases[] = {
      {"uses cut to the overpayment", 80000, 100000, 0, 15000, 10000, 0, 0, 0,  //
       0, 20000, 15000, 5000, 0, 0, 20000, 0},
      {"balance due with contributions", 80000, 50000, 0, 0, 1000, 0, 0, 500,  //
       31500, 0, 0, 1000, 0, 0, 0, 0},
      {"equal payments and tax", 80000, 60000, 20000, 5000, 5000, 0, 0, 0,  //
       0, 0, 0, 0, 0, 0, 0, 0},
      {"credit forward first", 0, 50000, 0, 30000, 10000, 10000, 10000, 0,  //
       0, 50000, 30000, 10000, 10000, 0, 50000, 0},
      {"refund of the rest; the addition is not taken", 0, 30000, 20000, 10000, 5000, 5000, 5000, 700,  //
       0, 50000, 10000, 5000, 5000, 5000, 25000, 25000},
      {"balance due clears the credit forward", 80000, 50000, 0, 5000, 0, 0, 0, 0,  //
       30000, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const SettleCase& c : cases) {
    SCOPED_TRACE(c.name);
    TaxFixture t(1);
    RecordView m = t.main();
    // No income is entered, so the computed tax is 0 and the additional tax alone sets the total
    // tax. This keeps the settlement cases independent of exemptions and rates.
    m.set(mf::additionalTax, c.additionalTax);
    m.set(mf::withholding, c.withholding);
    m.set(mf::otherPayment4, c.otherPayment);
    m.set(mf::creditForward, c.creditForward);
    m.set(mf::contribution1, c.c1);
    m.set(mf::contribution2, c.c2);
    m.set(mf::contribution3, c.c3);
    m.set(mf::balanceDueAddition, c.addition);
    t.recalculateAll();
    EXPECT_EQ(m.get(mf::totalTax), c.additionalTax);
    EXPECT_EQ(m.get(mf::otherPaymentsTotal), c.otherPayment);
    EXPECT_EQ(m.get(mf::totalPayments), c.withholding + c.otherPayment);
    EXPECT_EQ(m.get(mf::balanceDue), c.balanceDue);
    EXPECT_EQ(m.get(mf::overpayment), c.overpayment);
    EXPECT_EQ(m.get(mf::creditForward), c.creditAfter);
    EXPECT_EQ(m.get(mf::contribution1), c.c1After);
    EXPECT_EQ(m.get(mf::contribution2), c.c2After);
    EXPECT_EQ(m.get(mf::contribution3), c.c3After);
    EXPECT_EQ(m.get(mf::overpaymentApplied), c.applied);
    EXPECT_EQ(m.get(mf::refund), c.refund);
  }
}

// Age is taken from the birth year against 1993, so 31 gives 62, which qualifies, and 32 gives 61,
// which does not. A birth year of 00 adds no worksheet. The spouse's age counts on a joint return,
// status '2', but not on a single one.
TEST(ResidentReturn, AddsThePensionWorksheetOnceForASeniorWithPensions) {
  struct Case {
    const char* name;
    char status;
    const char* birth;
    const char* spouseBirth;
    Money pensions;
    // When this is false the exclusion of the row is not compared, because the loop goes on to the
    // next case after checking that no worksheet was added.
    bool added;
    Money exclusion;
  };
  const Case cases[] = {
      {"taxpayer 62", '1', "01/01/31", "", 1000, true, 1000},
      {"taxpayer 61", '1', "01/01/32", "", 1000, false, 0},
      {"no pensions", '1', "01/01/31", "", 0, false, 0},
      {"born in 00", '1', "01/01/00", "", 1000, false, 0},
      // The pensions are the taxpayer's unless the worksheet's lines say otherwise.
      {"joint spouse 62", '2', "01/01/50", "01/01/31", 1000, true, 0},
      {"spouse on a single return", '1', "01/01/50", "01/01/31", 1000, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaxFixture t(1);
    RecordView m = t.main();
    m.set(mf::filingStatus, c.status);
    m.set(mf::birthDate, c.birth);
    m.set(mf::spouseBirthDate, c.spouseBirth);
    m.set(mf::pensions, c.pensions);
    t.recalculateAll();
    EXPECT_EQ(t.s().forms.catalogue[10].copiesInReturn, c.added ? 1 : 0);
    if (!c.added) continue;
    // In the joint case the worksheet is added for the spouse's age, yet the exclusion is 0: the
    // pensions count as the taxpayer's, who is only 43.
    EXPECT_EQ(m.get(mf::pensionExclusion), c.exclusion);
    EXPECT_EQ(m.get(mf::taxablePensions), c.pensions - c.exclusion);
    // The worksheet the first run added is still in the return, so a second run must find it and
    // add no other. Both the copy count and the last instance index are compared, the latter to
    // catch an instance of any form being added.
    const int instances = t.s().ret.lastInstanceIndex;
    t.recalculateAll();
    EXPECT_EQ(t.s().forms.catalogue[10].copiesInReturn, 1);
    EXPECT_EQ(t.s().ret.lastInstanceIndex, instances);
    // The worksheet is attached to the excludable pensions line.
    EXPECT_EQ(t.s().forms.marksOf(1)[51], t.s().ret.lastInstanceIndex);
  }
}

// No pensions are entered, so the whole pension exclusion of $7,500.00 is unused and passes to the
// other retirement exclusion through form 9, which the recalculation adds by itself.
TEST(ResidentReturn, AddsTheRetirementWorksheetForASeniorWithLittleEarnedIncome) {
  TaxFixture t(1);
  RecordView m = t.main();
  m.set(mf::birthDate, "02/02/29");
  m.set(mf::wages, 250000);
  t.recalculateAll();
  ASSERT_EQ(t.s().forms.catalogue[9].copiesInReturn, 1);
  // Eligible for social security (blank means yes): the unused pension exclusion only.
  EXPECT_EQ(m.get(mf::otherRetirementExclusion), 750000);
  // The exclusion of 750000 is larger than the income of 250000, and gross income stops at zero
  // instead of becoming -500000.
  EXPECT_EQ(m.get(mf::grossIncome), 0);

  // Wages one cent over $3,000.00 are too much earned income for the worksheet. A new return is
  // needed here, since the first one already holds a form 9.
  TaxFixture more(1);
  more.main().set(mf::birthDate, "02/02/29");
  more.main().set(mf::wages, 300001);
  more.recalculateAll();
  EXPECT_EQ(more.s().forms.catalogue[9].copiesInReturn, 0);
}

// Once a schedule is in the return its result replaces the amount on the main form. Inside a
// schedule, losses offset gains row by row and only the net gain of Schedule B is limited: 300000
// - 50000 + 500 = 250500. Schedule C gives 10000 + 2000 - 3000 = 9000.
TEST(ResidentReturn, TakesScheduleBAndCFromTheirFormsWhenPresent) {
  TaxFixture t(1);
  const int b = t.add(6);
  const int c = t.add(7);
  RecordView sb = t.record(b);
  sb.set(forms::f6::salesPrice[0], 500000);
  sb.set(forms::f6::costBasis[0], 200000);
  sb.set(forms::f6::salesPrice[1], 100000);
  sb.set(forms::f6::costBasis[1], 150000);
  sb.set(forms::f6::extraGain1, 1000);
  sb.set(forms::f6::extraGain2, -500);
  RecordView sc = t.record(c);
  sc.set(forms::f7::columnAmount1[0], 10000);
  sc.set(forms::f7::columnAmount2[9], 2000);
  sc.set(forms::f7::columnAmount4[3], -3000);
  t.main().set(mf::propertyGains, 123);  // overwritten by the schedule
  t.recalculateAll();
  EXPECT_EQ(t.main().get(mf::propertyGains), 300000 - 50000 + 500);
  EXPECT_EQ(t.main().get(mf::scheduleCIncome), 9000);
  EXPECT_EQ(t.record(b).get(forms::f6::rowGain[1]), -50000);
  EXPECT_EQ(t.record(c).get(forms::f7::columnTotal4), -3000);

  // A net loss gives no gain.
  t.record(b).set(forms::f6::costBasis[0], 900000);
  // Row 0 now loses 400000, so the rows and the two extra gains come to -449500. The schedule
  // itself limits its net gain to 0, and that 0 must also replace the 250500 left on the main form
  // by the run before.
  t.recalculateAll();
  EXPECT_EQ(t.record(b).get(forms::f6::netGain), 0);
  EXPECT_EQ(t.main().get(mf::propertyGains), 0);
}

// The share of 200% is not cut to 100%: the maximum credit is 62500 * 2 = 125000, and the smaller
// 90000 paid to the other state is allowed. It exceeds the tax by 27500, which is dropped. The
// additional tax is added after that limit, so the credit cannot reduce it.
TEST(ResidentReturn, LimitsTheTaxAfterTheOtherJurisdictionCreditAtZero) {
  TaxFixture t(1);
  const int a = t.add(5);
  RecordView m = t.main();
  m.set(mf::wages, 3000000);  // tax 62,500 with one exemption
  m.set(mf::additionalTax, 1000);
  RecordView credit = t.record(a);
  credit.set(forms::f5::otherStateIncome, 6000000);  // twice the base income: a share above 100%
  credit.set(forms::f5::otherStateTax, 90000);
  t.recalculateAll();
  credit = t.record(a);
  // The base is gross income, before the exemption of 100000 is taken off.
  EXPECT_EQ(credit.get(forms::f5::creditBaseIncome), 3000000);
  EXPECT_EQ(credit.get(forms::f5::njTax), 62500);
  EXPECT_EQ(credit.get(forms::f5::maximumCredit), 125000);
  EXPECT_EQ(credit.get(forms::f5::allowedCredit), 90000);
  EXPECT_EQ(m.get(mf::otherJurisdictionCredit), 90000);
  EXPECT_EQ(m.get(mf::taxAfterCredit), 0);
  EXPECT_EQ(m.get(mf::totalTax), 1000);
}

// Each copy gives back what was withheld above a yearly limit, separately for each kind of
// contribution: 18000 - 10063 = 7937 and 16000 - 8050 = 7950. Each copy fills one kind only, so
// both amounts reach the main form only if both copies are added up.
TEST(ResidentReturn, SumsTheExcessContributionsOfTheFormFourCopies) {
  TaxFixture t(1);
  RecordView m = t.main();
  m.set(mf::excessUiHcContributions, 5555);  // entered: kept while there is no form 4
  t.recalculateAll();
  EXPECT_EQ(m.get(mf::excessUiHcContributions), 5555);
  const int first = t.add(4);
  const int second = t.add(4);
  RecordView c1 = t.record(first);
  c1.set(forms::f4::uiHcWithheld[0], 9000);
  c1.set(forms::f4::uiHcWithheld[1], 9000);
  RecordView c2 = t.record(second);
  c2.set(forms::f4::disabilityWithheld[0], 8000);
  c2.set(forms::f4::disabilityWithheld[1], 8000);
  t.recalculateAll();
  // The 5555 entered earlier is replaced, not added to. With no tax on this return, both excess
  // amounts count as payments and come back whole as the refund.
  EXPECT_EQ(m.get(mf::excessUiHcContributions), 7937);
  EXPECT_EQ(m.get(mf::excessDisabilityContributions), 7950);
  EXPECT_EQ(m.get(mf::totalPayments), 7937 + 7950);
  EXPECT_EQ(m.get(mf::refund), 7937 + 7950);
}

// Wages one cent over $100,000.00 turn the application off. The worksheet goes together with the
// statement attached to it, so the last instance index falls from the statement's to 0, the main
// form alone.
TEST(ResidentReturn, GrossIncomeAboveTheHomesteadLimitRemovesTheWorksheet) {
  TaxFixture t(1);
  const int worksheet = t.add(8);
  const int statement = t.attach(11, worksheet, 4);  // behind the property tax of the first owner row
  ASSERT_EQ(t.s().ret.lastInstanceIndex, statement);
  RecordView m = t.main();
  m.set(mf::wages, 10000001);
  m.set(mf::homesteadAnswer1, 'Y');
  m.set(mf::homesteadAnswer3, 'N');
  m.set(mf::homesteadOtherIncome, 5000);
  m.set(mf::rentTotal, 99);
  t.recalculateAll();
  EXPECT_EQ(m.get(mf::homesteadApplication), 'N');
  for (CharMember answer :
       {mf::homesteadAnswer1, mf::homesteadAnswer2, mf::homesteadAnswer3, mf::homesteadAnswer4})
    EXPECT_EQ(m.get(answer), ' ');
  EXPECT_EQ(m.get(mf::homesteadOtherIncome), 0);
  EXPECT_EQ(m.get(mf::rentTotal), 0);
  EXPECT_EQ(t.s().forms.catalogue[8].copiesInReturn, 0);
  EXPECT_EQ(t.s().forms.catalogue[11].copiesInReturn, 0);
  EXPECT_EQ(t.s().ret.lastInstanceIndex, 0);
  // The mark on the main form held an instance number. It has to be cleared with the worksheet, or
  // it would point at an instance that no longer exists.
  EXPECT_EQ(t.s().forms.marksOf(1)[117], 0);
}

// One answer of 'Y' is enough for an application. The blank answer and the 'x' are both settled as
// 'N', so no answer checked here is left undecided once the application stands.
TEST(ResidentReturn, AHomesteadApplicationTakesGrossIncomeAndTheWorksheet) {
  TaxFixture t(1);
  const int worksheet = t.add(8);
  RecordView h = t.record(worksheet);
  h.set(forms::f8::ownerDays[0], 400);
  h.set(forms::f8::firstPercent[0], 50);
  h.set(forms::f8::propertyTax[0], 300000);
  h.set(forms::f8::tenantDays8[0], 100);
  h.set(forms::f8::rent[0], 500000);
  RecordView m = t.main();
  m.set(mf::wages, 4000000);
  m.set(mf::homesteadOtherIncome, 25000);
  m.set(mf::homesteadAnswer2, 'Y');
  m.set(mf::homesteadAnswer4, 'x');
  t.recalculateAll();
  EXPECT_EQ(m.get(mf::homesteadApplication), 'Y');
  EXPECT_EQ(m.get(mf::homesteadAnswer1), 'N');
  EXPECT_EQ(m.get(mf::homesteadAnswer2), 'Y');
  EXPECT_EQ(m.get(mf::homesteadAnswer4), 'N');
  EXPECT_EQ(m.get(mf::homesteadGrossIncome), 4000000);
  EXPECT_EQ(m.get(mf::homesteadTotalIncome), 4025000);
  EXPECT_EQ(m.get(mf::homesteadOtherIncomeMark), 'X');
  // The owner's share is 50% of the property tax, 150000 of 300000, while the tax total keeps the
  // full amount. The 400 days entered are cut to 365. The rent counts in full, not reduced for the
  // 100 tenant days.
  EXPECT_EQ(m.get(mf::homeownerShareTotal), 150000);
  EXPECT_EQ(m.get(mf::propertyTaxTotal), 300000);
  EXPECT_EQ(m.get(mf::homeownerDays), 365);
  EXPECT_EQ(m.get(mf::tenantDays), 100);
  EXPECT_EQ(m.get(mf::rentTotal), 500000);
  EXPECT_EQ(m.get(mf::tenantShareTotal), 500000);

  // The mark follows the amount in both directions, so taking the other income away must blank it
  // again. The worksheet stays, as a single copy.
  m.set(mf::homesteadOtherIncome, 0);
  t.recalculateAll();
  EXPECT_EQ(m.get(mf::homesteadOtherIncomeMark), ' ');
  EXPECT_EQ(t.s().forms.catalogue[8].copiesInReturn, 1);
}

// A blank answer to using the preparer becomes 'Y', and the options are then copied in. The fields
// have fixed widths and are padded with blanks, hence the trimming of the names; the lower case
// 'x' arrives as 'X'.
TEST(ResidentReturn, CopiesThePreparerFromTheOptionsUnlessTheReturnSaysOtherwise) {
  TaxFixture t(1);
  Options& o = t.s().options;
  setFixedText(o.preparerName, 30, "PAT PREPARER");
  setFixedText(o.preparerFirm, 30, "TAX SHOP");
  setFixedText(o.preparerSsn, 11, "123-45-6789");
  setFixedText(o.preparerPhone, 12, "609-555-0100");
  setFixedText(o.preparerState, 2, "NJ");
  o.preparerSelfEmployed = 'x';
  RecordView m = t.main();
  t.recalculateAll();
  EXPECT_EQ(m.get(mf::usePreparer), 'Y');
  EXPECT_EQ(m.get(mf::preparerSelfEmployed), 'X');
  EXPECT_EQ(trimRight(m.get(mf::preparerName)), "PAT PREPARER");
  EXPECT_EQ(trimRight(m.get(mf::preparerFirm)), "TAX SHOP");
  EXPECT_EQ(m.get(mf::preparerSsn), "123-45-6789");
  EXPECT_EQ(m.get(mf::preparerState), "NJ");

  // With 'N' the recalculation leaves the preparer's fields alone. Without it the name typed here
  // would be overwritten from the options at the next run.
  m.set(mf::usePreparer, 'N');
  m.set(mf::preparerName, "SOMEONE ELSE");
  t.recalculateAll();
  EXPECT_EQ(trimRight(m.get(mf::preparerName)), "SOMEONE ELSE");
}

// Exemptions of 100000 * 5 / 12 come to $416.67 and are rounded to $417.00 before they are
// subtracted. The wages entered keep their cents, so taxable income is 2081756, and the tax is
// worked out from that before being rounded itself.
TEST(ResidentReturn, RoundsComputedAmountsToWholeDollarsWithTheOption) {
  TaxFixture t(1);
  t.roundToWholeDollars('Y');
  RecordView m = t.main();
  m.set(mf::wages, 2123456);
  m.set(mf::residentFrom, "01/01/93");
  m.set(mf::residentTo, "05/31/93");  // 151 days: five months, exemptions $416.67
  t.recalculateAll();
  EXPECT_EQ(m.get(mf::monthsResident), 5);
  EXPECT_EQ(m.get(mf::totalExemptions), 41700);
  EXPECT_EQ(m.get(mf::taxableIncome), 2123456 - 41700);
  EXPECT_EQ(m.get(mf::tax), 42000);  // $420.43 to whole dollars
}

}  // namespace
}  // namespace nj93::test
