// Code page 437 to Unicode and back.
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace nj93::platform {
namespace {

// Bytes below 0x20 map to the glyphs the PC draws, not to control characters; 0x00 shows as a
// blank.
TEST(Cp437, GlyphsThePcShows) {
  struct {
    uint8_t ch;
    char32_t u;
  } cases[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x07, U'\u2022'}, {0x10, U'\u25BA'}, {0x11, U'\u25C4'},
      {0x18, U'\u2191'}, {0x1A, U'\u2192'}, {0x1E, U'\u25B2'}, {0x1F, U'\u25BC'}, {'A', U'A'},
      {'~', U'~'},       {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0x82, U'\u00E9'}, {0x9C, U'\u00A3'},
      {0xB0, U'\u2591'}, {0xB1, U'\u2592'}, {0xB2, U'\u2593'}, {0xB3, U'\u2502'}, {0xBA, U'\u2551'},
      {0xBB, U'\u2557'}, {0xBC, U'\u255D'}, {0xC4, U'\u2500'}, {0xC8, U'\u255A'}, {0xC9, U'\u2554'},
      {0xCD, U'\u2550'}, {0xDA, U'\u250C'}, {0xDB, U'\u2588'}, {0xDF, U'\u2580'}, {0xE1, U'\u00DF'},
      {0xE3, U'\u03C0'}, {0xF1, U'\u00B1'}, {0xF8, U'\u00B0'}, {0xFB, U'\u221A'}, {0xFD, U'\u00B2'},
      {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
  };
  for (const auto& c : cases) EXPECT_EQ(cp437ToUnicode(c.ch), c.u) << "byte " << int(c.ch);
}

// Two bytes must not share a character here: 0xFF maps to the no-break space U+00A0, which keeps
// it apart from the plain blank 0x20.
TEST(Cp437, EveryPrintableByteComesBackFromItsCharacter) {
  for (int ch = 0x20; ch < 0x100; ++ch) {
    // 0x7F has a glyph but no way back, as the next test checks.
    if (ch == 0x7F) continue;
    auto back = unicodeToCp437(cp437ToUnicode(static_cast<uint8_t>(ch)));
    // Stops the test before an empty optional is dereferenced.
    ASSERT_TRUE(back.has_value()) << "byte " << ch;
    EXPECT_EQ(*back, ch);
  }
}

// The way back covers fewer characters than the way out: glyphs of control bytes, and control
// characters themselves, give no value.
TEST(Cp437, ControlGlyphsAndForeignCharactersAreNotTyped) {
  EXPECT_FALSE(unicodeToCp437(U'\u263A').has_value());  // the glyph of 0x01
  EXPECT_FALSE(unicodeToCp437(U'\u2302').has_value());  // the glyph of 0x7F
  EXPECT_FALSE(unicodeToCp437(U'\u20AC').has_value());  // euro sign
  EXPECT_FALSE(unicodeToCp437(U'\x07').has_value());
  EXPECT_FALSE(unicodeToCp437(U'\u00F8').has_value());  // o with stroke is in other code pages only
}

// One case for each encoded length, from one byte to four.
TEST(Cp437, Utf8Encoding) {
  struct {
    char32_t u;
    const char* bytes;
  } cases[] = {
      {U'A', "A"},
      {U'\u00E9', "\xc3\xa9"},
      {U'\u2550', "\xe2\x95\x90"},
      {U'\U0001F600', "\xf0\x9f\x98\x80"},
  };
  for (const auto& c : cases) {
    std::string out;
    appendUtf8(out, c.u);
    EXPECT_EQ(out, c.bytes);
  }
}

}  // namespace
}  // namespace nj93::platform
