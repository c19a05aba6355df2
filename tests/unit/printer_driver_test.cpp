// The printer drivers: the shipped ones load for every printer model, and the compiler refuses the
// bytes a driver file cannot carry.
#include <gtest/gtest.h>

#include "njdc/driver.h"
#include "support/test_machine.h"

namespace nj93 {
namespace {

// The data is installed before the start-up because the start-up already loads the default driver;
// after that each printer type is loaded in turn.
TEST(PrinterDrivers, EveryModelFindsItsShippedDriver) {
  test::TestMachine m;
  m.installData();
  m.startUp();
  EXPECT_NE(m.s().messages.lastMessage, Message::printDriverNotFound)
      << "the start-up found the default driver";
  struct Case {
    char type;
    const char* underlineOn;
  };
  // Code C tells the two families of drivers apart: types '1' to '4' underline with ESC - 1, types
  // '5' and '6' with ESC & d 0 D.
  for (const Case& c : {Case{'1', "\x1b-1"}, Case{'2', "\x1b-1"}, Case{'3', "\x1b-1"}, Case{'4', "\x1b-1"},
                        Case{'5', "\x1b&d0D"}, Case{'6', "\x1b&d0D"}}) {
    m.s().options.printerType = PrinterType(c.type);
    // Cleared before each load, so that a message found afterwards can only come from this printer
    // type.
    m.s().messages.lastMessage.reset();
    print::loadPrinterDriver(m.s());
    EXPECT_EQ(m.s().messages.lastMessage, std::nullopt) << c.type;
    EXPECT_EQ(m.s().driver.controlCode('C'), c.underlineOn) << c.type;
    for (char code = 'A'; code <= 'O'; ++code)
      EXPECT_FALSE(m.s().driver.controlCode(code).empty()) << c.type << code;
  }
}

TEST(PrinterDrivers, TheCompilerRefusesWhatAFileCannotCarry) {
  struct Case {
    const char* source;
    const char* problem;
  };
  std::string complete;
  // Codes B to O are all valid and A is left out, so that each case can bring its own faulty line.
  for (char code = 'B'; code <= 'O'; ++code) complete += std::string(1, code) + " = 27 \"x\"\n";
  const Case cases[] = {
      {"A = 34\n", "byte 34"},  // the closing quote
      {"A = 26\n", "byte 26"},  // the end of a text file
      {"A = 0\n", "byte 0"},    // the end of a code
      {"A = 256\n", "byte 256"}, {"A = \"x\nA = \"y\"\n", "closing quote"},
      {"A =\n", "no bytes"},     {"Z = 1\n", "letter of a control code"},
  };
  for (const Case& c : cases) {
    datac::Diagnostics diag;
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(datac::compileDriver({"T.drv", std::string(c.source) + complete}, bytes, diag)) << c.source;
    // The text is searched rather than compared, since one source may have several problems: the Z
    // case, for instance, has no code A either.
    EXPECT_NE(diag.text().find(c.problem), std::string::npos) << diag.text();
  }
  datac::Diagnostics diag;
  std::vector<uint8_t> bytes;
  // The same source without a line for A is refused too, as every code must be present.
  EXPECT_FALSE(datac::compileDriver({"T.drv", complete}, bytes, diag));
  EXPECT_NE(diag.text().find("code A is missing"), std::string::npos);
  datac::Diagnostics clean;
  // A # within quotes is a byte of the code, while one outside them starts a comment.
  ASSERT_TRUE(datac::compileDriver({"T.drv", "A = 27 \"#@\" # reset\n" + complete}, bytes, clean));
  // The 8 bytes are the letter, the equals sign, the opening quote, ESC (27), # and @, the closing
  // quote and a carriage return.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "A=\"\x1b#@\"\r");
}

}  // namespace
}  // namespace nj93
