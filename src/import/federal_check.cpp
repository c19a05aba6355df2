/*
 * Decides whether a parsed federal file can be imported, without changing anything. The records
 * are walked once with the current form number carried along, and each field value is held against
 * both rule tables; the first verdict other than sound ends the walk. A value that no rule matches
 * passes.
 */
#include "import/federal_check.h"

#include "forms/definitions.h"

namespace nj93::import {

namespace {

using Result = FederalCheck::Result;

// The value is of the kind of field an action reads, and holds what it reads (a text may be of any
// length).
bool fits(ValueKind kind, const FederalValue& v) {
  // The high four bits of kind play no part in the check.
  const uint8_t type = v.kind & 0x0F;
  switch (kind) {
    case ValueKind::text:
      return type == forms::kTypeA;
    case ValueKind::character:
      // The sizes are minimums: a count with one value byte is refused, one with three passes.
      return (type == forms::kTypeB || type == forms::kTypeY) && v.holds(1);
    case ValueKind::count:
      return type == forms::kTypeI && v.holds(2);
    case ValueKind::amount:
      return type >= forms::kTypeN && type <= forms::kTypeX && v.holds(4);
    case ValueKind::undefined:
      // Passed here so that checkValue can go on to name the undefined action instead of refusing
      // the file.
      return true;
  }
  return true;
}

FederalCheck checkValue(int form, const FederalValue& v, std::span<const PrimeRule> mainRules,
                        std::span<const PrimeRule> generalRules) {
  for (const PrimeRule& r : mainRules) {
    if (ruleMatches(r, form, v) && !fits(mainFormActionValue(r.action), v)) return {Result::refused};
  }
  for (const PrimeRule& r : generalRules) {
    if (ruleMatches(r, form, v) && !fits(generalActionValue(r.action), v)) return {Result::refused};
  }
  // The kinds were checked against both tables first, so a value that is of the wrong kind for one
  // rule and meets an undefined action in another is refused.
  for (const PrimeRule& r : mainRules) {
    if (ruleMatches(r, form, v) && mainFormActionValue(r.action) == ValueKind::undefined)
      return {Result::undefinedMain, r.action};
  }
  for (const PrimeRule& r : generalRules) {
    if (ruleMatches(r, form, v) && generalActionWrites(r.action) == TargetKind::none)
      return {Result::undefinedGeneral, r.action};
  }
  return {};
}

}  // namespace

FederalCheck checkFederalFile(const FederalFile& file, std::span<const PrimeRule> mainRules,
                              std::span<const PrimeRule> generalRules) {
  int form = 0;
  bool anyForm = false;
  for (const FederalRecord& r : file.records) {
    if (r.type == FederalRecord::Type::formStart) {
      form = r.form;
      anyForm = true;
    } else if (r.type == FederalRecord::Type::field) {
      const FederalCheck value = checkValue(form, r.value, mainRules, generalRules);
      if (value.result != Result::sound) return value;
    }
  }
  // Tested last because damage concerns only the bytes after the kept records, whose own verdicts
  // come first.
  if (file.damaged || !anyForm) return {Result::refused};
  return {};
}

}  // namespace nj93::import
