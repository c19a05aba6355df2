/*
 * Builds the rule tables of the import as compile-time constants and tells callers what a rule's
 * action reads and writes. The two main-form tables are written out by hand through small helper
 * functions, while the general table is assembled from a hand-written list of statement rules and
 * from generated rules for the interest and dividend lines. primeTables() hands out views of all
 * three. Separately, an action code can be classified by the value it reads or by the kind of
 * working field it writes, and for the general table the first answer is derived from the second.
 * Nothing here changes at run time.
 */
#include "import/prime_tables.h"

#include <array>

namespace nj93::import {

namespace {

using T = ImportTarget;

// A rule of the table of main form n: federal form.field, action, field of the main form (kNoField
// for the wage-statement actions, whose destination is fixed).
template <uint16_t n>
constexpr PrimeRule on(uint16_t federalForm, uint16_t federalField, uint8_t act, uint16_t field) {
  // The target follows from the field, so a table entry can't state the two inconsistently. For
  // example r1(1, 18, 'A', 16) becomes {1, 18, 'A', 1, 16, njField}, while r1(43, 17, 'P',
  // kNoField) becomes {43, 17, 'P', 1, 999, none}. The value 999 is therefore reserved: a real
  // field with that number would lose its target.
  return {federalForm, federalField, act, n, field, field == kNoField ? T::none : T::njField};
}
// A constexpr pointer to the instance of the template for main form 1. Calls through it remain
// constant expressions, which the constexpr tables below require, and the main form's number need
// not be repeated in each entry.
constexpr auto r1 = on<1>;
// The same for main form 2. An r1 entry placed among the r2 entries would compile, but its rule
// would carry njForm 1.
constexpr auto r2 = on<2>;

// Federal forms 1, 2 and 76 are the three federal main-form variants, 43 the wage statement.
constexpr PrimeRule kMainForm1[] = {
    r1(43, 17, 'P', kNoField),  // the running wage total
    r1(43, 5, 'F', kNoField),   // the statement's identifiers and employer
    r1(43, 2, 'E', kNoField),  r1(43, 39, 'G', kNoField), r1(43, 43, 'H', kNoField),
    r1(1, 18, 'A', 16),                                                        // street
    r1(2, 16, 'A', 16),        r1(76, 16, 'A', 16),       r1(1, 19, 'A', 17),  // city
    r1(2, 17, 'A', 17),        r1(76, 17, 'A', 17),       r1(1, 81, 'I', 37),  // otherDependents
    r1(2, 79, 'I', 37),        r1(1, 155, 'B', 34),                            // spouseBlind
    r1(2, 119, 'B', 34),       r1(1, 79, 'I', 36),                             // dependentChildren
    r1(1, 80, 'I', 36),        r1(2, 77, 'I', 36),        r1(2, 78, 'I', 36),
    r1(1, 154, 'B', 31),                                                       // spouseAge65
    r1(2, 118, 'B', 31),       r1(1, 152, 'B', 30),                            // selfAge65
    r1(2, 116, 'B', 30),       r1(1, 153, 'B', 33),                            // selfBlind
    r1(2, 117, 'B', 33),       r1(1, 22, 'B', 22),                             // filingStatus
    r1(2, 20, 'B', 22),        r1(76, 20, 'B', 22),       r1(1, 23, 'A', 23),  // separateSpouseName
    r1(2, 21, 'A', 23),        r1(3, 11, 'R', 118),                            // homeownerShareTotal
    r1(1, 104, '$', 45),                                                       // taxableInterest
    r1(2, 94, '$', 45),        r1(76, 26, '$', 45),       r1(1, 107, '$', 45),
    r1(2, 97, '$', 45),        r1(1, 108, '$', 47),  // dividends
    r1(2, 98, '$', 47),        r1(6, 56, 'M', 48),   // businessIncome, less
    r1(1, 111, '$', 48),                             // businessIncome
    r1(1, 112, '$', 49),                             // propertyGains
    r1(1, 113, '$', 49),       r1(1, 119, '$', 50),  // pensions
    r1(1, 121, '$', 50),       r1(2, 102, '$', 50),       r1(2, 104, '$', 50),
    r1(54, 15, '$', 50),       r1(54, 39, '$', 50),       r1(54, 13, '$', 50),
    r1(1, 122, '$', 54),                                                         // scheduleCIncome
    r1(65, 0, '$', 55),                                                          // otherIncome1
    r1(1, 110, '$', 56),                                                         // otherIncome2
    r1(1, 123, '$', 57),                                                         // otherIncome3
    r1(3, 3, '$', 67),                                                           // medicalExpenses
    r1(1, 144, '$', 70),                                                         // otherDeduction
    r1(1, 1, 'A', 1),                                                            // lastName
    r1(2, 1, 'A', 1),          r1(76, 1, 'A', 1),         r1(1, 14, 'A', 13),    // spouseBirthDate
    r1(2, 13, 'A', 13),        r1(76, 13, 'A', 13),       r1(1, 15, 'B', 14),    // spouseElectionsFund
    r1(2, 14, 'B', 14),        r1(76, 14, 'B', 14),       r1(1, 10, 'A', 9),     // spouseLastName
    r1(2, 9, 'A', 9),          r1(76, 9, 'A', 9),         r1(1, 9, 'A', 8),      // spouseFirstName
    r1(2, 8, 'A', 8),          r1(76, 8, 'A', 8),         r1(1, 12, 'A', 11),    // spouse text
    r1(2, 11, 'A', 11),        r1(76, 11, 'A', 11),       r1(1, 13, 'A', 12),    // spouse text
    r1(2, 12, 'A', 12),        r1(76, 12, 'A', 12),       r1(1, 11, 'A', 10),    // spouseSsn
    r1(2, 10, 'A', 10),        r1(76, 10, 'A', 10),       r1(1, 20, 'A', 18),    // state
    r1(2, 18, 'A', 18),        r1(76, 18, 'A', 18),       r1(1, 240, 'A', 129),  // preparerAddress
    r1(2, 164, 'A', 129),      r1(76, 39, 'A', 129),      r1(1, 241, 'A', 130),  // preparerCity
    r1(2, 165, 'A', 130),      r1(76, 40, 'A', 130),      r1(1, 246, 'A', 135),  // preparerOther
    r1(2, 170, 'A', 135),      r1(76, 45, 'A', 135),      r1(1, 238, 'A', 127),  // preparerEin
    r1(2, 162, 'A', 127),      r1(76, 37, 'A', 127),      r1(1, 237, 'A', 126),  // preparerFirm
    r1(2, 161, 'A', 126),      r1(76, 36, 'A', 126),      r1(1, 239, 'A', 128),  // preparerName
    r1(2, 163, 'A', 128),      r1(76, 38, 'A', 128),      r1(1, 245, 'A', 134),  // preparerPhone
    r1(2, 169, 'A', 134),      r1(76, 44, 'A', 134),      r1(1, 236, 'B', 125),  // preparerSelfEmployed
    r1(2, 160, 'B', 125),      r1(76, 35, 'B', 125),      r1(1, 244, 'A', 133),  // preparerSsn
    r1(2, 168, 'A', 133),      r1(76, 43, 'A', 133),      r1(1, 242, 'A', 131),  // preparerState
    r1(2, 166, 'A', 131),      r1(76, 41, 'A', 131),      r1(1, 243, 'A', 132),  // preparerZip
    r1(2, 167, 'A', 132),      r1(76, 42, 'A', 132),      r1(1, 5, 'A', 5),      // birthDate
    r1(2, 5, 'A', 5),          r1(76, 5, 'A', 5),         r1(1, 6, 'B', 6),      // electionsFund
    r1(2, 6, 'B', 6),          r1(76, 6, 'B', 6),         r1(1, 0, 'A', 0),      // firstName
    r1(2, 0, 'A', 0),          r1(76, 0, 'A', 0),         r1(1, 3, 'A', 3),      // taxpayer text
    r1(2, 3, 'A', 3),          r1(76, 3, 'A', 3),         r1(1, 4, 'A', 4),      // taxpayer text
    r1(2, 4, 'A', 4),          r1(76, 4, 'A', 4),         r1(1, 2, 'A', 2),      // ssn
    r1(2, 2, 'A', 2),          r1(76, 2, 'A', 2),         r1(1, 21, 'A', 19),    // zip
    r1(2, 19, 'A', 19),        r1(76, 19, 'A', 19),
};

// Name, address and birth date fields have the same numbers as in the table for main form 1, but
// the amounts do not: field 104 of federal form 1 goes to field 45 there and to field 82 here. The
// preparer fields lie five lower, as with the address at 124 instead of 129, so rules can't be
// copied between the tables unchanged. A destination is not a unique key: fields 79 and 80 of
// federal form 1 both name field 36. The actions 'M' and 'R' do not occur in this table.
constexpr PrimeRule kMainForm2[] = {
    r2(43, 17, 'P', kNoField),  // the running wage total
    r2(43, 5, 'F', kNoField),   // the statement's identifiers and employer
    r2(43, 2, 'E', kNoField),  r2(43, 39, 'G', kNoField), r2(43, 43, 'H', kNoField),
    r2(1, 18, 'A', 16),                                                        // street
    r2(2, 16, 'A', 16),        r2(76, 16, 'A', 16),       r2(1, 19, 'A', 17),  // city
    r2(2, 17, 'A', 17),        r2(76, 17, 'A', 17),       r2(1, 81, 'I', 37),  // otherDependents
    r2(2, 79, 'I', 37),        r2(1, 79, 'I', 36),                             // dependentChildren
    r2(1, 80, 'I', 36),        r2(2, 77, 'I', 36),        r2(2, 78, 'I', 36),
    r2(1, 154, 'B', 31),                                                        // spouseAge65
    r2(2, 118, 'B', 31),       r2(1, 155, 'B', 34),                             // spouseBlind
    r2(2, 119, 'B', 34),       r2(1, 152, 'B', 30),                             // selfAge65
    r2(2, 116, 'B', 30),       r2(1, 153, 'B', 33),                             // selfBlind
    r2(2, 117, 'B', 33),       r2(1, 22, 'B', 22),                              // filingStatus
    r2(2, 20, 'B', 22),        r2(76, 20, 'B', 22),       r2(1, 23, 'A', 23),   // separateSpouseName
    r2(2, 21, 'A', 23),        r2(1, 1, 'A', 1),                                // lastName
    r2(2, 1, 'A', 1),          r2(76, 1, 'A', 1),         r2(3, 3, '$', 55),    // nrMedicalExpenses
    r2(1, 144, '$', 58),                                                        // nrOtherDeduction
    r2(1, 103, '$', 80),                                                        // wagesAll
    r2(2, 93, '$', 80),        r2(76, 25, '$', 80),       r2(1, 104, '$', 82),  // interestAll
    r2(2, 94, '$', 82),        r2(76, 26, '$', 82),       r2(1, 108, '$', 84),  // dividendsAll
    r2(2, 98, '$', 84),        r2(1, 111, '$', 86),                             // businessAll
    r2(1, 112, '$', 88),                                                        // propertyGainsAll
    r2(1, 113, '$', 88),       r2(1, 122, '$', 90),                             // scheduleCAll
    r2(1, 119, '$', 94),                                                        // pensionsAll
    r2(1, 121, '$', 94),       r2(2, 102, '$', 94),       r2(2, 104, '$', 94),
    r2(54, 15, '$', 94),       r2(54, 39, '$', 94),       r2(54, 13, '$', 94),
    r2(1, 123, '$', 97),                                                         // partnershipAll
    r2(1, 110, '$', 99),                                                         // incomeLine10All
    r2(1, 14, 'A', 13),                                                          // spouseBirthDate
    r2(2, 13, 'A', 13),        r2(76, 13, 'A', 13),       r2(1, 15, 'B', 14),    // spouseElectionsFund
    r2(2, 14, 'B', 14),        r2(76, 14, 'B', 14),       r2(1, 10, 'A', 9),     // spouseLastName
    r2(2, 9, 'A', 9),          r2(76, 9, 'A', 9),         r2(1, 9, 'A', 8),      // spouseFirstName
    r2(2, 8, 'A', 8),          r2(76, 8, 'A', 8),         r2(1, 12, 'A', 11),    // spouse text
    r2(2, 11, 'A', 11),        r2(76, 11, 'A', 11),       r2(1, 13, 'A', 12),    // spouse text
    r2(2, 12, 'A', 12),        r2(76, 12, 'A', 12),       r2(1, 11, 'A', 10),    // spouseSsn
    r2(2, 10, 'A', 10),        r2(76, 10, 'A', 10),       r2(1, 20, 'A', 18),    // state
    r2(2, 18, 'A', 18),        r2(76, 18, 'A', 18),       r2(1, 240, 'A', 124),  // preparerAddress
    r2(1, 241, 'A', 125),                                                        // preparerCity
    r2(1, 246, 'A', 130),                                                        // preparerOther
    r2(1, 238, 'A', 122),                                                        // preparerEin
    r2(1, 237, 'A', 121),                                                        // preparerFirm
    r2(1, 239, 'A', 123),                                                        // preparerName
    r2(1, 245, 'A', 129),                                                        // preparerPhone
    r2(1, 236, 'B', 120),                                                        // preparerSelfEmployed
    r2(1, 244, 'A', 128),                                                        // preparerSsn
    r2(1, 242, 'A', 126),                                                        // preparerState
    r2(1, 243, 'A', 127),                                                        // preparerZip
    r2(1, 5, 'A', 5),                                                            // birthDate
    r2(2, 5, 'A', 5),          r2(76, 5, 'A', 5),         r2(1, 6, 'B', 6),      // electionsFund
    r2(2, 6, 'B', 6),          r2(76, 6, 'B', 6),         r2(1, 0, 'A', 0),      // firstName
    r2(2, 0, 'A', 0),          r2(76, 0, 'A', 0),         r2(1, 3, 'A', 3),      // taxpayer text
    r2(2, 3, 'A', 3),          r2(76, 3, 'A', 3),         r2(1, 4, 'A', 4),      // taxpayer text
    r2(2, 4, 'A', 4),          r2(76, 4, 'A', 4),         r2(1, 2, 'A', 2),      // ssn
    r2(2, 2, 'A', 2),          r2(76, 2, 'A', 2),         r2(1, 21, 'A', 19),    // zip
    r2(2, 19, 'A', 19),        r2(76, 19, 'A', 19),
};

// A rule of the general table: federal form.field, action and the working field it fills.
constexpr PrimeRule g(uint16_t federalForm, uint16_t federalField, uint8_t act, ImportTarget target) {
  // These rules fill working fields of the import, not fields of a New Jersey form, so njForm is 0
  // and njField is kNoField. That is what lets one table serve both main forms.
  return {federalForm, federalField, act, 0, kNoField, target};
}

namespace a = action;

// The wage statement (43) and the two further statement forms (44 and 45).
constexpr PrimeRule kStatementRules[] = {
    g(43, 0, a::kPersonMark, T::personMark),
    g(43, 1, a::kScheduleC, T::scheduleCFlag),
    g(43, 38, a::kStateCode14, T::stateCode),
    g(43, 40, a::kRoundedAmount13, T::stateWages),
    g(43, 41, a::kRoundedAmount12, T::stateTaxWithheld),
    g(43, 42, a::kStateCode17, T::secondStateCode),
    g(43, 44, a::kRoundedAmount16, T::secondStateWages),
    g(43, 45, a::kRoundedAmount15, T::secondStateTaxWithheld),
    g(43, 46, 'A', T::box14Label1),
    g(43, 47, '$', T::box14Amount1),
    g(43, 48, '$', T::box14Counted1),
    g(43, 49, 'A', T::box14Label2),
    g(43, 50, '$', T::box14Amount2),
    g(43, 51, '$', T::box14Counted2),
    g(44, 0, a::kPersonMark, T::personMark),
    g(44, 23, a::kStateCode14, T::stateCode),
    g(44, 22, a::kRoundedAmount12, T::stateTaxWithheld),
    g(44, 27, 'A', T::box14Label1),
    g(44, 26, '$', T::box14Counted1),
    g(44, 8, a::kRoundedAmount128, T::distributionAmount),
    g(44, 25, a::kMark7, T::distributionMark7),
    g(44, 20, a::kMark18, T::distributionMark18),
    g(44, 21, a::kMark19, T::distributionMark19),
    g(44, 29, a::kMark20, T::distributionMark20),
    g(45, 0, a::kPersonMark, T::personMark),
    g(45, 17, a::kStateCode14, T::stateCode),
    g(45, 18, a::kRoundedAmount12, T::stateTaxWithheld),
    g(45, 5, a::kRoundedAmount11, T::form45Amount),
};

// Sizes the generated part of the general table in advance, because the length of a std::array
// must be a constant. It has to agree with the loops of generalTable(), which walk the same
// kLineForms.
constexpr size_t lineRuleCount() {
  size_t n = 0;
  // Forms 4 and 38 give (6 + 10) * 3 = 48 rules each, form 70 gives 42 * 3 = 126 and form 71 gives
  // 45 * 3 = 135, together 357. The uint8_t counts are promoted to int before the addition, so
  // their sum can't wrap at 256.
  for (const LineForm& f : kLineForms) n += (f.interestLines + f.dividendLines) * kLineFields;
  return n;
}

// At present 28 statement rules and 357 line rules, 385 in all. Additions to kStatementRules or
// kLineForms are picked up without a change here.
constexpr size_t kGeneralCount = std::size(kStatementRules) + lineRuleCount();

// The statement rules, then the lines of the interest and dividend forms: each line its amount, mark
// A and mark B on consecutive fields.
constexpr std::array<PrimeRule, kGeneralCount> generalTable() {
  // The array starts zeroed. If the count were larger than the number of rules written, the slots
  // left over would stay as rules for form 0, field 0, action 0, with no compile error to show it.
  std::array<PrimeRule, kGeneralCount> t{};
  // The next free slot. It runs on through both parts and is not reset between forms, so the rules
  // of form 4 start at index 28 and those of form 38 at index 76.
  size_t n = 0;
  for (const PrimeRule& r : kStatementRules) t[n++] = r;
  for (const LineForm& f : kLineForms) {
    // Restarts for each form but not for each line, because the lines of a form follow one another
    // without a gap. In form 4 the line with k = 0 takes fields 0 to 2, and the one with k = 15
    // takes fields 45 to 47.
    uint16_t field = 0;
    for (int k = 0; k < f.interestLines + f.dividendLines; ++k) {
      // Interest lines come first within a form. In form 4, k = 6 is the first dividend line and
      // its amount is field 18. Form 70 has no dividend lines and form 71 no interest lines, so
      // there the test gives the same answer throughout.
      const bool interest = k < f.interestLines;
      // The kind of line shows in the actions of its marks: 132 and 133 for interest, 134 and 135
      // for dividends.
      const uint8_t marks[2] = {interest ? a::kInterestMarkA : a::kDividendMarkA,
                                interest ? a::kInterestMarkB : a::kDividendMarkB};
      // Both kinds of line use the same amount action and the same target, so this rule by itself
      // doesn't tell interest from dividends. The order of the three statements fixes which field
      // is the amount and which are the marks.
      t[n++] = g(f.form, field++, a::kLineAmount, T::interestDividendLine);
      t[n++] = g(f.form, field++, marks[0], T::interestDividendLine);
      t[n++] = g(f.form, field++, marks[1], T::interestDividendLine);
    }
  }
  return t;
}

// Being constexpr, the table is computed during compilation. A count that is too small therefore
// stops the build, since a write past the end of the array is not allowed in a constant
// expression.
constexpr std::array<PrimeRule, kGeneralCount> kGeneral = generalTable();

// The order must match the members of PrimeTables. All three are spans of the same type, so two
// exchanged arguments would compile and send values to the fields of the wrong form. The spans do
// not own their rules; the arrays they view have static storage and last as long as the program.
constexpr PrimeTables kTables{kMainForm1, kMainForm2, kGeneral};

}  // namespace

namespace {

// Shared by letterValue() and generalActionWrites(), so a letter added here becomes an amount in
// both. 'I' is left out because it is read as a count, even though the general table writes it to
// an amount.
bool isAmountLetter(uint8_t act) {
  return act == '$' || act == '%' || act == '@' || act == 'N' || act == 'Z';
}

// The type letters, which both kinds of table know.
ValueKind letterValue(uint8_t act) {
  // Tested before the switch, so the amount letters need no cases there.
  if (isAmountLetter(act)) return ValueKind::amount;
  switch (act) {
    case 'A':
      return ValueKind::text;
    case 'B':
    case 'Y':
    case a::kPersonMark:
      return ValueKind::character;
    case 'I':
      return ValueKind::count;
    default:
      // Reached by the numeric actions of the general table, such as 12, and by unknown letters.
      return ValueKind::undefined;
  }
}

}  // namespace

// Settles the actions peculiar to the main-form tables first and leaves the rest to letterValue().
// 'P' gives an amount and 'F' a text from the cases here, '$' gives an amount through
// letterValue(), and 12 ends as undefined. The special letters and the type letters don't overlap,
// so neither group hides the other.
ValueKind mainFormActionValue(uint8_t act) {
  switch (act) {
    case a::kEmployer:
    case a::kIdentifier1:
    case a::kIdentifier2:
    case a::kIdentifier3:
      return ValueKind::text;
    case a::kSubtractBusiness:
    case a::kRunningWages:
    case a::kHomestead:
      return ValueKind::amount;
    default:
      return letterValue(act);
  }
}

// Derives the kind of value read from the kind of field written, so a new action is entered in
// generalActionWrites() and needs attention here only if the two kinds differ. Action 12 writes an
// amount and reads an amount; 'E', which belongs to the main-form tables, writes none and so gives
// undefined.
ValueKind generalActionValue(uint8_t act) {
  switch (generalActionWrites(act)) {
    case TargetKind::none:
      return ValueKind::undefined;
    case TargetKind::line:
      // A line takes both kinds of value: action 131 reads its amount, while 132 to 135 each read
      // a one-character mark.
      return act == a::kLineAmount ? ValueKind::amount : ValueKind::character;
    case TargetKind::amount:
      // 'I' is the exception among the actions that write an amount: the federal field holds a
      // count, which must be read as such before it can go into an amount field.
      return act == 'I' ? ValueKind::count : ValueKind::amount;
    case TargetKind::character:
      return ValueKind::character;
    case TargetKind::text:
    // The flag action, 21, reads a text although what it sets is a flag, so it shares the answer
    // for text.
    case TargetKind::flag:
      return ValueKind::text;
  }
  // The switch has no default, which lets a compiler warn when a TargetKind is added without a
  // case. This return covers a value outside the named ones, so that the function can't run off
  // its end.
  return ValueKind::undefined;
}

TargetKind generalActionWrites(uint8_t act) {
  // This test comes before the switch, so a numeric action given the code of one of these letters
  // would be taken for an amount and never reach its own case. The codes to avoid are 36, 37, 64,
  // 78 and 90; those in use are 7, 11 to 21, 128 and 131 to 135.
  if (isAmountLetter(act)) return TargetKind::amount;
  switch (act) {
    case 'A':
    // The numeric codes are not grouped by kind: 14 and 17 write texts, while 15 and 16 between
    // them write amounts. A test by range would misplace them, hence the separate cases.
    case a::kStateCode14:
    case a::kStateCode17:
      return TargetKind::text;
    case 'B':
    case 'Y':
    case a::kPersonMark:
    case a::kMark7:
    case a::kMark18:
    case a::kMark19:
    case a::kMark20:
      return TargetKind::character;
    case 'I':
    case a::kRoundedAmount11:
    case a::kRoundedAmount12:
    case a::kRoundedAmount13:
    case a::kRoundedAmount15:
    case a::kRoundedAmount16:
    case a::kRoundedAmount128:
      return TargetKind::amount;
    case a::kScheduleC:
      return TargetKind::flag;
    // The amount and the four marks all report the line as a whole; which part of it is meant must
    // be taken from the action itself.
    case a::kLineAmount:
    case a::kInterestMarkA:
    case a::kInterestMarkB:
    case a::kDividendMarkA:
    case a::kDividendMarkB:
      return TargetKind::line;
    default:
      // Also the answer for the letters that occur only in the main-form tables, such as 'E', 'M'
      // and 'P'. generalActionValue() turns it into undefined.
      return TargetKind::none;
  }
}

// Returns a reference to a constant fixed at compile time, so there is nothing to initialise first
// and nothing for the caller to release. The reference and the spans in it stay valid for the
// whole run.
const PrimeTables& primeTables() {
  return kTables;
}

}  // namespace nj93::import
