// Code page 437, the character set of the PC's text-mode video memory, and its Unicode equivalents: what
// a terminal shows for each character byte, and which byte a character typed on a UTF-8 terminal gives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace nj93::platform {

// The Unicode character the PC shows for a CP437 byte.  The control range 0x01-0x1F and 0x7F are the
// PC's glyphs (faces, card suits, triangles, arrows, the house); 0x00 and 0xFF show as blanks.
char32_t cp437ToUnicode(uint8_t ch);

// The CP437 byte of a typed Unicode character: ASCII 0x20-0x7E as itself, the characters of the upper
// half (accented letters, box drawing, Greek, symbols) as their byte.  Nothing for anything else; the
// control-range glyphs are not typed characters, so they give nothing either.
std::optional<uint8_t> unicodeToCp437(char32_t u);

// Appends the UTF-8 form of u.
void appendUtf8(std::string& out, char32_t u);

}  // namespace nj93::platform
