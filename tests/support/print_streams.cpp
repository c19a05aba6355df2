#include "support/print_streams.h"

#include <gtest/gtest.h>

namespace nj93::test {

std::string esc(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c == '^') c = '\x1B';
  }
  return out;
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
  ASSERT_NE(x, nullptr);
  ASSERT_NE(y, nullptr);
  EXPECT_NEAR(x->width, width, 0.01);
  EXPECT_EQ(x->style, style);
  EXPECT_NEAR(y->baseline - x->baseline, lineSpacing, 0.01);
}

}  // namespace nj93::test
