// nj93 --print run as a shell runs it: saved returns printed without a terminal with the print settings
// of the program directory, --print-mode and --printer for the run, the documents told on standard
// output, and a return that does not load or a printer that is not ready told in one line on standard
// error.
#include <gtest/gtest.h>

#include "core/text.h"
#include "files/save_and_load.h"
#include "startup/options.h"
#include "support/poppler.h"
#include "support/print_machine.h"
#include "support/program_run.h"

namespace nj93 {
namespace {

using test::runProgram;

// A drive with the shipped data, the options of the program directory, and saved returns in a folder
// of their own.
class PrintBatch : public ::testing::Test {
 protected:
  PrintBatch() {
    pm.m.drive.makeDirectory("RETURNS");
    pm.m.drive.makeDirectory("OUT");
    copyCText(s().options.dataPath, sizeof s().options.dataPath, "C:\\RETURNS");
    save("SMITHJ", "JOHN", "SMITH");
    save("BAKERA", "ANN", "BAKER");
  }
  Session& s() { return pm.s(); }
  void save(const std::string& file, const std::string& first, const std::string& last) {
    pm.setText(0, 0, first);
    pm.setText(0, 1, last);
    setFixedText(s().ret.returnFileName, 8, file);
    ASSERT_TRUE(files::saveReturn(s()));
  }
  std::string returnFile(const std::string& name) const {
    return pm.m.drive.file("RETURNS/" + name + ".NJ3");
  }
  test::ProgramRun print(std::vector<std::string> args) {
    args.insert(args.begin(), {"--drive", "C=" + pm.m.drive.path()});
    return runProgram(pm.m.drive, args);
  }
  test::PrintMachine pm;
};

TEST_F(PrintBatch, TwoReturnsIntoAFolderGiveTwoDocuments) {
  const std::string out = pm.m.drive.file("OUT") + "/";
  const test::ProgramRun r =
      print({"--lpt", "1=pdf:" + out, "--print", returnFile("SMITHJ"), returnFile("BAKERA")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "printed " + out + "SMITHJ.pdf (3 pages)\nprinted " + out + "BAKERA.pdf (3 pages)\n");
  EXPECT_NE(test::pdfText(out + "BAKERA.pdf").find("BAKER"), std::string::npos);
  EXPECT_EQ(test::pdfText(out + "SMITHJ.pdf").find("BAKER"), std::string::npos);
}

TEST_F(PrintBatch, TheSettingsOfTheProgramDirectoryAndOfTheCommandLine) {
  // The options say: an HP Laserjet on LPT2, Data Only.
  Options& o = s().options;
  o.printerType = PrinterType::laserJet;
  o.printerPort = '2';
  o.print.mainFormMode = PrintMode::dataOnly;
  o.print.otherFormsMode = PrintMode::dataOnly;
  o.print.printToFile = 'Y';  // --print always prints to the port
  startup::writeOptions(s());
  const std::string text = pm.m.drive.file("OUT/return.txt");
  test::ProgramRun r = print({"--lpt", "2=text:" + text, "--print", returnFile("SMITHJ")});
  EXPECT_EQ(r.status, 0) << r.err;
  std::string printed = pm.m.drive.read("OUT/return.txt").value_or("");
  EXPECT_NE(printed.find("JOHN"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("Your first name"), std::string::npos) << "the values alone";
  // Graphic mode and the Epson from the command line: the rules print as lines.
  r = print({"--lpt", "2=text:" + text, "--print", returnFile("SMITHJ"), "--print-mode", "4", "--printer",
             "epson24"});
  EXPECT_EQ(r.status, 0) << r.err;
  printed = pm.m.drive.read("OUT/return.txt").value_or("");
  EXPECT_NE(printed.find("Your first name"), std::string::npos) << printed;
  EXPECT_NE(printed.find("JOHN"), std::string::npos) << printed;
  EXPECT_EQ(r.out, "printed " + text + " (3 pages)\n");
}

TEST_F(PrintBatch, AReturnThatDoesNotLoadIsToldAndTheOthersArePrinted) {
  pm.m.drive.write("RETURNS/BROKEN.NJ3", "not a return");
  const std::string out = pm.m.drive.file("OUT") + "/";
  const test::ProgramRun r =
      print({"--lpt", "1=pdf:" + out, "--print", returnFile("BROKEN"), returnFile("MISSING"),
             pm.m.drive.file("RETURNS/x.txt"), returnFile("SMITHJ")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "nj93: " + returnFile("BROKEN") + ": Error loading tax return\n" +
                       "nj93: " + returnFile("MISSING") + ": no such file\n" +
                       "nj93: " + pm.m.drive.file("RETURNS/x.txt") +
                       ": a saved return is named NAME.NJ3 (a DOS name of at most 8 characters)\n");
  EXPECT_EQ(r.out, "printed " + out + "SMITHJ.pdf (3 pages)\n");
}

TEST_F(PrintBatch, APrinterThatIsNotReadyEndsTheRunInOneLine) {
  const std::string gone = pm.m.drive.file("GONE") + "/";
  test::ProgramRun r =
      print({"--lpt", "1=pdf:" + gone, "--print", returnFile("SMITHJ"), returnFile("BAKERA")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "nj93: LPT1 (pdf:" + gone + "): Printer not ready\n");
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(pm.m.drive.exists("GONE"));
  // A port without a printer behind it.
  s().options.printerPort = '3';
  startup::writeOptions(s());
  r = print({"--print", returnFile("SMITHJ")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "nj93: LPT3: Printer not ready\n");
  // --print goes with none of the other batch modes.
  r = print({"--print", returnFile("SMITHJ"), "--calc", returnFile("SMITHJ")});
  EXPECT_EQ(r.status, 2);
}

}  // namespace
}  // namespace nj93
