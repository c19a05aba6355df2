// Names of the code-page-437 characters that the screen sources write by name: box drawing, the
// tick, blocks, shades, arrows.  The data compiler reads them, the dumper writes them, and shows the
// characters with the program's own table (platform/cp437.h).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace nj93::datac {

struct CharName {
  const char* name;
  uint8_t code;
};

std::span<const CharName> cp437Names();
// The code of a name, or -1.
int cp437Code(std::string_view name);
// The name of a code, or nullptr when it has none.
const char* cp437Name(uint8_t code);
// The character's glyph as UTF-8, as the program's terminal shows it (the control codes as their
// screen glyphs).
const char* cp437Utf8(uint8_t code);

}  // namespace nj93::datac
