// The layout interpreter on layouts written byte by byte: the sections, the commands, the columns and
// line ends of the buffered and direct sections, the line and column adjustments, the page start and
// end, underlining, the blank-page skip, overlays, a missing layout and Esc.  The printer's codes are
// readable markers ("<A>" for code A), so that the bytes of the print file say which code came where.
#include <gtest/gtest.h>

#include "core/text.h"
#include "forms/form_members.h"
#include "forms/main_record.h"
#include "print/layout_interpreter.h"
#include "print/print_output.h"
#include "support/print_machine.h"

namespace nj93 {
namespace {

namespace mf = forms::mf;

// The layout commands.
std::string page(char p) {
  return std::string("\xE4") + p;
}
const std::string kEnd = "\xF0";
const std::string kLine = "\xDD";
const std::string kCr = "\xDC";
std::string col(int n) {
  return std::string("\xDF") + char(n);
}
std::string field(int f, uint8_t command = 0xE1) {
  return std::string(1, char(command)) + char(f);
}
std::string box(int f, char c, uint8_t command = 0xE2) {
  return std::string(1, char(command)) + char(f) + 'x' + c;
}
std::string named(const std::string& code, uint8_t command = 0xE3) {
  return std::string(1, char(command)) + code + "*";
}

// A printed line of a buffered section: the text padded to 80 characters (and the control bytes in
// it), then CR LF.
std::string line(const std::string& text, size_t controlBytes = 0) {
  std::string out = text;
  out.resize(80 + controlBytes, ' ');
  return out + "\r\n";
}

class Interpreter : public ::testing::Test {
 protected:
  void SetUp() override {
    pm.printToFile('1', '1');
    for (int k = 0; k < 15; ++k) s().driver.codes[size_t(k)] = std::string("<") + char('A' + k) + ">";
    s().options.print.skipBlankPages = 'N';
    RecordView m = pm.main();
    m.set(mf::firstName, "JOHN");
    m.set(mf::filingStatus, '2');
    m.set(mf::ssn, "123-45-6789");
  }
  Session& s() { return pm.s(); }
  // Prints instance (or, in the blank-forms job, form) i through the layout bytes, written as the
  // form's layout file; the print file's bytes.
  std::string print(const std::string& layout, int i = 0, const std::string& name = "NJ1040") {
    pm.m.writeProgramFile(name + ".P93", layout);
    print::openPrintOutput(s());
    result = print::printFormInstance(s(), i);
    print::closePrintOutput(s());
    return pm.printFile();
  }
  test::PrintMachine pm;
  int result = 0;
};

TEST_F(Interpreter, SectionsSlashesAndTheFieldCommands) {
  const std::string layout = "//1" + page('1') + "a/b" + field(0) + "|" + field(0, 0xF3) + "|" +
                             field(0, 0xF7) + "|" + field(0, 0xF6) + "|" + kEnd + "//2" + page('1') + "XY" +
                             kEnd;
  const std::string john = "JOHN                ";
  EXPECT_EQ(print(layout), line("a/b" + john + "|" + john + "|" + john + "||") + "\f");
  EXPECT_EQ(result, 1);
  s().options.print.mainFormMode = PrintMode::dataOnly;  // Data Only prints section 2 alone
  EXPECT_EQ(print(layout), line("XY") + "\f");
  s().options.print.mainFormMode = PrintMode::graphic;  // no section 4 in this file: nothing
  EXPECT_EQ(print(layout), "");
  // Every layout starts with a marker: the selector carries over from file to file.
  s().options.print.mainFormMode = PrintMode::draft;
  print("//2");
  EXPECT_EQ(print(page('1') + "lost" + kEnd), "");
}

TEST_F(Interpreter, CheckBoxesAndNamedFields) {
  const std::string layout = "//1" + page('1') + "[" + box(22, '1') + "][" + box(22, '2') + "][" +
                             box(22, '2', 0xFB) + "][" + box(22, '2', 0xFA) + "]" + named("SSN") +
                             named("SSN", 0xF9) + named("SSN", 0xF8) + named("NOCODE") + "." + kEnd;
  EXPECT_EQ(print(layout), line("[][X][X][]123-45-6789123-45-6789        .") + "\f");
}

TEST_F(Interpreter, BlankFormsPrintNoValues) {
  s().options.print.printJob = PrintJob::blankForms;
  const std::string layout = "//1" + page('1') + "a" + field(0) + box(22, '2') + named("SSN") + "b" + kEnd;
  EXPECT_EQ(print(layout, 1), line("ab") + "\f");
}

TEST_F(Interpreter, ColumnsLineEndsAndControlCodesInTheBufferedSections) {
  struct Case {
    const char* name;
    char mode;
    int columnAdjust;
    std::string layout;
    std::string printed;
  };
  const std::string p1 = "//1" + page('1');
  const std::string p2 = "//2" + page('1');
  const Case cases[] = {
      {"a column counts from 1", '1', 3, p1 + "abc" + col(10) + "d" + kEnd, line("abc      d") + "\f"},
      {"a column counts the control bytes", '1', 0, p1 + "ab\xED" + col(10) + "d" + kEnd,
       line("ab<B>       d", 3) + "\f"},
      {"codes are embedded where the column is", '1', 0, p1 + "ab" + col(1) + "\xE5x" + kEnd,
       line("<L>xb", 3) + "\f"},
      {"a line end keeps the column; a carriage return puts it back", '1', 0,
       p1 + "ab" + kLine + "c" + kLine + kCr + "d" + kEnd, line("ab") + line("  c") + line("d") + "\f"},
      {"data only adds the column adjustment", '2', 2, p2 + col(10) + "d" + kEnd,
       line("           d") + "\f"},
      {"a negative adjustment stops at column 1", '2', -20, p2 + col(10) + "d" + kEnd, line("d") + "\f"},
      {"laser mode prints two columns to the left", '3', 0, p2 + col(10) + "d" + kEnd,
       line("       d") + "\f"},
      {"the printer defaults", '1', 0, p1 + "\xF1" + kEnd, line("<A><M><D><F><J><K>", 18) + "\f"},
      {"codes L M I J E F G A B", '1', 0, p1 + "\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED" + kEnd,
       line("<L><M><I><J><E><F><G><A><B>", 27) + "\f"},
      {"a repeat", '1', 0, p1 + "\xF2-\x04|" + kEnd, line("-----|") + "\f"},
      {"bytes sent directly", '1', 0,
       p1 +
           "ab\xDE"
           "c" +
           kEnd,
       "\xDE" + line("abc") + "\f"},
      {"a dictionary word", '1', 0, p1 + "\x93|\xAF\x05|" + kEnd, line("the|worksheet|") + "\f"},
      {"nothing", '1', 0,
       p1 +
           "a\xFF"
           "b" +
           kEnd,
       line("ab") + "\f"},
  };
  for (const Case& c : cases) {
    s().options.print.mainFormMode = PrintMode(c.mode);
    s().options.columnAdjust = c.columnAdjust;
    EXPECT_EQ(print(c.layout), c.printed) << c.name;
  }
}

TEST_F(Interpreter, TheDirectSectionOfGraphicMode) {
  s().options.print.mainFormMode = PrintMode::graphic;
  const std::string layout = "//4" + page('1') + "ab" + col(5) + "c" + kLine + "x\x1Ay" + kCr + field(0) +
                             box(22, '2') + "\xEE  \xEF" + kEnd;
  EXPECT_EQ(print(layout), std::string("ab\r    c\r\nxy\r<M>JOHN                <L><M>X<L><C>__<D>\f"));
}

TEST_F(Interpreter, LineAdjustmentOfDataOnlyPages) {
  s().options.print.mainFormMode = PrintMode::dataOnly;
  const std::string layout =
      "//2" + page('1') + "1" + kLine + kCr + "2" + kLine + kCr + "3" + kLine + kCr + "4" + kEnd;
  s().options.lineAdjust = 2;
  EXPECT_EQ(print(layout), line("3") + line("4") + "\f");
  s().options.lineAdjust = -2;
  EXPECT_EQ(print(layout), "\r\n\r\n" + line("1") + line("2") + line("3") + line("4") + "\f");
  // Section 1 does not adjust.
  s().options.print.mainFormMode = PrintMode::draft;
  s().options.lineAdjust = 2;
  EXPECT_EQ(print("//1" + page('1') + "1" + kLine + kCr + "2" + kEnd), line("1") + line("2") + "\f");
}

TEST_F(Interpreter, PageStartSendsTheInitialisationAndThePrinterCodes) {
  s().printing.initBytes =
      "\x1b"
      "E\r";
  const std::string layout = "//1" + page('1') + "a" + kEnd;
  EXPECT_EQ(print(layout),
            "\x1b"
            "E\r" +
                line("a") + "\f");
  // HP: reset and page format at every page start, before the initialisation string and the blank
  // lines of a negative line adjustment, which a reset after them would undo.
  s().options.printerType = PrinterType::deskJet;
  EXPECT_EQ(print(layout),
            "<A><K>\x1b"
            "E\r" +
                line("a") + "\f");
  s().options.print.mainFormMode = PrintMode::dataOnly;
  s().options.lineAdjust = -2;
  EXPECT_EQ(print("//2" + page('1') + "a" + kEnd),
            "<A><K>\x1b"
            "E\r\r\n\r\n" +
                line("a") + "\f");
  s().options.lineAdjust = 0;
  s().options.print.mainFormMode = PrintMode::laser;  // but not in laser mode, whose overlays take care of it
  EXPECT_EQ(print("//2" + page('1') + "a" + kEnd),
            "\x1b"
            "E\r" +
                line("a") + "\f");
  s().options.print.dataToFile = 'Y';  // a data file: no initialisation, no form feeds
  s().options.print.mainFormMode = PrintMode::dataOnly;
  s().options.printerType = PrinterType::epson9;
  EXPECT_EQ(print("//2" + page('1') + "a" + kEnd), line("a") + "\r\n");
}

TEST_F(Interpreter, TheVoucherPageOfTheEstimatedTax) {
  int es = pm.add(3);
  s().options.print.otherFormsMode = PrintMode::laser;
  const std::string layout = "//2" + page('3') + col(10) + "v" + kEnd + page('1') + col(10) + "w" + kEnd;
  EXPECT_EQ(print(layout, es, "NJ1040ES"), "<A><K>" + line("         v") + "\f" + line("       w") + "\f");
  // The voucher's reset comes before the initialisation string, which then still holds.
  s().printing.initBytes =
      "\x1b"
      "x1\r";
  EXPECT_EQ(print(layout, es, "NJ1040ES"),
            "<A><K>\x1bx1\r" + line("         v") + "\f\x1bx1\r" + line("       w") + "\f");
}

TEST_F(Interpreter, UnderliningByTheSettingAndThePrinter) {
  const std::string layout = "//1" + page('1') +
                             "\xEE"
                             "a  b\xF2 \x01\xEF" +
                             kEnd;
  EXPECT_EQ(print(layout), line("a  b  ") + "\f");  // underlineLines "N"
  s().options.print.underlineLines = 'Y';
  EXPECT_EQ(print(layout), line("<C>a__b__<D>", 6) + "\f");
  s().options.printerType = PrinterType::laserJet;  // a laser printer underlines the blanks itself
  EXPECT_EQ(print(layout), "<A><K>" + line("<C>a  b  <D>", 6) + "\f");
  s().options.printerType = PrinterType::epson9;
  s().options.print.printJob = PrintJob::blankForms;  // blank forms underline only in graphic mode
  EXPECT_EQ(print(layout, 1), line("a  b  ") + "\f");
}

TEST_F(Interpreter, ManualCodesEndAtTheirFirstZeroByte) {
  Options& o = s().options;
  o.controlCodeSource = ControlCodeSource::manual;
  o.print.underlineLines = 'Y';
  o.manualCodes[0][2] = 27;  // code C: 27, 0, 65
  o.manualCodes[1][2] = 0;
  o.manualCodes[2][2] = 65;
  print::loadPrinterDriver(s());
  EXPECT_EQ(s().driver.controlCode('C'), "\x1b");
  EXPECT_EQ(print("//1" + page('1') +
                  "\xEE"
                  "a" +
                  kEnd)
                .substr(0, 3),
            "\x1b"
            "a ");
}

TEST_F(Interpreter, ThePagePauseShowsThePageAndWaitsForAKey) {
  s().options.print.pauseEachPage = 'Y';
  std::string shown;
  pm.m.con().then([&] {
    shown = pm.m.con().text(11, 26, 73);
    EXPECT_EQ(pm.m.con().text(13, 26, 53), "Strike any key when ready...");
  });
  pm.m.con().type("\" \"");
  std::string out = print("//1" + page('1') + "a" + kEnd);
  EXPECT_EQ(shown, "Ready to print PAGE 1 of NJ-1040 RESIDENT RETURN");
  EXPECT_EQ(out, line("a") + "\f");
  EXPECT_EQ(pm.m.con().text(11, 26, 67), "Building page 1 of NJ-1040 RESIDENT RETURN");
  EXPECT_EQ(pm.m.con().text(9, 26, 56), "Working on tax return: TAX     ");
}

TEST_F(Interpreter, BlankPagesOfSupportingFormsAreSkipped) {
  const int worksheet = pm.add(9);
  const std::string layout =
      "//1" + page('1') + "empty" + field(1) + kEnd + page('2') + "filled" + field(2) + kEnd;
  RecordView w = pm.record(worksheet);
  w.set(forms::f9::earnedBusiness, 500);
  EXPECT_EQ(print(layout, worksheet, "RETEXCL"),
            line("empty") + "\f" + line("filled" + std::string(8, ' ') + "5.00") + "\f");
  s().options.print.skipBlankPages = 'Y';
  EXPECT_EQ(print(layout, worksheet, "RETEXCL"), line("filled" + std::string(8, ' ') + "5.00") + "\f");
  // The main forms are never skipped.
  EXPECT_EQ(print("//1" + page('1') + "main" + field(44) + kEnd), line("main") + "\f");
}

TEST_F(Interpreter, TheSharedSchedulesPageIsTestedFormByForm) {
  s().options.print.skipBlankPages = 'Y';
  const int a = pm.add(5);
  const int b = pm.add(6);
  pm.setText(b, 0, "HOUSE");
  // Schedule A is empty, Schedule B is not: the page printed for form 5 is not blank.
  const std::string layout = "//1" + page('1') + named("NJA") + field(0) + named("NJB") + field(0) + kEnd;
  EXPECT_EQ(print(layout, a, "NJA"), line("               HOUSE") + "\f");
  pm.setText(b, 0, "");
  EXPECT_EQ(print(layout, a, "NJA"), "");
}

TEST_F(Interpreter, OverlaysOfLaserMode) {
  s().options.print.mainFormMode = PrintMode::laser;
  const std::string layout = "//2" + page('1') + "\xF4PAGEONE*" + "a" + kEnd;
  pm.m.writeProgramFile("PAGEONE.HP", "\x1b&f0Sform\x1b&f1S");
  EXPECT_EQ(print(layout), "\x1b&f0Sform\x1b&f1S" + line("a") + "\f");
  s().options.print.mainFormMode = PrintMode::dataOnly;  // Data Only sends no overlay
  EXPECT_EQ(print(layout), line("a") + "\f");
  s().options.print.mainFormMode = PrintMode::laser;
  s().messages.lastMessage.reset();
  EXPECT_EQ(print("//2" + page('1') + "\xF4NOSUCH*" + "a" + kEnd), line("a") + "\f");
  EXPECT_EQ(s().messages.lastMessage, Message::laserFormsNotInstalled);
}

TEST_F(Interpreter, AMissingLayoutIsReportedAndCancelsTheForm) {
  const int worksheet = pm.add(4);
  ASSERT_TRUE(s().pf.dos.remove("C:\\DU93\\NJ2450.P93"));
  print::openPrintOutput(s());
  EXPECT_EQ(print::printFormInstance(s(), worksheet), 27);
  print::closePrintOutput(s());
  EXPECT_EQ(pm.m.con().text(13, 26, 51), "Error with    B:NJ2450.P93");
  EXPECT_EQ(s().messages.lastMessage, Message::printFileNotFound);
  s().options.print.otherFormsMode = PrintMode::laser;  // laser mode needs the other program's overlays
  print::openPrintOutput(s());
  EXPECT_EQ(print::printFormInstance(s(), worksheet), 27);
  print::closePrintOutput(s());
  EXPECT_EQ(s().messages.lastMessage, Message::laserFormsNotInstalled);
}

TEST_F(Interpreter, EscStopsTheFormAtOnce) {
  const std::string layout = "//1" + page('1') + "abc" + kLine + kCr + "def" + kEnd;
  // Before each item it reads the interpreter asks whether a key is waiting: Esc comes after the first
  // line has been sent, while the second is built.
  pm.m.con().type("Wait(0) Wait(0) Wait(0) Wait(0) Wait(0) Wait(0) Wait(0) Wait(0) Wait(0) Esc");
  EXPECT_EQ(print(layout), line("abc"));
  EXPECT_EQ(result, 27);
  pm.m.con().type("\"x\"");  // other keys are dropped
  EXPECT_EQ(print(layout), line("abc") + line("def") + "\f");
  EXPECT_EQ(result, 1);
}

TEST_F(Interpreter, TextPastTheLineBufferIsDropped) {
  std::string layout = "//1" + page('1') + col(199) + std::string(40, 'x') + kLine + "\xEE";
  for (int k = 0; k < 250; ++k) layout += "\xED";  // control codes beyond the buffer
  layout += kEnd;
  std::string out = print(layout);
  EXPECT_EQ(out.substr(0, 82), line(""));
  EXPECT_EQ(result, 1);
}

}  // namespace
}  // namespace nj93
