// Helpers of the virtual printer's tests: printer streams written with '^' for ESC, and the glyphs of
// the sheets a stream gave.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/printed_page.h"

namespace nj93::test {

// The bytes of s with every '^' an ESC: "^(s10H" is ESC ( s 1 0 H.
std::string esc(std::string_view s);

// The control codes A to O of a printer driver's source (data/drivers/NAME.drv, a line "C = 27 "-" "1"
// for each), as the bytes they send, in the order of the source.
std::vector<std::string> driverCodes(const std::string& source);

// The first glyph of a character on a page, or nothing.
const platform::PrintedGlyph* findGlyph(const platform::PrintedDocument& d, char32_t ch, size_t page = 0);

// Checks the X and the Y of a stream that ends "X\r\nY": the cell width and face of X, and how far
// below it Y stands.
void expectFaceAndSpacing(const platform::PrintedDocument& d, float width, uint8_t style, float lineSpacing);

}  // namespace nj93::test
