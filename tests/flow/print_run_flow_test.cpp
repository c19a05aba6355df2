// The print runs on the shipped screens, with layouts that print one marked line per form, so that the
// print file's bytes tell which form was printed when: the print order, the copies together or not,
// the shared schedules page, the statements' place, blank forms, chosen forms, saved returns from the
// main menu, the editor's print command, the printer check and a print file that cannot be written.
#include <gtest/gtest.h>

#include "core/text.h"
#include "files/save_and_load.h"
#include "forms/form_members.h"
#include "forms/main_record.h"
#include "print/print_menu.h"
#include "print/print_output.h"
#include "print/print_run.h"
#include "print/printer_setup.h"
#include "startup/options.h"
#include "startup/program.h"
#include "support/print_machine.h"

namespace nj93 {
namespace {

namespace mf = forms::mf;

const char* const kLayouts[] = {"NJ1040",   "NJ1040NR", "NJ1040ES", "NJ2450", "NJA",
                                "HOMESTED", "RETEXCL",  "PENEXCL",  "STMT",   "FREEFORM"};

// What a marked layout prints: one line with its name (and, for the excess-contributions claim, the
// copy's first employer), then a form feed.
std::string page(const std::string& name) {
  std::string line = name;
  line.resize(80, ' ');
  return line + "\r\n\f";
}

class PrintRun : public ::testing::Test {
 protected:
  void SetUp() override { prepare(pm); }
  static void prepare(test::PrintMachine& machine) {
    for (const char* name : kLayouts) {
      std::string layout = std::string("//1\xE4") + "1" + name;
      if (std::string(name) == "NJ2450") layout += " \xE1\x01";  // the first employer of the copy
      machine.m.writeProgramFile(std::string(name) + ".P93", layout + "\xF0");
    }
    machine.printToFile();
    machine.s().options.print.skipBlankPages = 'N';
    print::parseInitString(machine.s());
  }
  Session& s() { return pm.s(); }
  PrintSettings& settings() { return s().options.print; }
  // A copy of the excess-contributions claim whose first employer is named.
  int claim(const std::string& employer) {
    int i = pm.add(4);
    pm.setText(i, 1, employer);
    return i;
  }
  // The whole return printed into TAX.LDT.
  std::string printWholeReturn() {
    settings().printJob = PrintJob::wholeReturn;
    int result = print::printReturn(s());
    print::closePrintOutput(s());
    EXPECT_NE(result, 27);
    return pm.printFile();
  }
  std::string claimPage(const std::string& employer) {
    std::string text = "NJ2450 " + employer;
    text.resize(7 + 25, ' ');
    return page(text);
  }
  test::PrintMachine pm;
};

TEST_F(PrintRun, CopiesTogetherOrTheWholeReturnAgain) {
  claim("FIRST");
  claim("SECOND");
  pm.add(9);
  settings().copyCount = '2';
  settings().copiesTogether = 'Y';
  const std::string one = page("NJ1040"), a = claimPage("FIRST"), b = claimPage("SECOND"),
                    r = page("RETEXCL");
  EXPECT_EQ(printWholeReturn(), one + one + a + a + b + b + r + r);
  settings().copiesTogether = 'N';
  EXPECT_EQ(printWholeReturn(), one + a + b + r + one + a + b + r);
  settings().copyCount = '0';  // outside 1 to 9: one copy
  EXPECT_EQ(printWholeReturn(), one + a + b + r);
}

TEST_F(PrintRun, ThePrintOrderAndTheStatementsSetting) {
  for (int form : {12, 10, 9, 8, 3, 7}) pm.add(form);
  const std::string before = page("NJ1040") + page("NJA") + page("HOMESTED");
  EXPECT_EQ(printWholeReturn(),
            before + page("NJ1040ES") + page("RETEXCL") + page("PENEXCL") + page("FREEFORM"));
  settings().printStatements = 'N';  // what follows the statements is left out, but for the worksheet
  EXPECT_EQ(printWholeReturn(), before + page("NJ1040ES"));
}

TEST_F(PrintRun, TheSchedulesShareOnePage) {
  pm.add(6);
  pm.add(7);
  EXPECT_EQ(printWholeReturn(), page("NJ1040") + page("NJA"));  // printed for Schedule B only
  pm.add(5);
  EXPECT_EQ(printWholeReturn(), page("NJ1040") + page("NJA"));  // for Schedule A now
}

TEST_F(PrintRun, ChosenFormsFromTheFormsList) {
  claim("FIRST");
  claim("SECOND");
  settings().printJob = PrintJob::chosenForms;
  // The list: the return, then the two claims; the second claim is marked.
  pm.m.con().then([&] { EXPECT_NE(pm.m.con().screen().find("PRINT SELECTED FORMS"), std::string::npos); });
  pm.m.con().type("Down Down \" \" Enter");
  ASSERT_NE(print::printReturn(s()), 27);
  print::closePrintOutput(s());
  EXPECT_EQ(pm.printFile(), claimPage("SECOND"));
  pm.m.con().type("Esc");
  EXPECT_EQ(print::printReturn(s()), 27);
  print::closePrintOutput(s());
}

TEST_F(PrintRun, AttachedStatementsAtTheirPlace) {
  const int statement = pm.statementOn(0, 44);
  RecordView w = pm.record(statement);
  w.set(forms::f11::statementNote, "WAGES");
  w.set(forms::f11::statementTitle, "NJ-1040 Line 13");
  w.set(forms::f11::description[0], "ACME");
  w.set(forms::f11::amount[0], 1234500);
  w.set(forms::f11::amount[1], 700);  // no description: the amount alone
  w.set(forms::f11::statementTotal, 1235200);
  pm.add(9);
  RecordView m = pm.main();
  m.set(mf::firstName, "JOHN");
  m.set(mf::lastName, "SMITH");
  m.set(mf::ssn, "123-45-6789");
  auto composed = [](std::initializer_list<std::pair<size_t, std::string>> parts) {
    std::string line(80, ' ');
    for (const auto& [at, text] : parts) line.replace(at, text.size(), text);
    return line + "\r\n";
  };
  const std::string rule = "\r\n" + std::string(80, '=') + "\r\n";
  std::string title = std::string(40, ' ');
  title.replace(0, 5, "WAGES");
  std::string heading = std::string(41, ' ');
  heading.replace(0, 15, "NJ-1040 Line 13");
  const std::string statements =
      "\r\n\r\n\r\n(1993)  Other Supporting Detail\r\n\r\n" +
      composed({{5, "SMITH, JOHN"}, {64, "123-45-6789"}}) + rule + "\r\n" + "\r\n" + title + "\r\n" +
      heading + "\r\n" + composed({{5, "ACME"}, {46, "   12,345.00"}}) + composed({{46, "        7.00"}}) +
      "\r\n" + composed({{5, "TOTAL"}, {46, "   12,352.00"}}) + rule + "\f";
  EXPECT_EQ(printWholeReturn(), page("NJ1040") + statements + page("RETEXCL"));
  settings().copyCount = '2';  // copies together: the statements twice in a row
  EXPECT_EQ(printWholeReturn(),
            page("NJ1040") + page("NJ1040") + statements + statements + page("RETEXCL") + page("RETEXCL"));
}

TEST_F(PrintRun, WithoutStatementsNothingIsSentButThePauseWaits) {
  settings().pauseEachPage = 'Y';
  std::string shown;
  // Keys typed ahead would be taken (and dropped) while a form prints: each pause gets its key when
  // it waits for one.
  platform::ScriptedConsole& con = pm.m.con();
  con.then([&] {
    con.type("\" \"");  // the page pause of the main form
    con.then([&] {
      shown = con.text(11, 26, 54) + "|" + con.text(13, 26, 53);
      con.type("\" \"");
    });
  });
  EXPECT_EQ(printWholeReturn(), page("NJ1040"));
  EXPECT_EQ(shown, "Printing Attaching Statements|Strike any key when ready...");
}

TEST_F(PrintRun, AStatementOfFortyFiveLinesTakesTwoPages) {
  const int statement = pm.statementOn(0, 44);
  RecordView w = pm.record(statement);
  for (int k = 0; k < 45; ++k) w.set(forms::f11::amount[k], 100 * (k + 1));
  std::string out = printWholeReturn();
  size_t first = out.find("(1993)  Other Supporting Detail");
  size_t feed = out.find('\f', first);
  size_t second = out.find("(1993)  Other Supporting Detail", first + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(feed, second);  // the second page comes after a form feed
  std::string firstPage = out.substr(first, feed - first);
  EXPECT_NE(firstPage.find("       44.00"), std::string::npos);
  EXPECT_EQ(firstPage.find("       45.00"), std::string::npos);
  EXPECT_NE(out.find("       45.00", second), std::string::npos);
  // The page starts without a form feed; the statements end with one.
  EXPECT_EQ(out.substr(first - 7, 7), "\f\r\n\r\n\r\n");
  EXPECT_EQ(out.back(), '\f');
}

TEST_F(PrintRun, BlankFormsOfferTheFormsOfTheirOwnAndGoOnAfterEsc) {
  settings().printJob = PrintJob::blankForms;
  settings().copyCount = '2';
  std::string items;
  pm.m.con().then([&] {
    for (int row = 9; row <= 19; row += 2) items += pm.m.con().text(row, 11, 79) + "\n";
    EXPECT_NE(pm.m.con().screen().find("PRINT BLANK TAX FORMS"), std::string::npos);
  });
  // Mark the first form and the excess-contributions claim; Esc comes while the first copy prints.
  pm.m.con().type("\" \" Down Down \" \" Enter Wait(0) Wait(0) Esc");
  print::printBlankForms(s());
  for (const char* offered :
       {"NJ-1040 RESIDENT RETURN", "NJ-1040NR NONRESIDENT RETURN", "ESTIMATED TAX WORKSHEET",
        "NJ-2450 EXCESS CONTRIBUTIONS", "SCHEDULE A", "SCHEDULE B", "SCHEDULE C"})
    EXPECT_NE(items.find(offered), std::string::npos) << offered;
  for (const char* left : {"HOMESTEAD", "PENSION", "SUPPORTING STATEMENT", "FREE-FORM"})
    EXPECT_EQ(items.find(left), std::string::npos) << left;
  EXPECT_EQ(pm.printFile(), claimPage("") + claimPage(""));
  EXPECT_EQ(settings().printJob, PrintJob::wholeReturn);
}

TEST_F(PrintRun, SavedReturnsFromTheMainMenuEachIntoItsOwnPrintFile) {
  for (const char* name : {"ADAMS", "BAKER"}) {
    setFixedText(s().ret.returnFileName, 8, name);
    ASSERT_TRUE(files::saveReturn(s()));
  }
  settings().mainFormMode = PrintMode::draft;
  settings().printToFile = 'Y';
  pm.m.con().type("F9 Enter \"3\"");
  EXPECT_EQ(print::printFromMainMenu(s()), 1);
  EXPECT_EQ(pm.printFile("ADAMS"), page("NJ1040"));
  EXPECT_EQ(pm.printFile("BAKER"), page("NJ1040"));
  EXPECT_EQ(cText(s().ret.returnFileName, 8), "BAKER   ");
  // The settings of the run are put back.
  EXPECT_EQ(settings().printJob, PrintJob::wholeReturn);
  // A return that cannot be loaded is left out and the run goes on; when it ends, the loader's
  // message is shown again, which the returns printed after it had cleared.
  pm.m.drive.write("DU93/ADAMS.NJ3", "damaged");
  pm.m.drive.write("DU93/BAKER.LDT", "");
  pm.m.con().type("F9 Enter \"3\"");
  EXPECT_EQ(print::printFromMainMenu(s()), 1);
  EXPECT_EQ(pm.printFile("BAKER"), page("NJ1040"));
  EXPECT_EQ(pm.m.con().text(24, 3, 26), "Error loading tax return");
  EXPECT_TRUE(s().messages.shown);
}

// When the temporary storage cannot be prepared for a marked return, the run ends; the return that
// was in memory has been cleared for it, so none is left for the tax-return menu to continue (and to
// save over the marked return under its name).
TEST_F(PrintRun, TemporaryStorageThatCannotBePreparedEndsTheRunAndLeavesNoReturn) {
  pm.add(9);
  setFixedText(s().ret.returnFileName, 8, "ADAMS");
  ASSERT_TRUE(files::saveReturn(s()));
  settings().mainFormMode = PrintMode::draft;
  settings().printToFile = 'Y';
  pm.m.dos.setSpace('C', 5000, 1 << 20);
  pm.m.con().type("Enter \"3\"");
  EXPECT_EQ(print::printFromMainMenu(s()), 1);
  EXPECT_EQ(s().messages.lastMessage, Message::notEnoughTempSpace);
  EXPECT_FALSE(pm.printFileExists("ADAMS"));
  ASSERT_EQ(s().ret.instances[0].formNumber, 0);
  pm.m.con().type("\"3\" Esc");
  startup::taxReturnMenu(s());
  EXPECT_EQ(s().messages.lastMessage, Message::firstLoadReturn);
}

// Blank forms from the main menu go into the print file of the first marked return, and the return
// in memory, which '3' continues, keeps its own name, so that saving it cannot overwrite that return.
TEST_F(PrintRun, BlankFormsFromTheMainMenuLeaveTheReturnInMemoryItsName) {
  for (const char* name : {"ADAMS", "BAKER"}) {
    setFixedText(s().ret.returnFileName, 8, name);
    ASSERT_TRUE(files::saveReturn(s()));
  }
  setFixedText(s().ret.returnFileName, 8, "CAROL");
  settings().mainFormMode = PrintMode::draft;
  settings().printToFile = 'Y';
  pm.m.con().type("Down \" \" Enter Esc");  // the print setup left
  EXPECT_EQ(print::printFromMainMenu(s()), 1);
  EXPECT_EQ(cText(s().ret.returnFileName, 8), "CAROL   ");
  pm.m.con().type("Down \" \" Enter \"5\" Enter");
  EXPECT_EQ(print::printFromMainMenu(s()), 1);
  EXPECT_EQ(pm.printFile("BAKER"), page("NJ1040"));
  EXPECT_EQ(cText(s().ret.returnFileName, 8), "CAROL   ");
}

// A saved return whose computed lines are stale is computed whole before the main menu's run prints
// it, as the editor computes it before showing it.
TEST_F(PrintRun, ASavedReturnIsComputedBeforeItIsPrinted) {
  pm.m.writeProgramFile("NJ1040.P93", std::string("//1\xE4") + "1" + "\xE1\x3B" + "\xF0");  // total income
  RecordView m = pm.main();
  m.set(mf::wages, 123400);
  m.set(mf::totalIncome, 0);
  setFixedText(s().ret.returnFileName, 8, "STALE");
  ASSERT_TRUE(files::saveReturn(s()));
  settings().mainFormMode = PrintMode::draft;
  settings().printToFile = 'Y';
  pm.m.con().type("F9 Enter \"3\"");
  EXPECT_EQ(print::printFromMainMenu(s()), 1);
  EXPECT_EQ(RecordView(s().forms.mainRecord()).get(mf::totalIncome), 123400);
  EXPECT_NE(pm.printFile("STALE").find("1,234.00"), std::string::npos) << pm.printFile("STALE");
}

TEST_F(PrintRun, TheMainMenuWithoutReturns) {
  EXPECT_EQ(print::printFromMainMenu(s()), 0);
  EXPECT_EQ(s().messages.lastMessage, Message::noReturnsFound);
}

// F3 to a directory without returns: the picker was shown, so the main menu is painted again; the data
// path comes back and nothing is printed.
TEST_F(PrintRun, TheMainMenuAfterF3ToADirectoryWithoutReturns) {
  setFixedText(s().ret.returnFileName, 8, "ADAMS");
  ASSERT_TRUE(files::saveReturn(s()));
  const std::string dataPath = s().options.dataPath;
  pm.m.drive.makeDirectory("EMPTY");
  settings().printToFile = 'Y';
  pm.m.con().type(R"(F3 CtrlEnd "C:\\EMPTY" Enter "3")");
  EXPECT_EQ(print::printFromMainMenu(s()), 1);
  EXPECT_EQ(s().messages.lastMessage, Message::noReturnsFound);
  EXPECT_EQ(std::string(s().options.dataPath), dataPath);
  EXPECT_FALSE(pm.printFileExists("ADAMS"));
}

TEST_F(PrintRun, ThePrinterCheckAndThePrinterPort) {
  settings().printToFile = 'N';
  pm.m.con().type("Esc");
  EXPECT_FALSE(print::checkPrinterReady(s()));
  EXPECT_EQ(s().messages.lastMessage, Message::printerNotReady);
  pm.m.con().type("\"x\"");
  EXPECT_TRUE(print::checkPrinterReady(s()));  // any other key goes on without a second check
  pm.m.printers.configure(
      1, platform::PrinterSink{platform::PrinterSink::Kind::File, pm.m.drive.file("LPT2.PRN")});
  s().options.printerPort = '2';
  EXPECT_TRUE(print::checkPrinterReady(s()));
  EXPECT_NE(print::printReturn(s()), 27);
  print::closePrintOutput(s());
  EXPECT_EQ(pm.m.drive.read("LPT2.PRN").value_or(""), page("NJ1040"));
}

TEST_F(PrintRun, APrintFileThatCannotBeWritten) {
  copyCText(s().options.printFilePath, sizeof s().options.printFilePath, "C:\\NOSUCH");
  pm.m.printers.configure(
      0, platform::PrinterSink{platform::PrinterSink::Kind::File, pm.m.drive.file("LPT1.PRN")});
  EXPECT_EQ(print::printReturn(s()), 27);
  print::closePrintOutput(s());
  EXPECT_EQ(s().messages.lastMessage, Message::cannotCreateTaxFile);
  // Blank forms go to the printer instead.
  settings().printJob = PrintJob::blankForms;
  pm.m.con().type("Enter");
  print::printBlankForms(s());
  EXPECT_EQ(pm.m.drive.read("LPT1.PRN").value_or(""), page("NJ1040"));
  // A full disk: message 5, the run is told the form was not printed, and the part of the print file
  // that was written is deleted.
  copyCText(s().options.printFilePath, sizeof s().options.printFilePath, "C:\\DU93");
  pm.m.dos.setSpace('C', 40, 1 << 20);
  settings().printJob = PrintJob::wholeReturn;
  EXPECT_EQ(print::printReturn(s()), 27);
  EXPECT_FALSE(print::closePrintOutput(s()));
  EXPECT_EQ(s().messages.lastMessage, Message::disketteError);
  for (const std::string& file : pm.m.drive.list("DU93"))
    EXPECT_EQ(file.find(".LDT"), std::string::npos) << file;
  pm.m.dos.clearSpaceOverride('C');
  EXPECT_NE(print::printReturn(s()), 27);
  EXPECT_TRUE(print::closePrintOutput(s()));
  bool printed = false;
  for (const std::string& file : pm.m.drive.list("DU93"))
    printed = printed || file.find(".LDT") != std::string::npos;
  EXPECT_TRUE(printed);
}

TEST(PrintFromTheEditor, F7PrintsTheReturnIntoTaxLdt) {
  test::PrintMachine pm;
  Options& o = pm.s().options;
  o.print.printToFile = 'Y';
  copyCText(o.printFilePath, sizeof o.printFilePath, "C:\\DU93");
  startup::writeOptions(pm.s());
  pm.m.writeProgramFile("NJ1040.P93", std::string("//1\xE4") + "1NJ1040\xF0");
  // A new return, F7, the whole return; then the editor menu's print, leaving the setup; then quit.
  // The keys after a print come when the program waits again: typed ahead, the print would take them.
  platform::ScriptedConsole& con = pm.m.con();
  con.type("\"1\" \"1\" F7 \"3\"");
  con.then([&] { con.type("F5 \"4\" Esc F10 \"Y\" Esc Esc"); });
  int status = pm.m.run("");
  EXPECT_EQ(status, 0) << pm.m.con().screen();
  EXPECT_EQ(pm.printFile("TAX"), page("NJ1040"));
}

}  // namespace
}  // namespace nj93
