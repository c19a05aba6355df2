// The working fields of one federal import: the statement fields of the federal form copy being read,
// the interest or dividend line being read, the totals kept by person and by kind, and the list of the
// wage statements read.  All of it starts empty at every import.
#pragma once

#include <array>
#include <cstdint>

#include "core/record.h"
#include "import/prime_tables.h"

namespace nj93::import {

inline constexpr int kEmployerWidth = 25;
inline constexpr int kIdentifierWidth = 11;
inline constexpr int kLabelWidth = 15;
inline constexpr int kStateCodeWidth = 2;
inline constexpr int kMaxWageStatements = 25;

// The working fields of one federal statement copy (forms 43, 44 and 45); finishing the copy clears
// them.
struct StatementFields {
  char personMark = ' ';  // '1' taxpayer, '2' spouse
  bool scheduleC = false;
  char stateCode[kStateCodeWidth + 1] = "  ";
  char secondStateCode[kStateCodeWidth + 1] = "  ";
  Money stateWages = 0;
  Money stateTaxWithheld = 0;
  Money secondStateWages = 0;
  Money secondStateTaxWithheld = 0;
  char label1[kLabelWidth + 1] = "               ";
  char label2[kLabelWidth + 1] = "               ";
  Money amount1 = 0;
  Money counted1 = 0;
  Money amount2 = 0;
  Money counted2 = 0;
  Money distributionAmount = 0;
  char mark7 = ' ';
  char mark18 = ' ';
  char mark19 = ' ';
  char mark20 = ' ';
  Money form45Amount = 0;
};

// The employer and identifiers of the wage statement being read; blanked when a wage statement is
// finished.
struct EmployerFields {
  char employer[kEmployerWidth + 1] = "                         ";
  char identifier1[kIdentifierWidth + 1] = "           ";
  char identifier2[kIdentifierWidth + 1] = "           ";
  char identifier3[kIdentifierWidth + 1] = "           ";
};

// The interest or dividend line being read.
struct IncomeLine {
  Money lineAmount = 0;  // as read, not rounded
  bool markA = false;
  bool markB = false;
  Money interestAmount = 0;
  Money dividendAmount = 0;
};

// One wage statement read, with its box-14 contributions.
struct WageStatementLine {
  char person = ' ';
  char employer[kEmployerWidth + 1] = "                         ";
  char identifier1[kIdentifierWidth + 1] = "           ";
  char identifier2[kIdentifierWidth + 1] = "           ";
  char identifier3[kIdentifierWidth + 1] = "           ";
  Money contributions = 0;  // box-14 uiHc amount + box-14 disability amount
  Money disability = 0;     // counted, at most disabilityLimit
  Money uiHc = 0;           // counted, at most uiHcLimit
};

// Index 0 the taxpayer, 1 the spouse.
using ByPerson = std::array<Money, 2>;

struct ImportState {
  StatementFields statement;
  EmployerFields employer;
  IncomeLine line;

  ByPerson njTaxWithheld{};
  ByPerson njWages{};
  ByPerson otherStateWages{};
  Money runningWageTotal = 0;
  Money njForm45Total = 0;
  Money exemptInterest = 0;
  Money excludedDividends = 0;
  Money addedDividends = 0;
  Money pensionSubtraction = 0;
  // The box-14 totals of the statements read since the last wage statement was finished.
  Money box14UiHcAmount = 0;
  Money box14DisabilityAmount = 0;
  Money box14UiHcCounted = 0;
  Money box14DisabilityCounted = 0;

  std::array<WageStatementLine, kMaxWageStatements> wageStatements{};
  int wageStatementCount = 0;
  // The counted contributions of the wage statements read after the list was full, by their person
  // mark (index 0 '1', 1 '2', 2 any other mark): they count in the sums as the list's lines do, and a
  // person's own go into the extra lines of the person's form-4 copy, so that none is lost.
  std::array<Money, 3> overflowUiHc{};
  std::array<Money, 3> overflowDisability{};

  // The federal form being read (0: none yet).
  int federalForm = 0;
};

// The working field a target of the general table names, with its kind.  The line target has no
// holder of its own: its actions work on the line being read.
struct Slot {
  TargetKind kind = TargetKind::none;
  Money* amount = nullptr;
  char* character = nullptr;
  char* text = nullptr;  // width characters and a zero byte
  int width = 0;
  bool* flag = nullptr;
};
Slot slotOf(ImportState& st, ImportTarget target);

}  // namespace nj93::import
