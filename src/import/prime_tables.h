// The import tables of the federal import ("Prime"): which federal form and field feeds which New
// Jersey field or which working field of the import, and how.  One table for returns on main form 1,
// one for main form 2, and the general table that gathers the wage statements, the statement forms
// and the interest and dividend lines whatever the main form.
#pragma once

#include <cstdint>
#include <span>

#include "forms/form_numbers.h"

namespace nj93::import {

// Where a rule's value goes: the value holder of the rule's New Jersey field, or a working field of
// the import (the statement fields and the interest or dividend line).
enum class ImportTarget : uint8_t {
  none,  // the action names its own destination
  njField,
  personMark,
  scheduleCFlag,
  stateCode,
  stateWages,
  stateTaxWithheld,
  secondStateCode,
  secondStateWages,
  secondStateTaxWithheld,
  box14Label1,
  box14Amount1,
  box14Counted1,
  box14Label2,
  box14Amount2,
  box14Counted2,
  distributionAmount,
  distributionMark7,
  distributionMark18,
  distributionMark19,
  distributionMark20,
  form45Amount,
  interestDividendLine,
};

struct PrimeRule {
  uint16_t federalForm;   // federal form number to match
  uint16_t federalField;  // federal field index to match
  uint8_t action;         // what is done with the value
  uint16_t njForm;        // New Jersey form that receives the value
  uint16_t njField;       // field of that form; kNoField when the action names no field
  ImportTarget target;
};

inline constexpr uint16_t kNoField = 999;

// The actions besides the type letters of the fields ('$', '%', '@', 'N', 'Z', 'A', 'B', 'Y', 'I').
namespace action {
inline constexpr uint8_t kPersonMark = '?';
inline constexpr uint8_t kEmployer = 'E';
inline constexpr uint8_t kIdentifier1 = 'F';
inline constexpr uint8_t kIdentifier2 = 'G';
inline constexpr uint8_t kIdentifier3 = 'H';
inline constexpr uint8_t kSubtractBusiness = 'M';
inline constexpr uint8_t kRunningWages = 'P';
inline constexpr uint8_t kHomestead = 'R';
// The general table's numeric actions.
inline constexpr uint8_t kMark7 = 7;
inline constexpr uint8_t kRoundedAmount11 = 11;
inline constexpr uint8_t kRoundedAmount12 = 12;
inline constexpr uint8_t kRoundedAmount13 = 13;
inline constexpr uint8_t kStateCode14 = 14;
inline constexpr uint8_t kRoundedAmount15 = 15;
inline constexpr uint8_t kRoundedAmount16 = 16;
inline constexpr uint8_t kStateCode17 = 17;
inline constexpr uint8_t kMark18 = 18;
inline constexpr uint8_t kMark19 = 19;
inline constexpr uint8_t kMark20 = 20;
inline constexpr uint8_t kScheduleC = 21;
inline constexpr uint8_t kRoundedAmount128 = 128;
inline constexpr uint8_t kLineAmount = 131;
inline constexpr uint8_t kInterestMarkA = 132;
inline constexpr uint8_t kInterestMarkB = 133;
inline constexpr uint8_t kDividendMarkA = 134;
inline constexpr uint8_t kDividendMarkB = 135;
}  // namespace action

// The value an action reads from a federal field record.
enum class ValueKind : uint8_t { undefined, text, character, count, amount };
// For the actions of the main-form tables and of the general table; undefined for any other action.
ValueKind mainFormActionValue(uint8_t action);
ValueKind generalActionValue(uint8_t action);

// The kind of working field a target of the general table is, and the kind a general-table action
// writes (none for an action that table does not have).
enum class TargetKind : uint8_t { none, amount, character, text, flag, line };
TargetKind generalActionWrites(uint8_t action);

// The three tables of the program.
struct PrimeTables {
  std::span<const PrimeRule> mainForm1;
  std::span<const PrimeRule> mainForm2;
  std::span<const PrimeRule> general;

  std::span<const PrimeRule> forMainForm(int form) const {
    return form == forms::kNonresidentForm ? mainForm2 : mainForm1;
  }
};
const PrimeTables& primeTables();

// The federal forms of the general table's interest and dividend lines: forms 4 and 38 hold six
// interest lines and then ten dividend lines, form 70 forty-two interest lines, form 71 forty-five
// dividend lines.  Each line is three consecutive fields from the form's first field: the amount, mark
// A and mark B.
inline constexpr int kLineFields = 3;
struct LineForm {
  uint16_t form;
  uint8_t interestLines;
  uint8_t dividendLines;
};
inline constexpr LineForm kLineForms[] = {{4, 6, 10}, {38, 6, 10}, {70, 42, 0}, {71, 0, 45}};

}  // namespace nj93::import
