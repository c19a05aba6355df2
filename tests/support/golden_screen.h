// Screens as the golden files of tests/golden hold them: the 80 x 25 cells of video memory (each
// code-page-437 character written as one Unicode character, each attribute as one letter of a legend)
// and the BIOS cursor.  A screen is written as text and read back cell for cell, so that a test can
// compare the screen a run ends on with the one recorded, and other tests can use the recorded
// screens as sample screens of the program.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace nj93::test {

struct GoldenScreen {
  std::string name;
  std::array<platform::Cell, platform::kScreenCells> cells{};
  int cursorRow = 0;  // counted from 0, as the console holds it
  int cursorCol = 0;
  bool cursorVisible = false;

  const platform::Cell& at(int row, int col) const {
    return cells[size_t(row * platform::kScreenCols + col)];
  }
  bool operator==(const GoldenScreen&) const = default;
};

// What the console shows now, under a name.
GoldenScreen captureScreen(const platform::Console& console, std::string name);

// The character a code-page-437 byte is written as: the character the PC shows for it, except that
// 0x00 is written as U+2400 (a symbol for null) and 0xFF as U+2423 (an open box), so that no two bytes
// look alike and none is written as a blank other than the blank 0x20.
char32_t goldenGlyph(uint8_t ch);
// The byte of a character written so; nothing for a character no byte is written as.
std::optional<uint8_t> byteOfGoldenGlyph(char32_t glyph);

// Decodes UTF-8 into out; false on a malformed sequence.
bool decodeUtf8(std::string_view s, std::vector<char32_t>& out);

// The screens as the text of a golden file, in order.
std::string formatGoldenScreens(const std::vector<GoldenScreen>& screens);
// Reads the screens of a golden file back; nothing, and the reason in error, when the text is not one.
std::optional<std::vector<GoldenScreen>> parseGoldenScreens(std::string_view text, std::string& error);

// The differences between a recorded screen and the one shown, one line or a few per row that differs
// (its text, and its attributes column by column), then the cursor; empty when they are the same.
std::string describeDifferences(const GoldenScreen& expected, const GoldenScreen& actual);

// The differences between the screens of a golden file and those of a run: the names in order, then
// each screen; empty when they are the same.
std::string describeDifferences(const std::vector<GoldenScreen>& expected,
                                const std::vector<GoldenScreen>& actual);

// The readable name of a PC attribute: "yellow on blue", "white on red, blinking".
std::string attributeName(uint8_t attr);

}  // namespace nj93::test
