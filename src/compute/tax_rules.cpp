/*
 * Holds the arithmetic that the form computations share, working on amounts in integer cents.
 * Fractional steps go through Real, are cut back to whole cents and only then rounded to dollars
 * if the option asks for it. The header functions read and fill the main-form record: residency
 * dates become months, and check boxes and birth dates become exemption counts and ages. Rules
 * ties the arithmetic to one return, so that callers need not pass the option and the filing
 * status along.
 */
#include "compute/tax_rules.h"

#include "compute/members.h"
#include "compute/real_arithmetic.h"
#include "compute/wrapping.h"
#include "core/text.h"
#include "storage/context.h"

namespace nj93::compute {

// Each row carries the tax accumulated up to its bound: 2% of 2000000 is 40000, and 2.5% of the
// next 1500000 adds 37500, giving 77500. A changed rate or bound therefore means recomputing the
// later rows. The last row only stops the search; its tax and rate are not used.
const std::array<TaxBracket, 6> singleSchedule = {{
    {0, 0, 0.02f},
    {2000000, 40000, 0.025f},
    {3500000, 77500, 0.05f},
    {4000000, 102500, 0.065f},
    {7500000, 330000, 0.07f},
    {-1, 999999, 9999.0f},
}};

const std::array<TaxBracket, 7> jointSchedule = {{
    {0, 0, 0.02f},
    {2000000, 40000, 0.025f},
    {5000000, 115000, 0.035f},
    {7000000, 185000, 0.05f},
    {8000000, 235000, 0.065f},
    {15000000, 690000, 0.07f},
    {-1, 999999, 9999.0f},
}};

Money pensionExclusionLimit(char filingStatus) {
  switch (filingStatus) {
    case '2':
      return 1000000;
    case '3':
      return 500000;
    default:
      return 750000;
  }
}

Money specialExclusionAmount(char filingStatus) {
  return filingStatus == '1' || filingStatus == '3' ? 300000 : 600000;
}

std::span<const TaxBracket> scheduleFor(char filingStatus) {
  if (filingStatus == '1' || filingStatus == '3') return singleSchedule;
  return jointSchedule;
}

// An income equal to a bound belongs to the row that starts there: 2000000 passes rows 0 and 1,
// stop ends at 2 and row 1 is returned. The reference points into the caller's schedule and lives
// as long as that does.
const TaxBracket& findBracket(std::span<const TaxBracket> schedule, Money income) {
  size_t stop = 0;
  while (stop < schedule.size() && schedule[stop].lowerBound >= 0 && schedule[stop].lowerBound <= income)
    ++stop;
  return schedule[stop == 0 ? 0 : stop - 1];
}

Money roundToDollars(Money v, char option) {
  if (option != 'Y') return v;
  // The rounding works on the unsigned magnitude, so halves move away from zero on both sides
  // (1250 gives 1300, -1250 gives -1300) and the most negative value can be negated without signed
  // overflow.
  uint32_t m = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
  uint32_t c = m % 100;
  m = c < 50 ? m - c : m + (100 - c);
  return v < 0 ? wrapNeg(static_cast<Money>(m)) : static_cast<Money>(m);
}

Money percentOf(Money amount, int32_t basisPoints, char option) {
  Real x = (Real::of(amount) * Real::of(basisPoints)) * tenThousandth();
  // Half a cent is added in the direction of the sign because truncation follows: 12345 at 200
  // basis points is 246.9, becomes 247.4 and ends as 247. A zero product takes the minus branch
  // and still truncates to 0.
  x = x.value() > 0 ? x + half() : x - half();
  return roundToDollars(x.truncated(), option);
}

int32_t ratioOf(Money numerator, Money denominator) {
  if (denominator == 0) return 0;
  Real x = (Real::of(numerator) / Real::of(denominator) + ratioRounding()) * tenThousand();
  // A quotient of many thousands (a tiny base) lies beyond 32 bits: it keeps its end of the range, so
  // that a caller's cap at fullRatio still applies and the share never turns negative.
  if (x.value() >= 2147483647.0) return INT32_MAX;
  if (x.value() <= -2147483648.0) return INT32_MIN;
  return x.truncated();
}

// With the single schedule, 4500000 lies 500000 above the 4000000 row: 32500 plus 102500 gives
// 135000. The single-precision 0.065 is slightly low, so the exact sum falls just short of that;
// toSingle brings it back to 135000 before the truncation, which would otherwise lose a cent.
Money scheduleTax(Money taxableIncome, char filingStatus, char option) {
  const TaxBracket& row = findBracket(scheduleFor(filingStatus), taxableIncome);
  Real t = Real::of(wrapSub(taxableIncome, row.lowerBound)) * Real::single(row.rate) +
           Real::of(row.taxAtLowerBound);
  return roundToDollars(t.toSingle().truncated(), option);
}

Money twelfths(Money amountTimesMonths, char option) {
  Real t = Real::of(amountTimesMonths) * Real::single(oneTwelfth);
  return roundToDollars(t.toSingle().truncated(), option);
}

namespace {

// Decimal-text conversion of a short part of a text: leading blanks skipped, an optional sign, digits
// up to the first other character; a blank part is 0.
int decimalPart(std::string_view s) {
  // Dates typed with one digit still read correctly: " 4" and "4/" both give 4.
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') v = v * 10 + (s[i++] - '0');
  return negative ? -v : v;
}

// Characters first..first+1 (counted from 1) of a date text, as far as the text reaches.
std::string_view datePart(std::string_view date, size_t first) {
  // substr throws when its start lies past the end of the text, so a short or empty date yields an
  // empty part, which decimalPart reads as 0.
  if (date.size() < first) return {};
  return date.substr(first - 1, 2);
}

}  // namespace

int dayNumber(std::string_view date) {
  int m = decimalPart(datePart(date, 1));
  int d = decimalPart(datePart(date, 4));
  int y = decimalPart(datePart(date, 7));
  // The only leap day the count knows is 29 February 1992.
  if ((y == 92 && m > 2) || y > 92) d += 1;
  // The month must be checked before it indexes monthDays; a blank date has month 0 and leaves
  // here.
  if (m < 1 || m > 12 || y < 20) return 0;
  return (y - 20) * 365 + monthDays[static_cast<size_t>(m - 1)] + d;
}

// With neither date valid, the difference below is 0 and the count is 1 day, hence 0 months, which
// computeResidentReturn replaces with 12.
void residencyMonths(RecordView rec) {
  bool fromValid = dayNumber(rec.get(mf::residentFrom)) > 0;
  bool toValid = dayNumber(rec.get(mf::residentTo)) > 0;
  if (fromValid && !toValid) rec.set(mf::residentTo, yearEnd);
  if (!fromValid && toValid) rec.set(mf::residentFrom, yearStart);
  // The dates are read again because one may just have been filled in. Both end days count, so
  // 01/01/93 to 12/31/93 is 365 days.
  int days = dayNumber(rec.get(mf::residentTo)) - dayNumber(rec.get(mf::residentFrom)) + 1;
  if (days < 0) days = 0;
  if (days > daysInYear) days = daysInYear;
  int months = days / 30;
  // A remainder of 15 days or more counts as a month: 03/15/93 to 12/31/93 is 292 days, 9 months
  // and 22 days, so 10.
  if (days % 30 >= 15) ++months;
  rec.set(mf::monthsResident, months);
}

void countExemptions(RecordView rec) {
  int16_t regular = 1, age = 0, blind = 0;
  // The box must be set before the regular exemptions are counted, since it is the box and not the
  // filing status that adds the spouse.
  if (rec.get(mf::filingStatus) == '2') rec.set(mf::spouseBox, 'X');
  if (rec.get(mf::selfAge65) == 'X') ++age;
  if (rec.get(mf::spouseAge65) == 'X') ++age;
  if (rec.get(mf::selfBlind) == 'X') ++blind;
  if (rec.get(mf::spouseBlind) == 'X') ++blind;
  if (rec.get(mf::spouseBox) == 'X') ++regular;
  rec.set(mf::regularCount, regular);
  rec.set(mf::age65Count, age);
  rec.set(mf::blindCount, blind);
  int16_t base = add16(add16(add16(rec.get(mf::collegeDependents), regular), age), blind);
  rec.set(mf::baseExemptionCount, base);
  rec.set(mf::dependentExemptionCount, add16(rec.get(mf::dependentChildren), rec.get(mf::otherDependents)));
}

int ageFromBirthDate(std::string_view birthDate) {
  int year = decimalPart(datePart(birthDate, 7));
  return year > 0 ? taxYear2 - year : 0;
}

Ages agesOf(RecordView rec) {
  Ages a;
  a.taxpayer = ageFromBirthDate(rec.get(mf::birthDate));
  // A spouse's birth date left over under another filing status is ignored, so it cannot make
  // eitherSenior true.
  if (rec.get(mf::filingStatus) == '2') a.spouse = ageFromBirthDate(rec.get(mf::spouseBirthDate));
  return a;
}

// The option is copied here, so a later change of the setting does not reach this object; the
// filing status is read anew on each call.
Rules::Rules(storage::Context& s) : s_(s), option_(s.options.roundToWholeDollars) {}

char Rules::filingStatus() const {
  return RecordView(s_.forms.mainRecord()).get(mf::filingStatus);
}

}  // namespace nj93::compute
