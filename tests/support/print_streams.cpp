/*
 * Helpers for checking printer output: control strings in a readable form, printer codes taken
 * from a driver's source text, and glyphs looked up on printed pages.
 */
#include "support/print_streams.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

namespace nj93::test {

std::string esc(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c == '^') c = '\x1B';
  }
  return out;
}

std::vector<std::string> driverCodes(const std::string& source) {
  std::vector<std::string> codes;
  std::istringstream lines(source);
  for (std::string line; std::getline(lines, line);) {
    // A code line has a letter from A to O, any one character, then "=" and at least one character
    // more; other lines are skipped.
    if (line.size() < 4 || line[0] < 'A' || line[0] > 'O' || line[2] != '=') continue;
    std::string code;
    // Quoted text is taken as it stands, a decimal number becomes one byte and anything else
    // separates: A =27,"E" gives the byte 27 followed by E.
    for (size_t i = 3; i < line.size();) {
      if (line[i] == '"') {
        size_t end = line.find('"', i + 1);
        code += line.substr(i + 1, end - i - 1);
        i = end + 1;
      } else if (std::isdigit(static_cast<unsigned char>(line[i]))) {
        size_t end = i;
        while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
        code += static_cast<char>(std::stoi(line.substr(i, end - i)));
        i = end;
      } else {
        ++i;
      }
    }
    codes.push_back(code);
  }
  return codes;
}

const platform::PrintedGlyph* findGlyph(const platform::PrintedDocument& d, char32_t ch, size_t page) {
  if (page >= d.pages.size()) return nullptr;
  for (const platform::PrintedGlyph& g : d.pages[page].glyphs) {
    if (g.ch == ch) return &g;
  }
  return nullptr;
}

void expectFaceAndSpacing(const platform::PrintedDocument& d, float width, uint8_t style, float lineSpacing) {
  const platform::PrintedGlyph* x = findGlyph(d, U'X');
  const platform::PrintedGlyph* y = findGlyph(d, U'Y');
  // A missing glyph ends this function before it is dereferenced, though the calling test goes on.
  ASSERT_NE(x, nullptr);
  ASSERT_NE(y, nullptr);
  EXPECT_NEAR(x->width, width, 0.01);
  EXPECT_EQ(x->style, style);
  // Baselines grow down the page, so the Y must be printed one line below the X.
  EXPECT_NEAR(y->baseline - x->baseline, lineSpacing, 0.01);
}

}  // namespace nj93::test
