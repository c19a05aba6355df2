// The supporting forms' computations: the estimated tax worksheet and its installments, the excess
// contributions, the homestead worksheet, the retirement and pension exclusion worksheets with their
// overridden lines, and statements written into the lines they support.
#include <gtest/gtest.h>

#include "compute/tax_rules.h"
#include "forms/form_members.h"
#include "forms/main_record.h"
#include "support/tax_fixture.h"

namespace nj93::test {
namespace {

namespace mf = forms::mf;
namespace f3 = forms::f3;
namespace f4 = forms::f4;
namespace f8 = forms::f8;
namespace f9 = forms::f9;
namespace f10 = forms::f10;
namespace f11 = forms::f11;

// One row of the installment table, with amounts in cents. The three arrays run over the four
// quarters, and in each quarter the due amount is the installment less the credit applied to it.
struct InstallmentCase {
  const char* name;
  Money income;  // expected income with no exemptions: esTax is its schedule tax
  // Written to the main form as both its withholding and its credit forward, and expected back on
  // the worksheet as the overpayment credit.
  Money creditForward;
  Money installments[4], applied[4], due[4];
};

// The tax is cut into quarters with fractions of a cent dropped, and the fourth installment makes
// up the difference: 40101 gives 10025 three times and then 10026. The credit is used up from the
// first installment on, so 15000 against quarters of 10000 pays the first in full and 5000 of the
// second, leaving 0, 5000, 10000 and 10000 due. A tax of $99.99 yields no installments at all.
TEST(EstimatedTax, SplitsTheTaxIntoInstallmentsAndAppliesTheCreditInOrder) {
  const InstallmentCase cases[] = {
      {"below the floor", 499950, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // tax $99.99
      {"even quarters", 2004000, 0, {10025, 10025, 10025, 10025}, {0, 0, 0, 0}, {10025, 10025, 10025, 10025}},
      {"the fourth takes the rest",
       2004040,
       0,
       {10025, 10025, 10025, 10026},
       {0, 0, 0, 0},
       {10025, 10025, 10025, 10026}},
      {"credit over two installments",
       2000000,
       15000,
       {10000, 10000, 10000, 10000},
       {10000, 5000, 0, 0},
       {0, 5000, 10000, 10000}},
  };
  for (const InstallmentCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fixture of its own for each case, so that no entry or result of one row reaches the next.
    TaxFixture t(1);
    const int es = t.add(3);
    RecordView w = t.record(es);
    w.set(f3::esIncome, c.income);
    RecordView m = t.main();
    // The main form has no income here, so this withholding is what gives it an overpayment to
    // carry forward.
    m.set(mf::withholding, c.creditForward);
    m.set(mf::creditForward, c.creditForward);
    t.recalculateAll();
    // The worksheet's view is taken again after the recalculation, while the main form's view is
    // kept; the other tests below do the same.
    w = t.record(es);
    EXPECT_EQ(w.get(f3::esExemptions), 0);
    EXPECT_EQ(w.get(f3::esOverpaymentCredit), c.creditForward);
    const MoneyMember amounts[] = {f3::installment1, f3::installment2, f3::installment3, f3::installment4};
    const MoneyMember applied[] = {f3::creditApplied1, f3::creditApplied2, f3::creditApplied3,
                                   f3::creditApplied4};
    const MoneyMember due[] = {f3::amountDue1, f3::amountDue2, f3::amountDue3, f3::amountDue4};
    for (int n = 0; n < 4; ++n) {
      EXPECT_EQ(w.get(amounts[n]), c.installments[n]) << "installment " << n + 1;
      EXPECT_EQ(w.get(applied[n]), c.applied[n]) << "installment " << n + 1;
      EXPECT_EQ(w.get(due[n]), c.due[n]) << "installment " << n + 1;
    }
  }
}

// Two rules meet here: the refresh mark copies this year's figures from the main form into the
// worksheet, and an overridden installment survives the recalculation. With the same figures on
// both sides, the worksheet must arrive at the main form's own tax.
TEST(EstimatedTax, KeepsAnOverriddenInstallmentAndRefreshesFromTheMainForm) {
  TaxFixture t(1);
  const int es = t.add(3);
  RecordView m = t.main();
  m.set(mf::wages, 4100000);
  m.set(mf::medicalExpenses, 120000);
  m.set(mf::otherDeduction, 7000);
  m.set(mf::dependentChildren, 1);
  t.recalculateAll();  // the main form's lines are computed first
  RecordView w = t.record(es);
  // A one-time request: the recalculation carries it out and sets the mark back to a blank, so
  // later entries on the worksheet are not replaced again.
  w.set(f3::refreshMark, 'X');
  w.set(f3::installment1, 5000);
  // Without this bit the 5000 would be an ordinary computed value and be replaced by a quarter of
  // the tax.
  t.marks(es)[20] = 0x80;  // installment 1 overridden
  t.recalculateAll();
  w = t.record(es);
  EXPECT_EQ(w.get(f3::refreshMark), ' ');
  EXPECT_EQ(w.get(f3::esIncome), 4100000);
  EXPECT_EQ(w.get(f3::esMedicalExpenses), 120000);
  EXPECT_EQ(w.get(f3::esOtherDeduction), 7000);
  EXPECT_EQ(w.get(f3::esBaseCount), 1);
  EXPECT_EQ(w.get(f3::esDependentCount), 1);
  EXPECT_EQ(w.get(f3::esMonths), 12);
  EXPECT_EQ(w.get(f3::esGrossIncome), 4100000);
  EXPECT_EQ(w.get(f3::esExemptions), 250000);
  // The medical deduction is what exceeds 2% of gross income: 2% of 4100000 is 82000, which leaves
  // 38000 of the 120000 spent.
  EXPECT_EQ(w.get(f3::esMedicalDeduction), 120000 - 82000);
  EXPECT_EQ(w.get(f3::esTaxableIncome), 4100000 - 250000 - 38000 - 7000);
  const Money tax = w.get(f3::esTax);
  EXPECT_EQ(tax, m.get(mf::tax));  // the same income, exemptions and deductions as this year
  EXPECT_EQ(w.get(f3::estimatedTax), tax);
  EXPECT_EQ(w.get(f3::installment1), 5000);
  // The size of the quarter itself is not checked, just that the second and third agree and that
  // the fourth absorbs the difference the override made, so the four still add up to the tax.
  const Money quarter = w.get(f3::installment2);
  EXPECT_EQ(w.get(f3::installment3), quarter);
  EXPECT_EQ(w.get(f3::installment4), tax - 5000 - 2 * quarter);
}

// Each employer's amount is cut to the yearly limit before it is added, 10063 for the first kind
// and 8050 for disability. The excess is the total less one limit: 9000 + 9000 - 10063 = 7937. A
// single employer can therefore never produce an excess: 12000 is cut to 10063 and leaves 0. The
// extra amounts skip the cut, so 20000 gives 9937.
TEST(ExcessContributions, CountsEachEmployerUpToTheLimitAndKeepsTheCopysResults) {
  struct Case {
    const char* name;
    // A shorter list in the table leaves the remaining employers at zero.
    Money ui[5], disability[5], extraUi, extraDisability;
    Money totalUi, totalDisability, excessUi, excessDisability;
  };
  const Case cases[] = {
      {"one employer above the limit", {12000}, {9000}, 0, 0, 10063, 8050, 0, 0},
      {"two employers", {9000, 9000}, {5000, 5000}, 0, 0, 18000, 10000, 7937, 1950},
      {"extra amounts are not limited", {0}, {0}, 20000, 10000, 20000, 10000, 9937, 1950},
      {"five employers at the limit", {99999, 99999, 99999, 99999, 99999}, {}, 0, 0, 50315, 0, 40252, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaxFixture t(1);
    // The first copy stays blank, so that results of the second stored in the wrong place would
    // show.
    t.add(4);
    const int second = t.add(4);
    RecordView w = t.record(second);
    w.set(f4::personMark, '2');
    for (int r = 0; r < 5; ++r) {
      w.set(f4::uiHcWithheld[r], c.ui[r]);
      w.set(f4::disabilityWithheld[r], c.disability[r]);
    }
    w.set(f4::extraUiHc, c.extraUi);
    w.set(f4::extraDisability, c.extraDisability);
    t.recalculateAll();
    w = t.record(second);
    EXPECT_EQ(w.get(f4::totalUiHc), c.totalUi);
    EXPECT_EQ(w.get(f4::totalDisability), c.totalDisability);
    EXPECT_EQ(w.get(f4::excessUiHc), c.excessUi);
    EXPECT_EQ(w.get(f4::excessDisability), c.excessDisability);
    // The limit is applied to the entry itself, not just to the sum: 12000 typed for the first
    // employer reads back as 10063.
    EXPECT_LE(w.get(f4::uiHcWithheld[0]), compute::uiHcLimit);
    const forms::SupportResults& r = t.s().ret.support;
    // The results are kept by copy, counted from zero: the second copy is at index 1, and the
    // blank first copy must have left a zero excess at index 0.
    EXPECT_EQ(r.copyMark[1], '2');
    EXPECT_EQ(r.copyExcessUiHc[1], c.excessUi);
    EXPECT_EQ(r.copyExcessDisability[1], c.excessDisability);
    EXPECT_EQ(r.copyExcessUiHc[0], 0);
  }
}

// Each row takes its own share, a percentage of the property tax or the rent divided by the
// tenants, truncated to the cent, and the totals go on to the main form. Rows are truncated before
// they are added, so the share total is the sum of the shown shares.
TEST(HomesteadWorksheet, SharesTaxesAndRentByRow) {
  TaxFixture t(1);
  const int h = t.add(8);
  RecordView w = t.record(h);
  w.set(f8::ownerDays[0], 200);
  w.set(f8::firstPercent[0], 50);
  w.set(f8::propertyTax[0], 300000);  // 50% of $3,000.00
  w.set(f8::ownerDays[1], 200);
  w.set(f8::firstPercent[1], 20);
  w.set(f8::secondPercent[1], 150);  // the second percentage wins, limited to 100
  w.set(f8::propertyTax[1], 123457);
  // Negative days are raised to zero, but the row still counts: its tax and its share of 33000 are
  // in the totals.
  w.set(f8::ownerDays[2], -5);
  w.set(f8::firstPercent[2], 33);
  w.set(f8::propertyTax[2], 100001);  // 33,000.33 cents truncated
  w.set(f8::tenantDays8[0], 90);
  w.set(f8::rent[0], 100000);  // one tenant at least
  w.set(f8::tenantDays8[1], 30);
  w.set(f8::tenantCount[1], 3);
  w.set(f8::rent[1], 100000);  // 33,333.33 cents truncated
  w.set(f8::tenantCount[2], 0);
  w.set(f8::rent[2], 5000);  // no tenants: no share
  t.recalculateAll();
  w = t.record(h);
  EXPECT_EQ(w.get(f8::ownerShare[0]), 150000);
  EXPECT_EQ(w.get(f8::secondPercent[1]), 100);
  EXPECT_EQ(w.get(f8::ownerShare[1]), 123457);
  EXPECT_EQ(w.get(f8::ownerDays[2]), 0);
  EXPECT_EQ(w.get(f8::ownerShare[2]), 33000);
  EXPECT_EQ(w.get(f8::ownerDaysTotal), 400);
  // The tax total takes the full bills, before any percentage; the shares have a total of their
  // own.
  EXPECT_EQ(w.get(f8::propertyTaxTotal8), 300000 + 123457 + 100001);
  EXPECT_EQ(w.get(f8::ownerShareTotal), 150000 + 123457 + 33000);
  EXPECT_EQ(w.get(f8::tenantCount[0]), 1);
  EXPECT_EQ(w.get(f8::rentShare[0]), 100000);
  EXPECT_EQ(w.get(f8::rentShare[1]), 33333);
  EXPECT_EQ(w.get(f8::rentShare[2]), 0);
  EXPECT_EQ(w.get(f8::tenantDaysTotal), 120);
  EXPECT_EQ(w.get(f8::rentShareTotal), 133333);
  RecordView m = t.main();
  EXPECT_EQ(m.get(mf::homeownerDays), 365);  // 400 days in all, at most a year
  EXPECT_EQ(m.get(mf::homeownerShareTotal), 306457);
  EXPECT_EQ(m.get(mf::propertyTaxTotal), 523458);
  EXPECT_EQ(m.get(mf::tenantDays), 120);
  // The full rents, including the 5000 of the row that gets no share: 100000 + 100000 + 5000.
  EXPECT_EQ(m.get(mf::rentTotal), 205000);
  EXPECT_EQ(m.get(mf::tenantShareTotal), 133333);
}

struct RetirementCase {
  const char* name;
  char status;
  const char* birth;
  const char* spouseBirth;
  Money wages, pensions, enteredExclusion;
  char socialSecurity;
  char seniorMark;
  // The remaining exclusion is the maximum less the part used, but not below zero (0 less 100000
  // gives 0), and the result is the remaining plus the special exclusion: 600000 + 600000 =
  // 1200000 for the joint seniors.
  Money maxExclusion, used, remaining, special, result;
};

// Three conditions are varied against each other: age, earned income over $3,000.00 and social
// security. Earning one cent too much removes the maximum but not the special exclusion; social
// security removes the special exclusion but not the maximum.
TEST(RetirementExclusion, GivesTheUnusedPensionExclusionAndTheSpecialExclusion) {
  const RetirementCase cases[] = {
      // Both 64, $2,500.00 earned, $4,000.00 of pension exclusion used, no social security.
      // (The pension exclusion comes from the pension worksheet the seniors' pensions bring in.)
      {"joint seniors", '2', "01/01/29", "01/01/29", 250000, 400000, 0, 'N', 'X', 1000000, 400000, 600000,
       600000, 1200000},
      // Earned income above $3,000.00: only the special exclusion remains.
      {"earned above the limit", '2', "01/01/29", "01/01/29", 300001, 400000, 0, 'N', 'X', 0, 0, 0, 600000,
       600000},
      {"social security", '1', "01/01/29", "", 100000, 0, 0, ' ', 'X', 750000, 0, 750000, 0, 750000},
      {"separate", '3', "01/01/25", "", 100000, 200000, 0, 'N', 'X', 500000, 200000, 300000, 300000, 600000},
      // Nobody 62: nothing but the exclusion used, here as entered.
      {"not senior", '1', "01/01/40", "", 100000, 0, 100000, 'N', ' ', 0, 100000, 0, 0, 0},
  };
  for (const RetirementCase& c : cases) {
    SCOPED_TRACE(c.name);
    TaxFixture t(1);
    const int ws = t.add(9);
    RecordView m = t.main();
    m.set(mf::filingStatus, c.status);
    m.set(mf::birthDate, c.birth);
    m.set(mf::spouseBirthDate, c.spouseBirth);
    m.set(mf::wages, c.wages);
    m.set(mf::pensions, c.pensions);
    m.set(mf::pensionExclusion, c.enteredExclusion);
    t.record(ws).set(f9::socialSecurityEligible, c.socialSecurity);
    t.recalculateAll();
    RecordView w = t.record(ws);
    EXPECT_EQ(w.get(f9::seniorMark), c.seniorMark);
    // A blank entry is read as yes and written back as 'Y', which is why the social security case
    // gets no special exclusion.
    EXPECT_EQ(w.get(f9::socialSecurityEligible), c.socialSecurity == 'N' ? 'N' : 'Y');
    EXPECT_EQ(w.get(f9::earnedWages), c.wages);
    EXPECT_EQ(w.get(f9::earnedTotal), c.wages);
    EXPECT_EQ(w.get(f9::maxPensionExclusion), c.maxExclusion);
    EXPECT_EQ(w.get(f9::pensionExclusionUsed), c.used);
    EXPECT_EQ(w.get(f9::remainingExclusion), c.remaining);
    EXPECT_EQ(w.get(f9::remainingExclusionCopy), c.remaining);
    EXPECT_EQ(w.get(f9::specialExclusion), c.special);
    EXPECT_EQ(w.get(f9::retirementExclusion), c.result);
    EXPECT_EQ(m.get(mf::otherRetirementExclusion), c.result);
  }
}

// The main form's wages of 900000 would be above the earned income limit. The override puts 200000
// in their place, the business income still comes from the main form, and the total of 201000
// keeps the maximum exclusion available.
TEST(RetirementExclusion, KeepsAnOverriddenEarnedIncomeLine) {
  TaxFixture t(1);
  const int ws = t.add(9);
  RecordView m = t.main();
  m.set(mf::birthDate, "01/01/29");
  m.set(mf::wages, 900000);
  m.set(mf::businessIncome, 1000);
  RecordView w = t.record(ws);
  w.set(f9::earnedWages, 200000);
  t.marks(ws)[1] = 0x80;
  t.recalculateAll();
  w = t.record(ws);
  EXPECT_EQ(w.get(f9::earnedWages), 200000);
  EXPECT_EQ(w.get(f9::earnedBusiness), 1000);
  EXPECT_EQ(w.get(f9::earnedTotal), 201000);
  EXPECT_EQ(w.get(f9::maxPensionExclusion), 750000);
}

struct PensionCase {
  const char* name;
  char status;
  const char* birth;
  const char* spouseBirth;
  const char* from;
  const char* to;
  // A blank leaves the question to the birth date; 'Y' or 'N' is the answer as typed.
  char taxpayerEntered, spouseEntered;
  Money pensions;
  char taxpayer, spouse;
  Money allowed;
};

// The exclusion is the smaller of the pensions and the limit for the filing status, 750000 single,
// 1000000 joint and 500000 separate. Part-year residents get a twelfth of the limit for each
// month: 750000 * 6 / 12 = 375000.
TEST(PensionExclusion, QualifiesByAgeOrEntryAndLimitsByStatusAndMonths) {
  const PensionCase cases[] = {
      {"senior single", '1', "01/01/30", "", "", "", ' ', ' ', 900000, 'Y', 'N', 750000},
      {"entered as disabled", '1', "01/01/50", "", "", "", 'Y', ' ', 300000, 'Y', 'N', 300000},
      {"not qualified", '1', "01/01/50", "", "", "", 'N', ' ', 300000, 'N', 'N', 0},
      // A part-year resident of six months filing single: $3,750.00.
      {"six months", '1', "01/01/30", "", "01/01/93", "06/30/93", ' ', ' ', 900000, 'Y', 'N', 375000},
      {"joint", '2', "01/01/30", "01/01/30", "", "", ' ', ' ', 2000000, 'Y', 'Y', 1000000},
      // A spouse entered as qualifying counts only on a joint return.
      {"spouse entered on a single return", '1', "01/01/50", "", "", "", 'N', 'Y', 300000, 'N', 'N', 0},
      {"separate", '3', "01/01/30", "", "", "", ' ', ' ', 900000, 'Y', 'N', 500000},
  };
  for (const PensionCase& c : cases) {
    SCOPED_TRACE(c.name);
    TaxFixture t(1);
    const int ws = t.add(10);
    RecordView m = t.main();
    m.set(mf::filingStatus, c.status);
    m.set(mf::birthDate, c.birth);
    m.set(mf::spouseBirthDate, c.spouseBirth);
    m.set(mf::residentFrom, c.from);
    m.set(mf::residentTo, c.to);
    m.set(mf::pensions, c.pensions);
    RecordView w = t.record(ws);
    w.set(f10::taxpayerQualifies, c.taxpayerEntered);
    w.set(f10::spouseQualifies, c.spouseEntered);
    t.recalculateAll();
    w = t.record(ws);
    EXPECT_EQ(w.get(f10::taxpayerQualifies), c.taxpayer);
    EXPECT_EQ(w.get(f10::spouseQualifies), c.spouse);
    EXPECT_EQ(w.get(f10::taxpayerPensions), c.pensions);
    // Unless the taxpayer's line is overridden, the whole pension amount is the taxpayer's, on a
    // joint return too.
    EXPECT_EQ(w.get(f10::spousePensions), 0);
    EXPECT_EQ(w.get(f10::allowedPensionExclusion), c.allowed);
    EXPECT_EQ(m.get(mf::pensionExclusion), c.allowed);
  }
}

// The spouse gets what the overridden line leaves, 800000 - 300000 = 500000. The taxpayer, born in
// 1950, does not qualify, so just the spouse's part is excluded and the taxpayer's 300000 stays
// taxable.
TEST(PensionExclusion, SplitsThePensionsOfAJointReturnByTheOverriddenLine) {
  TaxFixture t(1);
  const int ws = t.add(10);
  RecordView m = t.main();
  m.set(mf::filingStatus, '2');
  m.set(mf::birthDate, "01/01/50");
  m.set(mf::spouseBirthDate, "01/01/30");
  m.set(mf::pensions, 800000);
  RecordView w = t.record(ws);
  w.set(f10::taxpayerPensions, 300000);
  t.marks(ws)[2] = 0x80;
  t.recalculateAll();
  w = t.record(ws);
  EXPECT_EQ(w.get(f10::taxpayerPensions), 300000);
  EXPECT_EQ(w.get(f10::spousePensions), 500000);
  EXPECT_EQ(w.get(f10::taxpayerQualifies), 'N');
  EXPECT_EQ(w.get(f10::spouseQualifies), 'Y');
  EXPECT_EQ(m.get(mf::pensionExclusion), 500000);
  EXPECT_EQ(m.get(mf::taxablePensions), 300000);
}

// Totals climb the chain in one recalculation, so the inner statement has to be added up before
// the outer one: 1234 + 1 = 1235 becomes the outer's first amount, 1235 + 100000 = 101235 its
// total, and the wages line receives 101200.
TEST(Statement, WritesItsTotalIntoTheLineItSupports) {
  TaxFixture t(1);
  t.roundToWholeDollars('Y');
  const int outer = t.attach(11, 0, 44);     // behind the wages line
  const int inner = t.attach(11, outer, 4);  // behind the first amount of that statement
  const int empty = t.attach(11, 0, 47);     // behind the dividends line, left empty
  RecordView m = t.main();
  m.set(mf::dividends, 4242);
  RecordView st = t.record(inner);
  st.set(f11::amount[0], 1234);
  st.set(f11::amount[44], 1);
  st = t.record(outer);
  // The second amount is used because the first belongs to the inner statement, whose total is
  // written there.
  st.set(f11::amount[1], 100000);
  st.set(f11::description[1], "SECOND JOB");
  t.recalculateAll();
  // The inner statement passes cents on; the outer one is rounded to whole dollars.
  EXPECT_EQ(t.record(inner).get(f11::statementTotal), 1235);
  EXPECT_EQ(t.record(outer).get(f11::amount[0]), 1235);
  EXPECT_EQ(t.record(outer).get(f11::statementTotal), 101235);
  EXPECT_EQ(m.get(mf::wages), 101200);
  EXPECT_EQ(t.record(empty).get(f11::statementTotal), 0);
  // A statement with nothing entered leaves its line alone, so the typed dividends stay, cents
  // included.
  EXPECT_EQ(m.get(mf::dividends), 4242);

  // A description alone makes a statement count: its zero total goes into the line.
  t.record(empty).set(f11::description[30], "NOTHING THIS YEAR");
  t.recalculateAll();
  EXPECT_EQ(m.get(mf::dividends), 0);
}

}  // namespace
}  // namespace nj93::test
