// The dot-matrix printers as they read a stream: where the characters fall on the sheet, the faces the
// driver codes select, the paper's movement, the character tables, and the codes they do not know.
#include "platform/escp_interpreter.h"

#include <gtest/gtest.h>

#include "platform/text_document.h"
#include "support/print_streams.h"
#include "support/temp_dir.h"

namespace nj93::platform {
namespace {

using M = PrinterModel;
using test::esc;
using test::findGlyph;

std::string textOf(M model, const std::string& bytes) {
  return renderText(interpretEscp(model, bytes));
}

TEST(EscpPrinter, TextLinesAndSheets) {
  struct Case {
    M model;
    std::string bytes;
    std::string text;
  } cases[] = {
      {M::Epson9, "AB\r\nCD\r\n\f", "AB\nCD\n"},
      {M::Epson9, "AB\r\n\r\n  CD", "AB\n\n  CD\n"},
      {M::Epson9, "one\fTWO\f", "one\n\fTWO\n"},
      // A carriage return prints over the line again; the blanks pass over what is there.
      {M::Epson24, "AB   \r   CD", "AB CD\n"},
      // A line feed alone goes back to the margin on an Epson, not on an IBM.
      {M::Epson9, "AB\nCD", "AB\nCD\n"},
      {M::Ibm9, "AB\nCD", "AB\n  CD\n"},
      {M::Ibm24, "A\tB", "A       B\n"},
      {M::Epson9, "ABC\bX", "ABX\n"},
      // Nothing printed: no sheet.
      {M::Epson9, "", ""},
      {M::Ibm9, "\r\n\r\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(textOf(c.model, c.bytes), c.text) << c.bytes;
}

TEST(EscpPrinter, TheSheetsGeometry) {
  const PrintedDocument d = interpretEscp(M::Epson9, "A\r\nB" + std::string(79, 'x') + "C");
  ASSERT_EQ(d.pages.size(), 1u);
  const PrintedGlyph* a = findGlyph(d, U'A');
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->x, 18);  // a quarter inch in
  EXPECT_FLOAT_EQ(a->baseline, 9);
  EXPECT_FLOAT_EQ(a->width, 7.2f);  // 10 characters per inch
  const PrintedGlyph* b = findGlyph(d, U'B');
  ASSERT_NE(b, nullptr);
  EXPECT_FLOAT_EQ(b->baseline, 21);  // 6 lines per inch
  EXPECT_EQ(b->row, 1);
  // The 81st character of a line no longer fits: it begins the next line.
  const PrintedGlyph* c = findGlyph(d, U'C');
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->row, 2);
  EXPECT_EQ(c->column, 0);
}

TEST(EscpPrinter, TheDriversFacesAndSpacing) {
  struct Case {
    M model;
    std::string codes;
    float width;
    uint8_t style;
    float lineSpacing;
  } cases[] = {
      {M::Epson9, esc("^P"), 7.2f, 0, 12},
      {M::Epson9, esc("^M"), 6.0f, 0, 12},
      {M::Epson24, "\x0F", 4.2f, 0, 12},
      {M::Epson9, "\x0F\x12", 7.2f, 0, 12},
      {M::Epson9, esc("^M\x0F"), 3.6f, 0, 12},
      {M::Epson9, esc("^E"), 7.2f, glyph_style::kBold, 12},
      {M::Epson9, esc("^E^F"), 7.2f, 0, 12},
      {M::Epson9, esc("^-1"), 7.2f, glyph_style::kUnderline, 12},
      {M::Epson9, esc("^-1^-0"), 7.2f, 0, 12},
      {M::Epson9, esc("^4"), 7.2f, glyph_style::kItalic, 12},
      {M::Epson9, esc("^W1"), 14.4f, 0, 12},
      {M::Epson9, esc("^!\x89"), 6.0f, glyph_style::kBold | glyph_style::kUnderline, 12},
      {M::Epson9, esc("^0"), 7.2f, 0, 9},
      {M::Epson9, esc("^0^2"), 7.2f, 0, 12},
      {M::Epson9, esc("^3\x24"), 7.2f, 0, 12},   // 36/216 inch
      {M::Epson24, esc("^3\x1E"), 7.2f, 0, 12},  // 30/180 inch
      {M::Epson24, esc("^A\x0A"), 7.2f, 0, 12},  // 10/60 inch
      {M::Epson9, esc("^@^E^@"), 7.2f, 0, 12},   // the reset
      {M::Ibm9, esc("^:"), 6.0f, 0, 12},
      {M::Ibm9, "\x0F\x12", 7.2f, 0, 12},
      {M::Ibm9, esc("^:\x12"), 7.2f, 0, 12},  // DC2 is 10 characters per inch on the Proprinter
      {M::Ibm24, esc("^A\x08^2"), 7.2f, 0, 8},
      {M::Ibm24, esc("^A\x08"), 7.2f, 0, 12},  // stored, not yet in force
      {M::Ibm9, esc("\x12^F^-0^I\x02"), 7.2f, 0, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.codes));
    test::expectFaceAndSpacing(interpretEscp(c.model, c.codes + "X\r\nY"), c.width, c.style, c.lineSpacing);
  }
}

TEST(EscpPrinter, UnderlinedBlanksAreUnderlined) {
  const PrintedDocument d = interpretEscp(M::Epson9, esc("A^-1 B ^-0 C"));
  ASSERT_EQ(d.pages.size(), 1u);
  int underlined = 0;
  for (const PrintedGlyph& g : d.pages[0].glyphs) underlined += (g.style & glyph_style::kUnderline) != 0;
  EXPECT_EQ(underlined, 3);  // the blank before B, B and the blank after it
  EXPECT_EQ(renderText(d), "A B  C\n");
}

TEST(EscpPrinter, ThePageLengthAndFormFeeds) {
  std::string lines;
  for (int n = 1; n <= 67; ++n) lines += "L" + std::to_string(n) + "\r\n";
  auto secondPageStarts = [](const PrintedDocument& d, const std::string& text) {
    std::string start;
    for (size_t k = 0; k < text.size() && k < d.pages[1].glyphs.size(); ++k)
      start += static_cast<char>(d.pages[1].glyphs[k].ch);
    return start == text;
  };
  // 66 lines of 6 per inch fill the sheet; the 67th begins the next.
  PrintedDocument d = interpretEscp(M::Epson9, esc("^CB") + lines);
  ASSERT_EQ(d.pages.size(), 2u);
  EXPECT_TRUE(secondPageStarts(d, "L67"));
  // A page of 33 lines: the paper is ended after 33.
  d = interpretEscp(M::Epson9, esc("^C!") + lines);
  ASSERT_EQ(d.pages.size(), 3u);
  EXPECT_TRUE(secondPageStarts(d, "L34"));
  // Page length in inches: 5, 30 lines to a page.
  d = interpretEscp(M::Epson9, esc(std::string("^C\0\x05", 4)) + lines);
  ASSERT_EQ(d.pages.size(), 3u);
  EXPECT_TRUE(secondPageStarts(d, "L31"));
  // A form feed on an empty sheet still brings a sheet out of a dot-matrix printer.
  d = interpretEscp(M::Epson9, "A\f\fB");
  ASSERT_EQ(d.pages.size(), 3u);
  EXPECT_TRUE(d.pages[1].glyphs.empty());
}

TEST(EscpPrinter, TheCharacterTables) {
  // The Epsons start with italics in the upper half; ESC t 1 selects the PC's graphic characters.
  PrintedDocument d = interpretEscp(M::Epson9, esc("\xC4\xCD^t\x01\xC4\xCD^@\xC4"));
  EXPECT_EQ(renderText(d), "DM\u2500\u2550D\n");
  ASSERT_EQ(d.pages[0].glyphs.size(), 5u);
  EXPECT_EQ(d.pages[0].glyphs[0].style, glyph_style::kItalic);
  EXPECT_EQ(d.pages[0].glyphs[2].style, 0);
  EXPECT_EQ(d.pages[0].glyphs[4].style, glyph_style::kItalic);  // the reset brings the italics back
  EXPECT_EQ(textOf(M::Epson24, esc("^t1\xB3\xDA\xFB")), "\u2502\u250C\u221A\n");
  // The IBM models print the PC's characters as they are.
  EXPECT_EQ(textOf(M::Ibm9, "\xC4\xCD\xC9\xBB"), "\u2500\u2550\u2554\u2557\n");
  // In the Epson's italic table 0x80-0x9F are control codes: 0x8D is a carriage return.
  EXPECT_EQ(textOf(M::Epson9, "AB\x8D\x43"), "CB\n");
}

TEST(EscpPrinter, CodesItDoesNotKnowAreSkippedAndCounted) {
  struct Case {
    M model;
    std::string bytes;
    std::string text;
    int unknown;
  } cases[] = {
      // The laser overlay's cursor push and pop, and PCL codes, pass whole.
      {M::Epson9, esc("^&f0SA^&f1SB"), "AB\n", 2},
      {M::Ibm24, esc("^&f0SA^&f1SB"), "AB\n", 2},
      {M::Epson24, esc("^(s10HA^&l66PB"), "AB\n", 2},
      {M::Epson9, esc("^EA^&d@B"), "AB\n", 1},
      // A bit image's data is passed over.
      {M::Epson9, esc(std::string("A^K\x03\x00xyzB", 9)), "AB\n", 1},
      {M::Epson24, esc(std::string("A^*\x27\x02\x00\x61\x62\x63\x64\x65\x66\x42", 13)), "AB\n", 1},
      {M::Ibm9, esc(std::string("A^L\x02\x00xyB", 8)), "AB\n", 1},
      // User-defined characters and ESC/P2 extended commands.
      {M::Epson9, esc(std::string("A^&\x00\x41\x41\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x61\x62\x42", 19)),
       "AB\n", 1},
      {M::Epson24, esc(std::string("A^(C\x02\x00\x40\x02\x42", 9)), "AB\n", 1},
      // A code the IBM model does not have, and an unused control character.
      {M::Ibm9, esc("A^@B\x01\x43"), "ABC\n", 2},
      {M::Epson9, esc("A^~B"), "AB\n", 1},
      // Codes cut short by the end of the stream.
      {M::Epson9, esc("A^"), "A\n", 1},
      {M::Epson9, esc("A^-"), "A\n", 0},
      {M::Epson9, esc("A^K\xFF\xFF"), "A\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    const PrintedDocument d = interpretEscp(c.model, c.bytes);
    EXPECT_EQ(renderText(d), c.text);
    EXPECT_EQ(d.unknownCodes, c.unknown);
  }
}

TEST(EscpPrinter, EveryDriversCodesAreKnown) {
  // The control codes A to N of each shipped driver, each sent once before a character (O, the form
  // feed, ends the sheet instead).
  const std::pair<M, std::string> drivers[] = {
      {M::Epson9, "EPSON9"}, {M::Epson24, "EPSON24"}, {M::Ibm9, "IBM9"}, {M::Ibm24, "IBM24"}};
  for (const auto& [model, name] : drivers) {
    SCOPED_TRACE(name);
    std::vector<std::string> codes =
        test::driverCodes(test::readHostFile(NJ93_SOURCE_DIR "/data/drivers/" + name + ".drv").value_or(""));
    ASSERT_EQ(codes.size(), 15u);
    EXPECT_EQ(codes.back(), "\f");
    codes.pop_back();
    for (const std::string& code : codes) {
      const PrintedDocument d = interpretEscp(model, code + "X\r\n\f");
      EXPECT_EQ(d.unknownCodes, 0) << testing::PrintToString(code);
      EXPECT_EQ(renderText(d), "X\n") << testing::PrintToString(code);
    }
  }
}

}  // namespace
}  // namespace nj93::platform
