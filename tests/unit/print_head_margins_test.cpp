// The margins of the printer languages: where a carriage return brings the head, where a line ends,
// which margins are refused (a left one not left of the right one, a right one not right of the left
// one), the right one held to the printable line, and the codes that put both back.
#include <string>

#include <gtest/gtest.h>

#include "platform/escp_interpreter.h"
#include "platform/pcl_interpreter.h"
#include "platform/text_document.h"
#include "support/print_streams.h"

namespace nj93::platform {
namespace {

using M = PrinterModel;
using namespace std::string_literals;  // codes with a zero byte
using test::esc;
using test::findGlyph;

constexpr float kColumn = 7.2f;   // 10 characters per inch
constexpr float kLineStart = 18;  // a quarter inch in

PrintedDocument interpret(M model, const std::string& bytes) {
  return speaksPcl(model) ? interpretPcl(bytes) : interpretEscp(model, bytes);
}

TEST(PrintHeadMargins, MarginsAsEachLanguageSetsThem) {
  const std::string x10(10, 'x'), x80(80, 'x');
  struct Case {
    M model;
    std::string bytes;
    std::string text;
    int column;  // of the sheet, where the A stands
  } cases[] = {
      // ESC/P: ESC l n and ESC Q n, in columns from the start of the line.
      {M::Epson9, esc("^l\x05\rA"), "A\n", 5},
      {M::Epson9, esc("^Q\x0A") + x10 + "A", x10 + "\nA\n", 0},
      {M::Epson24, esc("^Q\x64") + x80 + "A", x80 + "\nA\n", 0},  // held to the 80 columns
      {M::Epson9, esc("^Q\x0A^l\x0A\rA"), "A\n", 0},              // not left of the right one
      // not right of the left one
      {M::Epson9, esc("^l\x05^Q\x05\r") + std::string(75, 'x') + "A", std::string(75, 'x') + "\nA\n", 5},
      {M::Epson9, esc("^l\x05^Q\x0A^@\rA"), "A\n", 0},  // ESC @ puts both back
      // The IBM models: ESC X left right, the left one counted from 1, 0 leaving a margin as it is.
      {M::Ibm9, esc("^X\x06\x0B\r") + "xxxxxxA", "xxxxxx\nA\n", 5},
      {M::Ibm24, esc("^X\x06\x00\rA"s), "A\n", 5},
      {M::Ibm9, esc("^X\x00\x0A"s) + x10 + "A", x10 + "\nA\n", 0},
      {M::Ibm9, esc("^X\x06\x05\rA"), "A\n", 5},  // the right one refused
      // PCL: ESC & a # L and ESC & a # M (the last column printed); ESC 9 and ESC E put both back.
      {M::HpLaserJet, esc("^&a5L\rA"), "A\n", 5},
      {M::HpLaserJet, esc("^&a9M^&s0C") + x10 + "A", x10 + "\nA\n", 0},
      {M::HpLaserJet, esc("^&a9M") + x10 + "A", x10 + "\n", -1},          // clipped without wrap
      {M::HpDeskJet, esc("^&a200M^&s0C") + x80 + "A", x80 + "\nA\n", 0},  // held to the 80 columns
      {M::HpLaserJet, esc("^&a9M^&a10L\rA"), "A\n", 0},                   // not left of the right one
      {M::HpLaserJet, esc("^&a5L^&a4M\rA"), "A\n", 5},                    // not right of the left one
      {M::HpLaserJet, esc("^&a5L^9\rA"), "A\n", 0},
      {M::HpLaserJet, esc("^&a5L^&a9M^E") + x10 + "A", x10 + "A\n", 10},
  };
  for (const Case& c : cases) {
    const PrintedDocument d = interpret(c.model, c.bytes);
    EXPECT_EQ(renderText(d), c.text) << testing::PrintToString(c.bytes);
    const PrintedGlyph* a = findGlyph(d, U'A');
    if (c.column < 0) {
      EXPECT_EQ(a, nullptr) << testing::PrintToString(c.bytes);
    } else if (a != nullptr) {
      EXPECT_FLOAT_EQ(a->x, kLineStart + float(c.column) * kColumn) << testing::PrintToString(c.bytes);
    } else {
      ADD_FAILURE() << "no A: " << testing::PrintToString(c.bytes);
    }
  }
}

}  // namespace
}  // namespace nj93::platform
