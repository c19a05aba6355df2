// The print setup on the shipped screens: the print jobs, the printer model with the question about
// manually set codes, the control-code editor, the port, the initialisation string and the print
// options; the initialisation string's bytes and the driver files' lines.
#include <gtest/gtest.h>

#include "core/text.h"
#include "print/printer_setup.h"
#include "support/print_machine.h"

namespace nj93 {
namespace {

class PrintSetup : public ::testing::Test {
 protected:
  Session& s() { return pm.s(); }
  platform::ScriptedConsole& con() { return pm.m.con(); }
  // Runs the print setup menu with the keys; its result.
  int setup(const std::string& keys) {
    con().type(keys);
    return print::printSetupMenu(s());
  }
  // Looks at the screen when the program next waits for a key.
  void look(std::function<void()> check) { con().then(std::move(check)); }
  test::PrintMachine pm;
};

TEST_F(PrintSetup, TheMenuShowsThePrinterAndModesAndChoosesTheJob) {
  struct Case {
    const char* key;
    PrintJob job;
  };
  for (const Case& c : {Case{"\"3\"", PrintJob::wholeReturn}, Case{"\"4\"", PrintJob::chosenForms},
                        Case{"\"5\"", PrintJob::blankForms}}) {
    s().options.print.printJob = PrintJob('9');
    look([&] {
      EXPECT_EQ(con().text(6, 33, 44), "Epson 9-pin ");
      EXPECT_EQ(con().text(7, 33, 49), "Draft; Substitute");
    });
    EXPECT_EQ(setup(c.key), print::kChoseJob);
    EXPECT_EQ(s().options.print.printJob, c.job);
    EXPECT_EQ(s().forms.currentScreenFile, "NJSCRN1.S93");
  }
  s().options.print.printJob = PrintJob::wholeReturn;
  EXPECT_EQ(setup("\"X\" Esc"), print::kLeftSetup);  // a letter no item has is ignored
  EXPECT_EQ(s().options.print.printJob, PrintJob::wholeReturn);
  EXPECT_EQ(setup("\"q\""), print::kLeftSetup);
  EXPECT_EQ(setup("F10"), print::kLeftSetup);
  EXPECT_EQ(s().forms.currentScreenFile, "NJSCRN1.S93");
}

TEST_F(PrintSetup, HpDeskjetLoadsTheHpDriverAndItsCodesCannotBeEdited) {
  con().type("\"1\" \"1\" \"6\"");
  look([&] {
    EXPECT_EQ(con().text(9, 43, 54), "HP Deskjet  ");
    EXPECT_EQ(con().text(10, 43, 55), "N/A          ");
  });
  EXPECT_EQ(setup("\"2\" Esc Esc"), print::kLeftSetup);
  EXPECT_EQ(s().options.printerType, PrinterType::deskJet);
  EXPECT_EQ(s().driver.controlCode('C'), "\x1b&d0D");
  EXPECT_EQ(s().messages.lastMessage, Message::cannotChangeHpCodes);
}

TEST_F(PrintSetup, ResettingManualCodesToTheNewModelsDefaults) {
  Options& o = s().options;
  o.controlCodeSource = ControlCodeSource::manual;
  o.manualCodes[0][0] = 99;  // code A set by hand: the one byte 99
  o.manualCodes[1][0] = 0;
  print::loadPrinterDriver(s());
  ASSERT_EQ(s().driver.controlCode('A'), "c");
  con().type("\"1\"");
  look([&] { EXPECT_EQ(con().text(10, 43, 55), "Manually Set "); });
  con().type("\"1\" \"2\"");
  look([&] {
    EXPECT_NE(con().screen().find("Shall I reset printer codes to default values?"), std::string::npos);
  });
  con().type("\"Y\"");
  look([&] {
    EXPECT_EQ(con().text(9, 43, 54), "Epson 24-pin");
    EXPECT_EQ(con().text(10, 43, 55), "Default Codes");
  });
  // The control-code editor shows the new driver's codes: A is Esc '@'.
  con().type("\"2\"");
  look([&] {
    EXPECT_EQ(con().text(7, 29, 31), " 27");
    EXPECT_EQ(con().text(7, 37, 39), " 64");
  });
  EXPECT_EQ(setup("Esc \"N\" Esc Esc"), print::kLeftSetup);
  EXPECT_EQ(o.controlCodeSource, ControlCodeSource::defaults);
  EXPECT_EQ(s().driver.controlCode('A').substr(0, 2), "\x1b@");
}

TEST_F(PrintSetup, EditedControlCodesAreKeptOnlyWhenConfirmed) {
  Options& o = s().options;
  // Code B's first byte becomes 65 and its second 0: the code is then the one byte 'A'.
  const std::string edit = "\"1\" \"2\" Tab Tab Tab Tab Tab \"65\" Tab \"0\" Esc ";
  EXPECT_EQ(setup(edit + "\"N\" Esc Esc"), print::kLeftSetup);
  EXPECT_EQ(o.controlCodeSource, ControlCodeSource::defaults);
  EXPECT_EQ(s().driver.controlCode('B'), "\x1bP");  // the driver's code is back
  EXPECT_EQ(o.manualCodes[0][1], 27);
  EXPECT_EQ(setup(edit + "\"Y\" Esc Esc"), print::kLeftSetup);
  EXPECT_EQ(o.controlCodeSource, ControlCodeSource::manual);
  EXPECT_EQ(s().driver.controlCode('B'), "A");
  EXPECT_EQ(s().driver.controlCode('L'),
            "\x1b"
            "F");  // codes past K stay the driver's
}

TEST_F(PrintSetup, PortAndInitialisationString) {
  con().type("\"1\" \"3\" \"2\"");
  look([&] { EXPECT_EQ(con().text(11, 43, 46), "LPT2"); });
  con().type("\"4\" \"\\\\27 E\" Enter");
  look([&] { EXPECT_EQ(con().text(12, 43, 62), "\\27 E               "); });
  EXPECT_EQ(setup("Esc Esc"), print::kLeftSetup);
  EXPECT_EQ(s().options.printerPort, '2');
  EXPECT_EQ(trimRight(cText(s().options.printerInitString, 40)), "\\27 E");
  print::parseInitString(s());
  EXPECT_EQ(s().printing.initBytes,
            "\x1b"
            "E\r");
}

TEST_F(PrintSetup, PrintOptionsAndTheAdjustments) {
  Options& o = s().options;
  // Main-form mode 2, the others' 3, statements N, ..., copies 3, then down to the two adjustments.
  std::string keys =
      "\"2\" \"2\" \"3\" \"N\" Enter \"3\" Enter Enter Enter Enter Enter \"-2\" Enter \" 5\" Esc Esc";
  EXPECT_EQ(setup(keys), print::kLeftSetup);
  EXPECT_EQ(o.print.mainFormMode, PrintMode::dataOnly);
  EXPECT_EQ(o.print.otherFormsMode, PrintMode::laser);
  EXPECT_EQ(o.print.printStatements, 'N');
  EXPECT_EQ(o.print.copyCount, '3');
  EXPECT_EQ(o.columnAdjust, -2);
  EXPECT_EQ(o.lineAdjust, 5);
  // A blank adjustment is 0; a mode outside 1-3 is refused on the screen.
  EXPECT_EQ(setup("\"2\" \"5\" Home \"1\" Esc Esc"), print::kLeftSetup);
  EXPECT_EQ(s().messages.lastMessage, Message::invalidValue);
  EXPECT_EQ(o.print.mainFormMode, PrintMode::draft);
}

TEST(InitString, Bytes) {
  struct Case {
    const char* text;
    std::string bytes;
  };
  const Case cases[] = {
      {"\\27 E",
       "\x1b"
       "E\r"},
      {"\\27E", std::string("\x23\r")},  // 27 x 10 + ('E' - '0'), kept to 8 bits
      {"", ""},
      {"                                        ", ""},
      {"AB C", "ABC\r"},
      {"\\27\\69",
       "\x1b"
       "E\r"},
      {"\\300", std::string("\x2c\r")},  // 300 kept to 8 bits
      {"\\", std::string(1, '\0') + "\r"},
      {"\\27 &l1O", "\x1b&l1O\r"},
  };
  for (const Case& c : cases) EXPECT_EQ(print::parseInitString(c.text), c.bytes) << c.text;
}

TEST(DriverFiles, LinesOfTheDriverFile) {
  test::TestMachine m;
  m.installData();
  m.startUp();
  std::string driver =
      "C=\"\x1b-1\"\r\n"            // the example: Esc, '-', '1'
      "D=   \"\x1b-0\" trailing\n"  // blanks after '=' and everything after the closing quote dropped
      "E=plain\n"                   // no quote: to the end of the line
      "H=\n"                        // nothing
      "#comment and 7 numbers\n"    // other lines: other printer functions, ignored
      "K=\"last\"";                 // a last line without LF is not read
  m.writeProgramFile("EPSON9.DRV", driver);
  m.s().driver.codes[10] = "kept";
  print::loadPrinterDriver(m.s());
  EXPECT_EQ(m.s().driver.controlCode('C'), "\x1b-1");
  EXPECT_EQ(m.s().driver.controlCode('D'), "\x1b-0");
  EXPECT_EQ(m.s().driver.controlCode('E'), "plain");
  EXPECT_EQ(m.s().driver.controlCode('H'), "");
  EXPECT_EQ(m.s().driver.controlCode('K'), "kept");
  // A missing driver: message 32, the codes stay.
  m.s().pf.dos.remove("C:\\DU93\\EPSON9.DRV");
  print::loadPrinterDriver(m.s());
  EXPECT_EQ(m.s().messages.lastMessage, Message::printDriverNotFound);
  EXPECT_EQ(m.s().driver.controlCode('C'), "\x1b-1");
}

}  // namespace
}  // namespace nj93
