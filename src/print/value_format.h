// Field values as they are printed: by the field's type letter, amounts with thousands commas, the
// zero of a 'Z' amount, whole dollars with their one comma.
#pragma once

#include <string>
#include <string_view>

namespace nj93::forms {
struct FieldDefinition;
}

namespace nj93::print {

struct Context;

// The printed text of a field's value.  roundToWholeDollars: the option, which changes the printed zero
// of a 'Z' amount.
std::string formatValueForPrint(const forms::FieldDefinition& field, bool roundToWholeDollars);
// The printed text of field i of the current form (empty when the form has no such field).
std::string formatFieldForPrint(Context& s, int i);
// A right-aligned amount with commas between its thousands: it keeps its right edge and grows to the
// left by one character, the commas taking the places of the blanks before it (by more only when the
// commas need more places than it has blanks).
std::string insertThousandsCommas(std::string_view text);

}  // namespace nj93::print
