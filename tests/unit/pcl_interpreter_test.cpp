// The HP printers as they read a stream: the default page, the cursor moves and the overlay's push
// and pop, the faces of the driver's codes, the page format, and the commands they do not act on.
#include "platform/pcl_interpreter.h"

#include <gtest/gtest.h>

#include "platform/text_document.h"
#include "support/print_streams.h"
#include "support/temp_dir.h"

namespace nj93::platform {
namespace {

using test::esc;
using test::findGlyph;

std::string textOf(const std::string& bytes) {
  return renderText(interpretPcl(bytes));
}

TEST(PclPrinter, TextAndCursorMoves) {
  struct Case {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"AB\r\nCD\f", "AB\nCD\n"},
      {"AB\nCD", "AB\n  CD\n"},  // a line feed keeps the column
      {esc("^&a10CX"), "          X\n"},
      {esc("AB^&a+3CX"), "AB   X\n"},
      {esc("^&a2RX^&a0R^&a0CY"), "Y\n\nX\n"},
      {esc("^&a720HX"), "          X\n"},  // 720 decipoints: one inch
      {"A\tB", "A       B\n"},
      // The overlay: the cursor kept, the form's text printed, the cursor back for the values.
      {esc("^&f0S  Name ____\r\n  SSN  ____^&f1S^&a7CJOHN\r\n^&a7C123"), "  Name JOHN\n  SSN  123_\n"},
      {esc("^&f1SA"), "A\n"},  // a pop with nothing kept leaves the cursor
      // A form feed on an empty page brings out no sheet; a reset prints what the page holds.
      {"\f\fA\f\f", "A\n"},
      {esc("A^EB"), "A\n\fB\n"},
      // Line termination: CR taken as CR LF.
      {esc("^&k1GA\rB"), "A\nB\n"},
      // Transparent print data.
      {esc("^&p3X^AB"), "\u2190AB\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(textOf(c.bytes), c.text) << testing::PrintToString(c.bytes);
}

TEST(PclPrinter, TheDefaultPage) {
  const PrintedDocument d = interpretPcl("A\r\nB" + std::string(79, 'x') + "CD");
  ASSERT_EQ(d.pages.size(), 1u);
  const PrintedGlyph* a = findGlyph(d, U'A');
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->x, 18);         // the logical page's left edge
  EXPECT_FLOAT_EQ(a->baseline, 45);  // half an inch of top margin and three quarters of a line
  EXPECT_FLOAT_EQ(a->width, 7.2f);   // 10 characters per inch
  EXPECT_FLOAT_EQ(findGlyph(d, U'B')->baseline, 57);
  // Past the right edge of the page the text is clipped, not wrapped.
  EXPECT_EQ(findGlyph(d, U'C'), nullptr);
  EXPECT_EQ(findGlyph(d, U'D'), nullptr);
}

TEST(PclPrinter, TheDriversFaces) {
  struct Case {
    std::string codes;
    float width;
    uint8_t style;
    float lineSpacing;
  } cases[] = {
      {esc("^(s10H"), 7.2f, 0, 12},
      {esc("^(s12H"), 6.0f, 0, 12},
      {esc("^(s16.66H"), 72 / 16.66f, 0, 12},
      {esc("^(s3B"), 7.2f, glyph_style::kBold, 12},
      {esc("^(s3B^(s0B"), 7.2f, 0, 12},
      {esc("^&d0D"), 7.2f, glyph_style::kUnderline, 12},
      {esc("^&d0D^&d@"), 7.2f, 0, 12},
      {esc("^(s1S"), 7.2f, glyph_style::kItalic, 12},
      {esc("^&l8D"), 7.2f, 0, 9},
      {esc("^&l8D^&l6D"), 7.2f, 0, 12},
      {esc("^&l6C"), 7.2f, 0, 9},
      {esc("^&k10H"), 6.0f, 0, 12},
      {esc("^&k2S"), 72 / 16.66f, 0, 12},
      // Several commands of a group in one sequence.
      {esc("^(s0p12h0s3b3T"), 6.0f, glyph_style::kBold, 12},
      {esc("^(10U^(s3B^E"), 7.2f, 0, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.codes));
    const PrintedDocument d = interpretPcl(c.codes + "X\r\nY");
    EXPECT_EQ(d.unknownCodes, 0);
    test::expectFaceAndSpacing(d, c.width, c.style, c.lineSpacing);
  }
}

TEST(PclPrinter, ThePageFormat) {
  std::string lines;
  for (int n = 1; n <= 64; ++n) lines += "L" + std::to_string(n) + "\r\n";
  auto secondPageStarts = [](const PrintedDocument& d, const std::string& text) {
    if (d.pages.size() != 2) return false;
    std::string start;
    for (size_t k = 0; k < text.size() && k < d.pages[1].glyphs.size(); ++k)
      start += static_cast<char>(d.pages[1].glyphs[k].ch);
    return start == text;
  };
  // After a reset the text area holds 60 lines.
  EXPECT_TRUE(secondPageStarts(interpretPcl(esc("^E") + lines), "L61"));
  // The driver's page: 66 lines, no perforation skip: the lines go on to the sheet's end (63 of them
  // below the half-inch margin).
  const PrintedDocument d = interpretPcl(esc("^E^&l0O^&l66P^&l0L") + lines);
  EXPECT_TRUE(secondPageStarts(d, "L64"));
  EXPECT_EQ(d.unknownCodes, 0);
  // A top margin of 6 lines.
  EXPECT_FLOAT_EQ(findGlyph(interpretPcl(esc("^&l6EX")), U'X')->baseline, 72 + 9);
  // Paper source 0 ejects the page.
  EXPECT_EQ(interpretPcl(esc("A^&l0HB")).pages.size(), 2u);
}

TEST(PclPrinter, CommandsItDoesNotActOnAreSkippedAndCounted) {
  struct Case {
    std::string bytes;
    std::string text;
    int unknown;
  } cases[] = {
      {esc("A^*c100a50b0PB"), "AB\n", 3},
      {esc("A^*b3WxyzB"), "AB\n", 1},    // raster data passed over
      {esc("A^(s5WabcdeB"), "AB\n", 1},  // a font download
      {esc("A^(8UB"), "AB\n", 1},        // a symbol set not printed here
      {esc("A^&l1OB"), "AB\n", 1},       // landscape
      {esc("A^QB"), "AB\n", 1},
      {esc("A^%-12345XB"), "AB\n", 0},
      {"A\x01\x42", "AB\n", 1},
      {esc("A^&l"), "A\n", 1},
      {esc("A^"), "A\n", 1},
      {esc("A^&a5\x01\x42"), "AB\n", 1},  // a sequence broken off by a control character
      {esc("A^*b99999999W"), "A\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    const PrintedDocument d = interpretPcl(c.bytes);
    EXPECT_EQ(renderText(d), c.text);
    EXPECT_EQ(d.unknownCodes, c.unknown);
  }
}

TEST(PclPrinter, TheDriversCodesAreKnown) {
  // The codes A to N of the shipped driver (O, the form feed, ends the sheet instead), and the push and
  // pop of the cursor around a form's overlay.
  std::vector<std::string> codes =
      test::driverCodes(test::readHostFile(NJ93_SOURCE_DIR "/data/drivers/HP.drv").value_or(""));
  ASSERT_EQ(codes.size(), 15u);
  EXPECT_EQ(codes.back(), "\f");
  codes.pop_back();
  codes.push_back(esc("^&f0S"));
  codes.push_back(esc("^&f1S"));
  for (const std::string& code : codes) {
    const PrintedDocument d = interpretPcl(code + "X\r\n\f");
    EXPECT_EQ(d.unknownCodes, 0) << testing::PrintToString(code);
    EXPECT_EQ(renderText(d), "X\n") << testing::PrintToString(code);
  }
}

}  // namespace
}  // namespace nj93::platform
