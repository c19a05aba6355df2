// The colour scheme of the screens derived from the ten colour numbers of the options (the colour
// screen of the setup edits them), and the numbers' defaults for the display kind.
#pragma once

namespace nj93::screen {

struct Context;

// Derives the attributes of the colour scheme from the ten colour numbers.
void deriveColours(Context& s);
// Sets the ten colour numbers to the defaults of the display kind (the colours in use stay).
void setDefaultColourNumbers(Context& s);

}  // namespace nj93::screen
