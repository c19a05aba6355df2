// The pop-up calculator: an adding machine with one memory over the form being edited, working in
// cents within fixed limits.  It starts from the value of the field it is opened on.
#pragma once

#include "core/record.h"

namespace nj93::entry {

struct Context;

// The limits of every result (and of the memory): -$99,999.99 to $999,999.99.
inline constexpr Money kCalculatorLowest = -9999999;
inline constexpr Money kCalculatorHighest = 99999999;

// Opens the calculator on field fieldIndex of the current form.  True, with the result in cents
// (rounded by the whole-dollar option), when the user ends with F9; false after F10 or Esc.
bool runCalculator(Context& s, int fieldIndex, Money& result);

}  // namespace nj93::entry
