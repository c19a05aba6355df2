// What the shipped layouts and drivers send for the answers and the printer's state: the Elections
// Fund boxes of both main forms (the spouse's only on a joint return, "No" for a question left
// unanswered), the printer defaults that the graphic layout sends before its first page (ahead of the
// user's initialisation string), and the Epson's reset choosing the PC's character table.
#include <gtest/gtest.h>

#include "core/text.h"
#include "forms/main_record.h"
#include "platform/text_document.h"
#include "platform/virtual_printer.h"
#include "print/layout_interpreter.h"
#include "print/print_output.h"
#include "print/printer_driver.h"
#include "print/printer_setup.h"
#include "support/print_machine.h"

namespace nj93 {
namespace {

namespace mf = forms::mf;

std::string printMainForm(test::PrintMachine& pm, char mode) {
  pm.printToFile(mode, '1');
  print::parseInitString(pm.s());
  print::openPrintOutput(pm.s());
  EXPECT_NE(print::printFormInstance(pm.s(), 0), 27);
  print::closePrintOutput(pm.s());
  return pm.printFile();
}

// The line of the Elections Fund answers as the Epson prints it.
std::string electionsLine(const std::string& stream) {
  const std::string text = platform::renderText(interpretPrintStream(platform::PrinterModel::Epson9, stream));
  const size_t at = text.find("Yourself:");
  return at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at);
}

TEST(ShippedPrintCodes, TheElectionsFundAnswers) {
  struct Case {
    char filingStatus, yours, spouses;
    const char* line;
  } cases[] = {
      {'2', 'X', 'X', "Yourself:  Yes [X]  No [ ]        Spouse:  Yes [X]  No [ ]"},
      {'2', ' ', ' ', "Yourself:  Yes [ ]  No [X]        Spouse:  Yes [ ]  No [X]"},
      // A single filer has no spouse to answer, whatever the spouse's box holds.
      {'1', 'X', 'X', "Yourself:  Yes [X]  No [ ]        Spouse:  Yes [ ]  No [ ]"},
      {'1', ' ', ' ', "Yourself:  Yes [ ]  No [X]        Spouse:  Yes [ ]  No [ ]"},
      {'3', 'X', ' ', "Yourself:  Yes [X]  No [ ]        Spouse:  Yes [ ]  No [ ]"},
  };
  for (int mainForm : {1, 2}) {
    for (const Case& c : cases) {
      test::PrintMachine pm(mainForm);
      RecordView m = pm.main();
      m.set(mf::filingStatus, c.filingStatus);
      m.set(mf::electionsFund, c.yours);
      m.set(mf::spouseElectionsFund, c.spouses);
      // The "No" boxes of the screens are not what prints: the answers are.
      m.set(mf::electionsFundNo, 'X');
      m.set(mf::spouseElectionsFundNo, 'X');
      for (char mode : {'1', '4'}) {
        SCOPED_TRACE(testing::Message()
                     << "form " << mainForm << " status " << c.filingStatus << " mode " << mode);
        EXPECT_EQ(electionsLine(printMainForm(pm, mode)), c.line);
      }
    }
  }
}

TEST(ShippedPrintCodes, GraphicModeFirstBringsThePrinterToItsDefaults) {
  for (char printer : {'1', '2', '3', '4', '5'}) {
    SCOPED_TRACE(printer);
    test::PrintMachine pm;
    Session& s = pm.s();
    s.options.printerType = PrinterType(printer);
    print::loadPrinterDriver(s);
    copyCText(s.options.printerInitString, sizeof s.options.printerInitString, "\\27 M");
    const print::PrinterDriver& d = s.driver;
    // Each default is a code of the driver: a driver that gave none would check nothing.
    for (char code : {'A', 'M', 'D', 'F', 'J', 'K'}) ASSERT_FALSE(d.controlCode(code).empty()) << code;
    const std::string defaults = std::string(d.controlCode('A')) + std::string(d.controlCode('M')) +
                                 std::string(d.controlCode('D')) + std::string(d.controlCode('F')) +
                                 std::string(d.controlCode('J')) + std::string(d.controlCode('K'));
    const std::string graphic = printMainForm(pm, '4');
    // The defaults, then the initialisation string of the first page.
    EXPECT_EQ(graphic.substr(0, defaults.size() + 3), defaults + "\x1BM\r")
        << testing::PrintToString(graphic.substr(0, 60));
    // Draft prints without them (on the HP printers the page start resets the printer by itself).
    const std::string draft = printMainForm(pm, '1');
    if (printer < '5') {
      EXPECT_EQ(draft.substr(0, 3), "\x1BM\r") << testing::PrintToString(draft.substr(0, 60));
    }
  }
}

TEST(ShippedPrintCodes, TheEpsonsResetChoosesThePcCharacterTable) {
  for (char printer : {'1', '2'}) {
    test::PrintMachine pm;
    pm.s().options.printerType = PrinterType(printer);
    print::loadPrinterDriver(pm.s());
    EXPECT_EQ(pm.s().driver.controlCode('A').substr(0, 5), std::string("\x1B@\x1Bt\x01", 5)) << printer;
    // Graphic mode's rules print as lines, on a printer whose table had italics in its upper half.
    const std::string text = platform::renderText(interpretPrintStream(
        printer == '1' ? platform::PrinterModel::Epson9 : platform::PrinterModel::Epson24,
        printMainForm(pm, '4')));
    EXPECT_NE(text.find("\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550"), std::string::npos);
    EXPECT_NE(text.find("\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500"), std::string::npos);
    EXPECT_EQ(text.find("MMMMMMMMMM"), std::string::npos);
    EXPECT_EQ(text.find("DDDDDDDDDD"), std::string::npos);
  }
}

}  // namespace
}  // namespace nj93
