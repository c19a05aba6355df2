// Print runs into the virtual printer: one document per run named after the return, row 24 telling
// where it went, a folder that is not there answered as a printer that is not ready, and the program's
// default printer (a PDF into the PRINTS folder) told in the shell when the program ends.
#include <gtest/gtest.h>

#include "core/text.h"
#include "files/save_and_load.h"
#include "platform/printer.h"
#include "print/print_menu.h"
#include "print/print_output.h"
#include "print/print_run.h"
#include "print/printer_driver.h"
#include "startup/options.h"
#include "support/poppler.h"
#include "support/print_machine.h"
#include "support/program_run.h"

namespace nj93 {
namespace {

using platform::PrinterPorts;

class PrintSinks : public ::testing::Test {
 protected:
  PrintSinks() {
    settings().printToFile = 'N';
    settings().skipBlankPages = 'Y';
    s().options.printerPort = '1';
    pm.m.drive.makeDirectory("OUT");
    pm.m.printers.configure(0, PrinterPorts::parseSink("pdf:" + pm.m.drive.file("OUT")));
    pm.setText(0, 0, "JOHN");
    pm.setText(0, 1, "SMITH");
  }
  Session& s() { return pm.s(); }
  PrintSettings& settings() { return s().options.print; }
  std::string row24() { return pm.m.con().row(24); }
  // Prints the return in memory, as the editor's print does once the job is chosen.
  void printTheReturn() {
    ASSERT_NE(print::printReturn(s()), 27) << pm.m.con().screen();
    print::closePrintOutput(s());
  }
  test::PrintMachine pm;
};

TEST_F(PrintSinks, ARunIsOneDocumentNamedAfterTheReturn) {
  setFixedText(s().ret.returnFileName, 8, "SMITHJ");
  printTheReturn();
  const std::string pdf = pm.m.drive.file("OUT/SMITHJ.pdf");
  EXPECT_EQ(test::pdfPageCount(pdf), 3);  // the three pages of the NJ-1040
  EXPECT_NE(test::pdfText(pdf).find("SMITH"), std::string::npos);
  EXPECT_EQ(std::string(trimRight(row24())), "  Printed to " + pdf);
  // A path too long for row 24 keeps its end.
  const std::string deep = "OUT/A_FOLDER_WITH_A_NAME_AS_LONG_AS_A_SENTENCE_IS";
  pm.m.drive.makeDirectory(deep);
  pm.m.printers.configure(0, PrinterPorts::parseSink("pdf:" + pm.m.drive.file(deep)));
  printTheReturn();
  const std::string shown(trimRight(row24()));
  EXPECT_EQ(shown.substr(0, 16), "  Printed to ...") << shown;
  EXPECT_EQ(shown.size(), 53u) << shown;
  EXPECT_EQ(shown.substr(shown.size() - 14), "_IS/SMITHJ.pdf") << shown;
  pm.m.printers.configure(0, PrinterPorts::parseSink("pdf:" + pm.m.drive.file("OUT")));
  // The same return again: a document of its own.
  printTheReturn();
  EXPECT_EQ(test::pdfPageCount(pm.m.drive.file("OUT/SMITHJ-2.pdf")), 3);
  // The printer model of the print setup reads the stream: the HP printer's document has the same pages.
  s().options.printerType = PrinterType::laserJet;
  print::loadPrinterDriver(s());
  printTheReturn();
  const platform::WrittenDocument* d = pm.m.printers.lastDocument(0);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->model, platform::PrinterModel::HpLaserJet);
  EXPECT_EQ(d->pages, 3);
  EXPECT_EQ(d->unknownCodes, 0);
}

TEST_F(PrintSinks, AFolderThatIsNotThereIsAPrinterThatIsNotReady) {
  pm.m.printers.configure(0, PrinterPorts::parseSink("pdf:" + pm.m.drive.file("GONE") + "/"));
  // Asked before the run: message 14; Esc cancels, any other key goes on.
  pm.m.con().type("Esc");
  EXPECT_FALSE(print::checkPrinterReady(s()));
  EXPECT_EQ(s().messages.lastMessage, Message::printerNotReady);
  pm.m.con().type("\"x\"");
  EXPECT_TRUE(print::checkPrinterReady(s()));
  // The document cannot be written at the end of the run: message 14 again, and Esc gives it up.
  ASSERT_NE(print::printReturn(s()), 27);
  s().messages.lastMessage.reset();
  pm.m.con().type("Esc");
  print::closePrintOutput(s());
  EXPECT_EQ(s().messages.lastMessage, Message::printerNotReady);
  EXPECT_FALSE(pm.m.drive.exists("GONE"));
  EXPECT_EQ(pm.m.printers.lastDocument(0), nullptr);
  EXPECT_TRUE(pm.m.printers.documents().empty());
  // Put right while the message waits: the next key writes the document.
  ASSERT_NE(print::printReturn(s()), 27);
  pm.m.con().then([&] { pm.m.drive.makeDirectory("GONE"); });
  pm.m.con().type("\"x\"");
  print::closePrintOutput(s());
  EXPECT_EQ(pm.m.drive.list("GONE"), std::vector<std::string>{"TAX.pdf"});
  EXPECT_EQ(test::pdfPageCount(pm.m.drive.file("GONE/TAX.pdf")), 3);
  EXPECT_EQ(pm.m.con().pendingKeys(), 0u);
}

TEST_F(PrintSinks, SavedReturnsFromTheMainMenuEachIntoADocument) {
  pm.m.printers.configure(0, PrinterPorts::parseSink("text:" + pm.m.drive.file("OUT")));
  copyCText(s().options.dataPath, sizeof s().options.dataPath, "C:\\DU93");
  for (const char* name : {"ADAMS", "BAKER"}) {
    pm.setText(0, 1, name);
    setFixedText(s().ret.returnFileName, 8, name);
    ASSERT_TRUE(files::saveReturn(s()));
  }
  // Both returns marked, the whole return printed.
  pm.m.con().type("\" \" Down \" \" Enter \"3\"");
  EXPECT_EQ(print::printFromMainMenu(s()), 1);
  EXPECT_EQ(pm.m.drive.list("OUT"), (std::vector<std::string>{"ADAMS.txt", "BAKER.txt"}));
  const std::string baker = pm.m.drive.read("OUT/BAKER.txt").value_or("");
  EXPECT_NE(baker.find("JOHN                     BAKER"), std::string::npos) << baker;
  EXPECT_EQ(std::count(baker.begin(), baker.end(), '\f'), 2);  // three pages
  EXPECT_NE(row24().find("BAKER.txt"), std::string::npos) << row24();
}

TEST_F(PrintSinks, PrintFilesAreAsTheyWere) {
  pm.printToFile('1', '1');
  printTheReturn();
  EXPECT_NE(pm.printFile().find("SMITH"), std::string::npos);
  EXPECT_TRUE(pm.m.drive.list("OUT").empty());
  EXPECT_TRUE(pm.m.printers.documents().empty());
}

// The program itself: LPT1 is the PDF printer into C:\DU93\PRINTS; the shell is told each document.  A
// key script that prints goes on with the keys after the print run, as they were typed after it.
TEST(DefaultPrinter, APdfIntoThePrintsFolderToldInTheShell) {
  test::TempDir drive;
  const test::ProgramRun r = test::runProgram(
      drive, {"--drive", "C=" + drive.path(), "--keys",
              R"("1" "1" "JOHN" Tab "SMITH" F7 "3" F2 Enter "SMITHJ" Enter "JOHN SMITH" F2 F10 Esc Esc)"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string pdf = drive.file("DU93/PRINTS/TAX.pdf");
  EXPECT_NE(r.out.find("printed " + pdf + " (3 pages)\n"), std::string::npos) << r.out;
  EXPECT_EQ(test::pdfPageCount(pdf), 3);
  EXPECT_TRUE(drive.exists("DU93/SMITHJ.NJ3"));
  EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace nj93
