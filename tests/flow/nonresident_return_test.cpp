// The nonresident return (main form 2): the two income columns, the wage allocation, exemptions for the
// months outside New Jersey, the income percentage and the header rules of a separate return.
#include <gtest/gtest.h>

#include "core/text.h"
#include "forms/form_members.h"
#include "forms/instances.h"
#include "forms/main_record.h"
#include "support/tax_fixture.h"

namespace nj93::test {
namespace {

namespace mf = forms::mf;

TEST(NonresidentReturn, ScalesTheTaxOnAllIncomeByTheNewJerseyShare) {
  TaxFixture t(2);
  RecordView m = t.main();
  m.set(mf::filingStatus, '2');
  m.set(mf::wagesAll, 6000000);
  m.set(mf::wagesNj, 1500000);
  t.recalculateAll();
  EXPECT_EQ(m.get(mf::monthsResident), 0);
  EXPECT_EQ(m.get(mf::baseExemptionCount), 2);
  EXPECT_EQ(m.get(mf::nrTotalExemptions), 200000);
  EXPECT_EQ(m.get(mf::grossIncomeAll), 6000000);
  EXPECT_EQ(m.get(mf::grossIncomeNj), 1500000);
  EXPECT_EQ(m.get(mf::nrTaxableIncome), 5800000);
  EXPECT_EQ(m.get(mf::taxOnAllIncome), 143000);
  EXPECT_EQ(m.get(mf::incomePercentage), 2500);
  EXPECT_EQ(m.get(mf::totalTax), 35750);
  EXPECT_EQ(m.get(mf::balanceDue), 35750);
}

// One row of the wage allocation. The values up to outside are typed into the return before the
// calculation; those from totalAfter on are what the same record must hold afterwards. The total
// days and the New Jersey wages appear on both sides because the calculation may overwrite what
// was typed.
struct AllocationCase {
  const char* name;
  Money toAllocate, wagesNjEntered;
  int total, nonWorking, outside;
  int totalAfter, worked, inNj;
  Money allocated, wagesNj;
};

// The day counts form a chain: the total is limited to 366, the non-working days come off it, then
// the days outside, and neither difference goes below zero. In the first row 400 becomes 366, 366
// - 140 = 226 and 226 - 65 = 161. The exact product is about 3,561,946.9 cents, so close to the
// next cent that the precision of the arithmetic decides the last digit. When there are wages to
// allocate, the result replaces typed New Jersey wages, even with zero.
TEST(NonresidentReturn, AllocatesWagesByDaysWorkedInNewJerseyInSinglePrecision) {
  const AllocationCase cases[] = {
      // 161 / 226 x $50,000.00 in single precision: $35,619.47 (the exact quotient gives .46).
      {"example", 5000000, 0, 400, 140, 65, 366, 226, 161, 3561947, 3561947},
      {"no days worked", 5000000, 777, 100, 150, 0, 100, 0, 0, 0, 0},
      {"more days outside than worked", 5000000, 777, 200, 0, 250, 200, 200, 0, 0, 0},
      // Nothing to allocate: the day counts are cleared and the typed wages stay.
      {"nothing to allocate", 0, 123456, 200, 10, 20, 0, 0, 0, 0, 123456},
  };
  for (const AllocationCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh return for each row keeps cleared or limited day counts from reaching the next one.
    TaxFixture t(2);
    RecordView m = t.main();
    m.set(mf::wagesToAllocate, c.toAllocate);
    m.set(mf::wagesNj, c.wagesNjEntered);
    m.set(mf::totalDays, c.total);
    m.set(mf::nonWorkingDays, c.nonWorking);
    m.set(mf::daysOutsideNj, c.outside);
    t.recalculateAll();
    EXPECT_EQ(m.get(mf::totalDays), c.totalAfter);
    EXPECT_EQ(m.get(mf::daysWorked), c.worked);
    EXPECT_EQ(m.get(mf::daysInNj), c.inNj);
    EXPECT_EQ(m.get(mf::allocatedWages), c.allocated);
    EXPECT_EQ(m.get(mf::wagesNj), c.wagesNj);
    // With nothing to allocate the typed day counts are wiped as well, not just the results
    // derived from them.
    if (c.toAllocate == 0) {
      EXPECT_EQ(m.get(mf::nonWorkingDays), 0);
      EXPECT_EQ(m.get(mf::daysOutsideNj), 0);
    }
  }
}

// The base and dependent amounts stay at their full-year values, and only their total is prorated:
// (100000 + 150000) x 6 / 12 = 125000 for the six months outside New Jersey.
TEST(NonresidentReturn, ProratesExemptionsByTheMonthsOutsideNewJersey) {
  TaxFixture t(2);
  RecordView m = t.main();
  m.set(mf::residentFrom, "01/01/93");
  m.set(mf::residentTo, "06/30/93");
  m.set(mf::dependentChildren, 1);
  t.recalculateAll();
  EXPECT_EQ(m.get(mf::monthsResident), 6);
  EXPECT_EQ(m.get(mf::nrBaseExemptionAmount), 100000);
  EXPECT_EQ(m.get(mf::nrDependentExemptionAmount), 150000);
  EXPECT_EQ(m.get(mf::nrTotalExemptions), 125000);

  // A full year of residency leaves no exemption on this form.
  m.set(mf::residentTo, "12/31/93");
  t.recalculateAll();
  EXPECT_EQ(m.get(mf::monthsResident), 12);
  EXPECT_EQ(m.get(mf::nrTotalExemptions), 0);
}

// Negative entries are overwritten with zero in the record itself, so they can't reduce either
// column. The pensions are fully excluded here, 50000 - 50000 = 0, and so add nothing to the
// everywhere sum.
TEST(NonresidentReturn, CountsNegativeItemsAsZeroAndPensionsOnlyEverywhere) {
  TaxFixture t(2);
  RecordView m = t.main();
  m.set(mf::wagesAll, 2000000);
  m.set(mf::wagesNj, -5);
  m.set(mf::interestAll, -3000);
  m.set(mf::interestNj, 1000);
  m.set(mf::dividendsAll, 4000);
  m.set(mf::scheduleCAll, 5000);
  m.set(mf::businessAll, 6000);
  m.set(mf::businessNj, 600);
  m.set(mf::propertyGainsAll, 7000);
  m.set(mf::incomeLine7All, 8000);
  m.set(mf::incomeLine7Nj, 800);
  m.set(mf::incomeLine10All, 9000);
  m.set(mf::incomeLine10Nj, -900);
  m.set(mf::partnershipAll, 10000);
  m.set(mf::partnershipNj, 1000);
  m.set(mf::otherIncomeAll, 11000);
  m.set(mf::otherIncomeNj, 1100);
  m.set(mf::pensionsAll, 50000);
  m.set(mf::nrPensionExclusion, 80000);  // no worksheet: limited to the pensions
  t.recalculateAll();
  EXPECT_EQ(m.get(mf::wagesNj), 0);
  EXPECT_EQ(m.get(mf::interestAll), 0);
  EXPECT_EQ(m.get(mf::incomeLine10Nj), 0);
  EXPECT_EQ(m.get(mf::nrPensionExclusion), 50000);
  EXPECT_EQ(m.get(mf::nrTaxablePensions), 0);
  EXPECT_EQ(m.get(mf::sumAll), 2000000 + 4000 + 5000 + 6000 + 7000 + 8000 + 9000 + 10000 + 11000);
  EXPECT_EQ(m.get(mf::totalIncomeAll), m.get(mf::sumAll));
  EXPECT_EQ(m.get(mf::sumNj), 1000 + 600 + 800 + 1000 + 1100);
  EXPECT_EQ(m.get(mf::totalIncomeNj), m.get(mf::sumNj));
}

// The New Jersey column can exceed the everywhere column, here 1500000 against 1000000. The
// uncapped share would be 150% and would charge more than the tax on all income.
TEST(NonresidentReturn, LimitsTheIncomePercentageAtOneHundredAndGivesNoTaxWithoutIncome) {
  TaxFixture t(2);
  RecordView m = t.main();
  m.set(mf::wagesAll, 1000000);
  m.set(mf::wagesNj, 1000000);
  m.set(mf::otherIncomeNj, 500000);
  t.recalculateAll();
  EXPECT_EQ(m.get(mf::incomePercentage), 10000);
  EXPECT_EQ(m.get(mf::totalTax), m.get(mf::taxOnAllIncome));
  EXPECT_EQ(m.get(mf::taxOnAllIncome), 18000);  // $9,000.00 taxable at 2%

  // A New Jersey gross income many thousand times the everywhere gross income is still 100%.
  TaxFixture far(2);
  RecordView f = far.main();
  // Residency for the whole year removes the exemptions, which would otherwise swallow the $1.00
  // of income and leave no tax to scale.
  f.set(mf::residentFrom, "01/01/93");
  f.set(mf::residentTo, "12/31/93");
  f.set(mf::interestAll, 100);
  // The uncapped share would be 30000000 / 100 x 10000 = 3,000,000,000, more than a signed 32-bit
  // integer holds, so the limit has to work on the ratio before it is narrowed to such a type.
  f.set(mf::wagesNj, 30000000);
  far.recalculateAll();
  EXPECT_EQ(f.get(mf::nrTotalExemptions), 0);  // twelve months of residency leave no exemptions
  EXPECT_EQ(f.get(mf::taxOnAllIncome), 2);
  EXPECT_EQ(f.get(mf::incomePercentage), 10000);
  EXPECT_EQ(f.get(mf::totalTax), 2);
  EXPECT_EQ(f.get(mf::balanceDue), 2);
  EXPECT_EQ(f.get(mf::refund), 0);

  // A zero everywhere income would be the divisor of the share. The percentage must come out as 0
  // here, not as the 100% limit, although there is New Jersey income.
  TaxFixture none(2);
  none.main().set(mf::wagesNj, 400000);
  none.recalculateAll();
  EXPECT_EQ(none.main().get(mf::grossIncomeAll), 0);
  EXPECT_EQ(none.main().get(mf::incomePercentage), 0);
  EXPECT_EQ(none.main().get(mf::totalTax), 0);
}

TEST(NonresidentReturn, MovesTheSpouseOfASeparateReturnOutOfTheHeader) {
  TaxFixture t(2);
  RecordView m = t.main();
  m.set(mf::filingStatus, '3');
  m.set(mf::spouseFirstName, "ALEXANDRA KATHERINE Q");
  m.set(mf::spouseLastName, "SMITH");
  m.set(mf::spouseSsn, "123-45-6789");
  m.set(mf::spouseBirthDate, "01/01/50");
  m.set(mf::spouseOccupation, "SPOUSE TEXT");
  m.set(mf::spouseElectionsFund, 'X');
  m.set(mf::spouseElectionsFundNo, 'X');
  t.recalculateAll();
  // The separate spouse name keeps 15 characters, so the long first name is cut and leaves no room
  // for the last name.
  EXPECT_EQ(m.get(mf::separateSpouseName), "ALEXANDRA KATHE");
  EXPECT_EQ(m.get(mf::separateSpouseSsn), "123-45-6789");
  for (TextMember blanked : {mf::spouseFirstName, mf::spouseLastName, mf::spouseSsn, mf::spouseBirthDate,
                             mf::spouseOccupation, mf::spouseTelephone})
    EXPECT_TRUE(allBlank(m.get(blanked)));
  EXPECT_EQ(m.get(mf::spouseElectionsFund), ' ');
  EXPECT_EQ(m.get(mf::spouseElectionsFundNo), ' ');

  // The moved name stays where it went on the next run.
  t.recalculateAll();
  // The header fields are blank by now, so a second move that copied them unconditionally would
  // wipe the name.
  EXPECT_EQ(m.get(mf::separateSpouseName), "ALEXANDRA KATHE");
}

// While a statement is attached, its total supplies the amount and the pointer text replaces the
// typed description, which does not come back later. Without a statement, pointer text is
// recognised by its wording: "See Stmt 2" is cleared too, though the calculation did not put it
// there.
TEST(NonresidentReturn, TellsOfAStatementBehindTheOtherIncomeLine) {
  TaxFixture t(2);
  const int statement = t.attach(11, 0, 102);
  RecordView st = t.record(statement);
  st.set(forms::f11::amount[0], 12345);
  RecordView m = t.main();
  m.set(mf::otherIncomeDescription, "GAMBLING");
  t.recalculateAll();
  EXPECT_EQ(trimRight(m.get(mf::otherIncomeDescription)), "See Statement");
  EXPECT_EQ(m.get(mf::otherIncomeAll), 12345);

  forms::deleteInstance(t.s(), statement);
  t.recalculateAll();
  EXPECT_TRUE(allBlank(m.get(mf::otherIncomeDescription)));
  // A description of the user's own stays.
  m.set(mf::otherIncomeDescription, "PRIZES");
  t.recalculateAll();
  EXPECT_EQ(trimRight(m.get(mf::otherIncomeDescription)), "PRIZES");
  m.set(mf::otherIncomeDescription, "See Stmt 2");
  t.recalculateAll();
  EXPECT_TRUE(allBlank(m.get(mf::otherIncomeDescription)));
}

// The loss on the rows is carried to the main form with its sign, and only the net is floored:
// -300000 + 50000 + 20000 = -230000 becomes 0. Flooring the rows first would give 70000 here. With
// the first extra gain at 350000 the same sum really is 70000, and it reaches the New Jersey
// column.
TEST(NonresidentReturn, TakesTheRowTotalOfScheduleBAndLimitsTheNetAtZero) {
  TaxFixture t(2);
  const int b = t.add(6);
  RecordView sb = t.record(b);
  sb.set(forms::f6::salesPrice[0], 100000);
  sb.set(forms::f6::costBasis[0], 400000);
  sb.set(forms::f6::extraGain1, 50000);
  sb.set(forms::f6::extraGain2, 20000);
  t.recalculateAll();
  RecordView m = t.main();
  EXPECT_EQ(t.record(b).get(forms::f6::netGain), 0);
  EXPECT_EQ(m.get(mf::scheduleBRowsTotal), -300000);
  EXPECT_EQ(m.get(mf::scheduleBExtra1), 50000);
  EXPECT_EQ(m.get(mf::scheduleBExtra2), 20000);
  EXPECT_EQ(m.get(mf::scheduleBNet), 0);
  EXPECT_EQ(m.get(mf::propertyGainsNj), 0);

  t.record(b).set(forms::f6::extraGain1, 350000);
  t.recalculateAll();
  EXPECT_EQ(m.get(mf::scheduleBNet), 70000);
  EXPECT_EQ(m.get(mf::propertyGainsNj), 70000);
  EXPECT_EQ(m.get(mf::sumNj), 70000);
}

TEST(NonresidentReturn, TakesTheWorksheetsOfTheEverywhereColumn) {
  TaxFixture t(2);
  RecordView m = t.main();
  m.set(mf::birthDate, "06/06/30");  // 63
  m.set(mf::pensionsAll, 900000);
  m.set(mf::wagesAll, 100000);
  t.recalculateAll();
  // The test adds neither worksheet; the recalculation brings both into the return. The checks
  // below depend on them, so the test stops here if one is absent.
  ASSERT_EQ(t.s().forms.catalogue[10].copiesInReturn, 1);
  ASSERT_EQ(t.s().forms.catalogue[9].copiesInReturn, 1);
  EXPECT_EQ(m.get(mf::nrPensionExclusion), 750000);
  EXPECT_EQ(m.get(mf::nrTaxablePensions), 150000);
  // Form 9 counts the pensions themselves as the exclusion used: nothing remains, and social
  // security (blank means eligible) leaves no special exclusion.
  EXPECT_EQ(m.get(mf::retirementExclusionAll), 0);
  EXPECT_EQ(m.get(mf::retirementExclusionNj), 0);
  // The main form's mark 95 must hold the instance of the first copy of form 10, which ties the
  // worksheet to the return.
  EXPECT_EQ(t.s().forms.marksOf(2)[95], forms::instanceOf(t.s(), 10, 1));
}

}  // namespace
}  // namespace nj93::test
