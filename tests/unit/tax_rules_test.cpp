// The shared tax rules: real arithmetic, rounding, percentages, ratios, the rate schedules, day numbers,
// residency months, exemption counts and ages.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "compute/members.h"
#include "compute/real_arithmetic.h"
#include "compute/tax_rules.h"
#include "compute/wrapping.h"
#include "core/text.h"

namespace nj93::compute {
namespace {

// The limit is exclusive and goes by magnitude: 2^24 = 16,777,216 counts as double on either side
// of zero, although a float could still hold it exactly. The choice between the two precisions
// decides how later operations round, so moving the limit by one changes computed amounts.
TEST(RealArithmetic, IntegersBelowTwoToTheTwentyFourthAreSingleAboveDouble) {
  EXPECT_FALSE(Real::of(16777215).isDouble());
  EXPECT_FALSE(Real::of(-16777215).isDouble());
  EXPECT_TRUE(Real::of(16777216).isDouble());
  EXPECT_TRUE(Real::of(-16777216).isDouble());
  // Single op single is rounded in single precision: 16,777,217 is not a float.
  Real sum = Real::of(16777215) + Real::of(2);
  EXPECT_FALSE(sum.isDouble());
  // The exact sum 16,777,217 lies halfway between the floats 16,777,216 and 16,777,218, and the
  // tie goes to the even one. The result stays single even though its value has reached the limit
  // that of() applies.
  EXPECT_EQ(sum.value(), 16777216.0);
  // An operation with a double operand is carried out in double precision.
  Real wide = Real::of(16777216) + Real::of(1);
  EXPECT_TRUE(wide.isDouble());
  EXPECT_EQ(wide.value(), 16777217.0);
  // 3 alone is single, so the double result shows that tenThousandth() brings the double precision
  // with it.
  EXPECT_TRUE((Real::of(3) * tenThousandth()).isDouble());
  // One twelfth is the single-precision value.
  EXPECT_EQ(static_cast<double>(oneTwelfth), 0.0833333358168602);
}

// The indefinite is INT32_MIN, whichever side the value leaves the range on: 3e9 and -3e9 give the
// same result, so its sign says nothing about the operand.
TEST(RealArithmetic, TruncatesTowardZeroAndGivesTheIndefiniteOutOfRange) {
  EXPECT_EQ(Real::twice(2.9).truncated(), 2);
  EXPECT_EQ(Real::twice(-2.9).truncated(), -2);
  EXPECT_EQ(Real::twice(2147483647.0).truncated(), INT32_MAX);
  EXPECT_EQ(Real::twice(3e9).truncated(), INT32_MIN);
  EXPECT_EQ(Real::twice(-3e9).truncated(), INT32_MIN);
  // 1e300 is also beyond the range of a float, so the out-of-range result has to survive the
  // narrowing.
  EXPECT_EQ(Real::twice(1e300).toSingle().truncated(), INT32_MIN);
}

TEST(Wrapping, AbsurdAmountsWrapAroundWithoutUndefinedBehaviour) {
  EXPECT_EQ(wrapAdd(INT32_MAX, 1), INT32_MIN);
  EXPECT_EQ(wrapSub(INT32_MIN, 1), INT32_MAX);
  // The product 4,915,050,000 less 2^32 is 620,082,704. The expected value is worked out in
  // unsigned arithmetic because the signed product would overflow in the test itself.
  EXPECT_EQ(wrapMul(32767, 150000), static_cast<Money>(uint32_t(32767) * 150000u));
  EXPECT_EQ(wrapNeg(INT32_MIN), INT32_MIN);
  // 366 + 32,768 = 33,134, which less 65,536 is -32,402.
  EXPECT_EQ(sub16(366, -32768), static_cast<int16_t>(-32402));
}

struct RoundCase {
  Money v;
  char option;
  Money expected;
};

// Amounts are in cents, so 12350 is $123.50 and goes up to 12400, while its negative goes down to
// -12400. INT32_MIN ends in 48 cents and so rounds toward zero, which keeps it inside the range.
// An option other than 'Y', here 'N' or a blank, leaves the cents alone.
TEST(RoundToDollars, RoundsHalvesAwayFromZeroOnlyWithTheOption) {
  const RoundCase cases[] = {
      {12349, 'Y', 12300}, {12350, 'Y', 12400}, {-12350, 'Y', -12400}, {-12349, 'Y', -12300},
      {12300, 'Y', 12300}, {99, 'Y', 100},      {49, 'Y', 0},          {INT32_MIN, 'Y', -2147483600},
      {12349, 'N', 12349}, {12350, 'N', 12350}, {-12350, 'N', -12350}, {12350, ' ', 12350},
  };
  for (const RoundCase& c : cases)
    EXPECT_EQ(roundToDollars(c.v, c.option), c.expected) << c.v << " with " << c.option;
}

// Amounts are in cents and 10000 basis points are the whole amount, so 200 is 2%.
struct PercentCase {
  Money amount;
  int32_t basisPoints;
  char option;
  Money expected;
};

// For 16,777,215 at 10000 the exact product is 167,772,150,000. Floats of that size are 16,384
// apart, and the nearest is 167,772,143,616, which scales back to 16,777,214.36 and so to
// 16,777,214. With 'Y' the result is rounded to cents first and then to dollars: 60,246.9 becomes
// 60,247 and then 60,200.
TEST(PercentOf, ScalesInSingleThenDoublePrecisionAndRoundsToCents) {
  const PercentCase cases[] = {
      {4000000, 200, 'N', 80000},        // 2% of $40,000.00
      {-125, 200, 'N', -3},              // -2.5 cents rounded away from zero
      {40101, 2500, 'N', 10025},         // a quarter of $401.01
      {40100, 2500, 'N', 10025},         //
      {143000, 2500, 'N', 35750},        // 25% of $1,430.00
      {9999, 2500, 'N', 2500},           // 24.9975 rounds up
      {20000000, 200, 'N', 400000},      // the amount is double precision
      {16777215, 10000, 'N', 16777214},  // the product of two singles is rounded in single precision
      {16777217, 10000, 'N', 16777217},  // but not when an operand is double
      {3012345, 200, 'Y', 60200},        // $602.47 to whole dollars
  };
  for (const PercentCase& c : cases)
    EXPECT_EQ(percentOf(c.amount, c.basisPoints, c.option), c.expected) << c.amount << " x " << c.basisPoints;
}

// The half is added whatever the sign, and the sum is then cut toward zero: -1/3 gives -3,333.33 +
// 0.5 = -3,332.83, hence -3332 and not the mirror image of 3333. A base of zero yields 0 instead
// of a division.
TEST(RatioOf, GivesTenThousandthsRoundedHalfUpAndZeroForAZeroBase) {
  const std::array<std::array<Money, 3>, 10> cases = {{
      {1, 3, 3333},
      {2, 3, 6667},
      {5, 5, 10000},
      {1500000, 6000000, 2500},
      {7, 9, 7778},
      {-1, 3, -3332},
      {12345, 0, 0},
      {3, 2, 15000},
      // A ratio beyond the 32-bit range stays at its end of the range, never the other sign.
      {30000000, 100, INT32_MAX},
      {-30000000, 100, INT32_MIN},
  }};
  for (const auto& c : cases) EXPECT_EQ(ratioOf(c[0], c[1]), c[2]) << c[0] << " / " << c[1];
}

struct TaxCase {
  Money income;
  char status;
  Money expected;
};

// The tax is the row's base plus its rate on the income above the row's lower bound, with
// fractions of a cent dropped. For 3,499,999 with status '3' the row starts at 2,000,000 with
// 40,000, and 2.5% of 1,499,999 is 37,499.97, which makes 77,499.
TEST(ScheduleTax, UsesTheRowOfTheIncomeWithTheHigherRowAtABoundary) {
  const TaxCase cases[] = {
      {0, '1', 0},
      {1999999, '1', 39999},  // 39,999.98 truncated
      {2000000, '1', 40000},
      {3000000, '1', 65000},
      {3000000, '2', 65000},
      {3499999, '3', 77499},
      {3500000, '3', 77500},
      {3999999, '1', 102499},
      {4000000, '1', 102500},
      {7499999, '3', 329999},
      {7500000, '1', 330000},
      {10000000, '1', 505000},    // above the last lower bound: the last row, without an upper limit
      {123456789, '1', 8446975},  // a difference above 2^24 is computed in double precision
      {4999999, '2', 114999},
      {5000000, '2', 115000},
      {6000000, '2', 150000},
      {6000000, '4', 150000},
      {6000000, '5', 150000},
      {6000000, ' ', 150000},  // any status but '1' and '3' uses the joint schedule
      {7999999, '2', 234999},
      {8000000, '2', 235000},
      {14999999, '2', 689999},
      {15000000, '2', 690000},
      {20000000, '2', 1040000},
      {-10000, '1', -200},  // below the first bound: the first row
  };
  for (const TaxCase& c : cases)
    EXPECT_EQ(scheduleTax(c.income, c.status, 'N'), c.expected) << c.income << " status " << c.status;
  // The same income gives 39,999 with 'N'; whole dollars bring it to 40,000.
  EXPECT_EQ(scheduleTax(1999999, '1', 'Y'), 40000);
}

// A lower bound belongs to its own row, so 3,500,000 already finds the row that starts there. The
// last entry has the bound -1 and is no bracket: it ends the search for incomes above every real
// bound, so a schedule needs it. An income of -1 still finds the first row, not this entry.
TEST(FindBracket, StopsAtTheFirstHigherBoundOrTheTerminator) {
  EXPECT_EQ(findBracket(singleSchedule, -1).lowerBound, 0);
  EXPECT_EQ(findBracket(singleSchedule, 3499999).lowerBound, 2000000);
  EXPECT_EQ(findBracket(singleSchedule, 3500000).lowerBound, 3500000);
  EXPECT_EQ(findBracket(jointSchedule, INT32_MAX).lowerBound, 15000000);
  EXPECT_EQ(singleSchedule.back().lowerBound, -1);
  // The rate is the float nearest to 2%, a little below it.
  EXPECT_EQ(static_cast<double>(singleSchedule[0].rate), 0.0199999995529651641845703125);
}

// The caller multiplies the yearly amount by the months beforehand; the function only takes the
// twelfth, drops the fraction of a cent and applies the rounding option.
TEST(Twelfths, ProratesInSinglePrecision) {
  EXPECT_EQ(twelfths(200000 * 6, 'N'), 100000);   // $2,000.00 for six months
  EXPECT_EQ(twelfths(200000 * 12, 'N'), 200000);  // all twelve months give the full amount
  EXPECT_EQ(twelfths(750000 * 6, 'N'), 375000);   // the pension limit of a single filer
  EXPECT_EQ(twelfths(1000000 * 12, 'N'), 1000000);
  EXPECT_EQ(twelfths(100000 * 5, 'N'), 41666);  // 41,666.67 truncated
  EXPECT_EQ(twelfths(100000 * 5, 'Y'), 41700);
}

// Day 1 is January 1, 1920, which leaves 0 free to mean an invalid date; year 19 falls before the
// start and is invalid too. A blank in place of a leading zero is accepted.
TEST(DayNumber, CountsDaysWithTheOneLeapDayOf1992) {
  EXPECT_EQ(dayNumber("03/01/92") - dayNumber("02/28/92"), 2);
  EXPECT_EQ(dayNumber("03/01/93") - dayNumber("02/28/93"), 1);
  EXPECT_EQ(dayNumber("12/31/93") - dayNumber("01/01/93"), 364);
  EXPECT_EQ(dayNumber("01/01/20"), 1);
  EXPECT_EQ(dayNumber(" 7/ 4/93"), dayNumber("07/04/93"));
  for (const char* invalid : {"13/01/93", "01/01/19", "00/10/93", "        ", "", "AB/CD/EF"})
    EXPECT_EQ(dayNumber(invalid), 0) << invalid;
}

// An empty from or to is a date not filled in; the After members are what the record must hold
// once the function has run.
struct ResidencyCase {
  const char* from;
  const char* to;
  const char* fromAfter;
  const char* toAfter;
  int months;
};

// Both end days count, and a remainder of 15 days or more adds a month: 184 days are 6 x 30 + 4,
// so 6 months. The two years from 01/01/92 are 731 days, or 24 months, cut to 12. A missing date
// is filled with the start or end of 1993 only when the other one is present.
TEST(ResidencyMonths, FillsAMissingDateAndCountsMonthsOfThirtyDays) {
  const ResidencyCase cases[] = {
      {"01/01/93", "06/30/93", "01/01/93", "06/30/93", 6},   // 181 days, remainder 1
      {"01/01/93", "12/31/93", "01/01/93", "12/31/93", 12},  // 365 days, remainder 5
      {"", "", "", "", 0},                                   // one day
      {"07/01/93", "", "07/01/93", "12/31/93", 6},           // 184 days, remainder 4
      {"", "06/30/93", "01/01/93", "06/30/93", 6},
      {"06/30/93", "01/01/93", "06/30/93", "01/01/93", 0},  // ends before it starts
      {"01/01/93", "01/15/93", "01/01/93", "01/15/93", 1},  // 15 days round up
      {"01/01/93", "01/14/93", "01/01/93", "01/14/93", 0},
      {"01/01/92", "12/31/93", "01/01/92", "12/31/93", 12},  // at most a year
  };
  for (const ResidencyCase& c : cases) {
    std::array<uint8_t, forms::kMainRecordBytes> bytes{};
    RecordView rec(bytes.data());
    rec.set(mf::residentFrom, c.from);
    rec.set(mf::residentTo, c.to);
    residencyMonths(rec);
    EXPECT_EQ(trimRight(rec.get(mf::residentFrom)), c.fromAfter) << c.from << " - " << c.to;
    EXPECT_EQ(trimRight(rec.get(mf::residentTo)), c.toAfter) << c.from << " - " << c.to;
    EXPECT_EQ(rec.get(mf::monthsResident), c.months) << c.from << " - " << c.to;
  }
}

struct ExemptionCase {
  char status, spouseBox, selfAge, spouseAge, selfBlind, spouseBlind;
  int children, others, college;
  int regular, age, blind, base, dependents;
};

// The base count is the regular, age, blind and college counts together: the fourth case has 2 + 2
// + 1 + 1 = 6. Children and other dependents are summed apart, 2 + 1 = 3. In the last case the
// spouse's age and blind boxes count although the spouse box is blank.
TEST(CountExemptions, CountsTheBoxesAndDependents) {
  const ExemptionCase cases[] = {
      {'1', ' ', ' ', ' ', ' ', ' ', 0, 0, 0, 1, 0, 0, 1, 0},
      {'2', ' ', ' ', ' ', ' ', ' ', 0, 0, 0, 2, 0, 0, 2, 0},  // the joint spouse's box is checked for them
      {'1', 'X', ' ', ' ', ' ', ' ', 0, 0, 0, 2, 0, 0, 2, 0},  // a checked spouse box counts on any status
      {'2', 'X', 'X', 'X', 'X', ' ', 2, 1, 1, 2, 2, 1, 6, 3},
      {'4', ' ', ' ', 'X', ' ', 'X', 3, 0, 2, 1, 1, 1, 5, 3},
  };
  for (const ExemptionCase& c : cases) {
    std::array<uint8_t, forms::kMainRecordBytes> bytes{};
    RecordView rec(bytes.data());
    rec.set(mf::filingStatus, c.status);
    rec.set(mf::spouseBox, c.spouseBox);
    rec.set(mf::selfAge65, c.selfAge);
    rec.set(mf::spouseAge65, c.spouseAge);
    rec.set(mf::selfBlind, c.selfBlind);
    rec.set(mf::spouseBlind, c.spouseBlind);
    rec.set(mf::dependentChildren, c.children);
    rec.set(mf::otherDependents, c.others);
    rec.set(mf::collegeDependents, c.college);
    // A stale count of 9 shows that the function replaces the old value and does not add to it.
    rec.set(mf::regularCount, 9);
    countExemptions(rec);
    EXPECT_EQ(rec.get(mf::regularCount), c.regular);
    EXPECT_EQ(rec.get(mf::age65Count), c.age);
    EXPECT_EQ(rec.get(mf::blindCount), c.blind);
    EXPECT_EQ(rec.get(mf::baseExemptionCount), c.base);
    EXPECT_EQ(rec.get(mf::dependentExemptionCount), c.dependents);
    if (c.status == '2') {
      EXPECT_EQ(rec.get(mf::spouseBox), 'X');
    }
  }
}

// Only the two-digit year is used, taken from 93: 93 - 31 = 62. Year 00 gives 0 just as a blank
// date does, and a year after 93 gives a negative age.
TEST(Ages, AreTheTaxYearLessTheBirthYearAndTheSpouseOnlyOnAJointReturn) {
  EXPECT_EQ(ageFromBirthDate("05/05/31"), 62);
  EXPECT_EQ(ageFromBirthDate("01/01/00"), 0);  // year 00
  EXPECT_EQ(ageFromBirthDate("        "), 0);
  EXPECT_EQ(ageFromBirthDate("01/01/95"), -2);
  std::array<uint8_t, forms::kMainRecordBytes> bytes{};
  RecordView rec(bytes.data());
  rec.set(mf::birthDate, "03/03/40");
  rec.set(mf::spouseBirthDate, "04/04/29");
  rec.set(mf::filingStatus, '1');
  EXPECT_EQ(agesOf(rec).taxpayer, 53);
  EXPECT_EQ(agesOf(rec).spouse, 0);
  EXPECT_FALSE(agesOf(rec).eitherSenior());
  // Only the status changes here; the spouse's birth date was in the record all along and was
  // ignored before. The taxpayer is still 53, so the spouse's 64 alone makes eitherSenior() true.
  rec.set(mf::filingStatus, '2');
  EXPECT_EQ(agesOf(rec).spouse, 64);
  EXPECT_TRUE(agesOf(rec).eitherSenior());
}

// Limits are in cents. The two functions group the statuses differently: '3' has half the joint
// pension limit, $5,000 against $10,000, but shares the special amount of '1', $3,000.
TEST(Limits, DependOnTheFilingStatus) {
  EXPECT_EQ(pensionExclusionLimit('2'), 1000000);
  EXPECT_EQ(pensionExclusionLimit('3'), 500000);
  EXPECT_EQ(pensionExclusionLimit('1'), 750000);
  EXPECT_EQ(pensionExclusionLimit('4'), 750000);
  EXPECT_EQ(specialExclusionAmount('1'), 300000);
  EXPECT_EQ(specialExclusionAmount('3'), 300000);
  EXPECT_EQ(specialExclusionAmount('2'), 600000);
  EXPECT_EQ(specialExclusionAmount('5'), 600000);
}

}  // namespace
}  // namespace nj93::compute
