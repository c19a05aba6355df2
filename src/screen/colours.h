// The colour scheme of the screens derived from the ten colour numbers of the options (the colour
// screen of the setup edits them), and the numbers' defaults for the display kind.
#pragma once

#include <string_view>

namespace nj93::screen {

struct Context;

// Derives the attributes of the colour scheme from the ten colour numbers.
void deriveColours(Context& s);
// Sets the ten colour numbers to the defaults of the display kind (the colours in use stay).
void setDefaultColourNumbers(Context& s);
// The default colour numbers of the display kind and the scheme they stand for.
void setDefaultColours(Context& s);
// True when content is a whole colour line: ten two-digit numbers (blanks may follow).
bool wholeColourLine(std::string_view content);

}  // namespace nj93::screen
