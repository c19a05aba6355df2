// The check of a whole federal return against the import tables, before anything of it is imported:
// the file must be sound, hold a federal form, and give each value that a rule reads in the kind of
// field the rule's action reads (a text for a text, one character for a character, a 16-bit count for a
// count, a 32-bit amount for an amount).  Another program's file (a New Jersey return renamed .R93)
// fails on its first value that the federal forms do not have.  Pure: no return, no disk.
#pragma once

#include <cstdint>
#include <span>

#include "import/federal_file.h"
#include "import/prime_tables.h"

namespace nj93::import {

struct FederalCheck {
  enum class Result : uint8_t {
    sound,
    refused,           // damaged, without a federal form, or a value of the wrong kind
    undefinedMain,     // a value met a main-form rule whose action the tables do not define
    undefinedGeneral,  // the same for a rule of the general table
  };
  Result result = Result::sound;
  uint8_t action = 0;  // the undefined action
};

// The records in file order, as the import reads them: the first value of the wrong kind refuses the
// file, the first one that meets an undefined action (after the kinds of every rule it meets are
// checked) names that action; a damage after the records, or a file without a federal form, refuses
// it when neither came before.
FederalCheck checkFederalFile(const FederalFile& file, std::span<const PrimeRule> mainRules,
                              std::span<const PrimeRule> generalRules);

// The rule matches a field record of a copy of federal form form.
inline bool ruleMatches(const PrimeRule& r, int form, const FederalValue& v) {
  return r.federalForm == form && r.federalField == v.field;
}

}  // namespace nj93::import
