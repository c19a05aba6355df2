// Turning the text typed into a field into the field's value, by its type letter: amounts normalised to
// two decimals (asterisks when they do not fit), whole-dollar amounts, right-aligned numbers, texts.
#pragma once

#include <cstdint>
#include <string>

namespace nj93::forms {
struct FieldDefinition;
}

namespace nj93::entry {

// Moves the text so that its last non-blank character stands in the last place.
void rightAlign(char* buf, int width);
// Normalises an amount of type '$', '%', 'Z' or '@' in place (rounded to whole dollars for '$' and 'Z'
// when rounding is on).  False when it did not fit: the buffer is then all asterisks.
bool normaliseAmount(char* buf, int width, char letter, bool rounding);
// Normalises a whole-dollar amount (type 'X') in place; false (asterisks) when it did not fit.
bool normaliseWholeDollars(char* buf, int width);
// Reads a number from a text: digits, '-' anywhere for the sign, '.' for decimals; for the money types
// the result is in cents.
int64_t readNumber(const char* buf, int width, bool money);

// Converts the edit buffer (width characters) into field f's value, leaving the buffer in its converted
// form for the screen.
void storeBuffer(const forms::FieldDefinition& f, char* buf, bool rounding);

}  // namespace nj93::entry
