// The tax rules of 1993 that every computation shares: the constants, the two rate schedules, the
// optional rounding to whole dollars, percentages and ratios, the tax of a taxable income, day numbers
// and residency months, the counting of exemptions and the ages of the return header.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/record.h"

namespace nj93::storage {
struct Context;
}

namespace nj93::compute {

// --- Constants ---------------------------------------------------------------------------------------------
inline constexpr int taxYear2 = 93;  // two-digit tax year; age = taxYear2 - two-digit birth year
inline constexpr int daysInYear = 365;
inline constexpr std::string_view yearEnd = "12/31/93";
inline constexpr std::string_view yearStart = "01/01/93";
// Days before the first of each month, January to December.
inline constexpr std::array<int, 12> monthDays = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
inline constexpr Money baseExemption = 100000;            // $1,000.00 per exemption of the first kind
inline constexpr Money dependentExemption = 150000;       // $1,500.00 per dependent
inline constexpr float oneTwelfth = 1.0f / 12.0f;         // 0.0833333358168602 as a single-precision real
inline constexpr int32_t medicalFloorRate = 200;          // basis points: 2% of gross income
inline constexpr Money filingThreshold = 300000;          // $3,000.00
inline constexpr Money filingThresholdSeparate = 150000;  // $1,500.00 for filing status '3'
inline constexpr int seniorAge = 62;
inline constexpr Money otherRetirementIncomeLimit = 300000;  // $3,000.00 of earned income
inline constexpr int32_t fullRatio = 10000;                  // 100% in ten-thousandths
inline constexpr Money uiHcLimit = 10063;                    // $100.63 per employer and in total
inline constexpr Money disabilityLimit = 8050;               // $80.50 per employer and in total
inline constexpr Money estimatedTaxFloor = 10000;            // $100.00
inline constexpr int32_t installmentShare = 2500;            // 25% of the estimated tax
inline constexpr Money homesteadIncomeLimit = 10000000;      // $100,000.00 of gross income
// The pension exclusion limit of a filing status: $10,000.00 joint, $5,000.00 separate, else $7,500.00.
Money pensionExclusionLimit(char filingStatus);
// The special exclusion: $3,000.00 for filing status '1' or '3', else $6,000.00.
Money specialExclusionAmount(char filingStatus);

// --- Rate schedules ----------------------------------------------------------------------------------------
struct TaxBracket {
  Money lowerBound;
  Money taxAtLowerBound;
  float rate;
};
// Rows in ascending order of lower bound, ended by a row whose lower bound is -1.
extern const std::array<TaxBracket, 6> singleSchedule;  // filing status '1' and '3'
extern const std::array<TaxBracket, 7> jointSchedule;   // every other filing status
std::span<const TaxBracket> scheduleFor(char filingStatus);
// The row of a schedule that applies to an income: the last row whose lower bound is not above it,
// the first row for an income below every bound.
const TaxBracket& findBracket(std::span<const TaxBracket> schedule, Money income);

// --- Shared operations (option: the roundToWholeDollars setting) ---------------------------------------
Money roundToDollars(Money v, char option);
// amount x basisPoints / 10000, rounded half away from zero to cents, then roundToDollars.
Money percentOf(Money amount, int32_t basisPoints, char option);
// numerator / denominator in ten-thousandths, rounded half up; 0 for a zero denominator.  A ratio
// beyond the 32-bit range is the nearest end of the range.
int32_t ratioOf(Money numerator, Money denominator);
Money scheduleTax(Money taxableIncome, char filingStatus, char option);
// An amount already multiplied by a number of months, times one twelfth, in single precision,
// truncated to cents, then roundToDollars: the proration of exemptions and of the pension limit.
Money twelfths(Money amountTimesMonths, char option);

// --- The return header -------------------------------------------------------------------------------------
// The day count of a date written MM/DD/YY; 0 when the date is not valid.
int dayNumber(std::string_view date);
// Fills the residency dates and the months of the header of the main-form record.
void residencyMonths(RecordView mainRecord);
// Fills the exemption counts of the header of the main-form record.
void countExemptions(RecordView mainRecord);
// taxYear2 less the two-digit year of a birth date when that year is positive, else 0.
int ageFromBirthDate(std::string_view birthDate);

struct Ages {
  int taxpayer = 0;
  int spouse = 0;  // 0 unless the filing status is '2'
  bool eitherSenior() const { return taxpayer >= seniorAge || spouse >= seniorAge; }
};
// The ages of the taxpayer and the spouse, as every main-form computation derives them from the header.
Ages agesOf(RecordView mainRecord);

// The shared operations bound to one return: its rounding option and its filing status.
class Rules {
 public:
  explicit Rules(storage::Context& s);
  char option() const { return option_; }
  char filingStatus() const;
  Money roundToDollars(Money v) const { return compute::roundToDollars(v, option_); }
  Money percentOf(Money amount, int32_t basisPoints) const {
    return compute::percentOf(amount, basisPoints, option_);
  }
  Money scheduleTax(Money taxableIncome) const {
    return compute::scheduleTax(taxableIncome, filingStatus(), option_);
  }
  Money twelfths(Money amountTimesMonths) const { return compute::twelfths(amountTimesMonths, option_); }

 private:
  storage::Context& s_;
  char option_;
};

}  // namespace nj93::compute
