/*
 * Prints a fixture's saved return on a fresh test machine and gives back either the bytes of the
 * print file or the path of a PDF. Both ways go through one helper, which starts the program,
 * overwrites the print options and prints the saved return. They differ in the print-to-file
 * letter and in the PDF sink that must be set on the printer port before the run. The table of
 * cases gives values that either way accepts.
 */
#include "golden/fixed_prints.h"

#include <map>
#include <mutex>
#include <stdexcept>

#include "core/text.h"
#include "golden/golden_script.h"
#include "platform/printer.h"
#include "print/print_menu.h"
#include "print/printer_driver.h"
#include "startup/options.h"
#include "support/test_machine.h"

namespace nj93::test {

namespace {

const std::string kGoldenDir = goldenDir();

// A machine with the shipped data and the fixture's returns, started up, printing the fixed return
// as the print setup of p says; the main menu's print of that return.
void print(TestMachine& m, const FixedPrint& p, char printToFile) {
  m.installData();
  for (const auto& [path, bytes] : fixtureFiles(p.fixture)) m.drive.write(path, bytes);
  m.startUp();
  Session& s = m.s();
  Options& o = s.options;
  o.printerType = PrinterType(p.printerType);
  o.controlCodeSource = ControlCodeSource::defaults;
  // Loaded after the printer type and the code source are set, so that the call sees this print's
  // choices and not those startup left.
  print::loadPrinterDriver(s);
  o.printerPort = '1';
  o.print.mainFormMode = PrintMode(p.mainFormMode);
  o.print.otherFormsMode = PrintMode(p.otherFormsMode);
  o.print.printJob = PrintJob::wholeReturn;
  o.print.printToFile = printToFile;
  copyCText(o.printFilePath, sizeof o.printFilePath, "C:\\DU93");
  copyCText(o.dataPath, sizeof o.dataPath, "C:\\DU93");
  s.printing.printedLines = 1;
  // Any other outcome throws with the screen's text, so a print that stopped is not taken for a
  // result.
  if (print::printSavedReturn(s, p.returnName) != print::SavedReturnPrint::Printed)
    throw std::runtime_error(p.name() + " was not printed: " + m.con().screen());
}

}  // namespace

void PrintTo(const FixedPrint& p, std::ostream* os) {
  *os << p.name();
}

std::vector<FixedPrint> fixedPrints() {
  struct Mode {
    char main, other;
    const char* name;
  };
  const Mode modes[] = {
      {'1', '1', "draft"}, {'2', '2', "dataonly"}, {'3', '3', "laser"}, {'4', '1', "graphic"}};
  struct Printer {
    char type;
    const char* name;
    platform::PrinterModel model;
  };
  const Printer printers[] = {{'1', "epson9", platform::PrinterModel::Epson9},
                              {'5', "laserjet", platform::PrinterModel::HpLaserJet}};
  std::vector<FixedPrint> out;
  for (const auto& [fixture, name] : {std::pair{"smith", "SMITH"}, std::pair{"jones", "JONES"}}) {
    for (const Mode& mode : modes) {
      // The printer changes fastest: SMITH-draft-epson9, SMITH-draft-laserjet,
      // SMITH-dataonly-epson9 and so on, 2 returns x 4 modes x 2 printers = 16.
      for (const Printer& printer : printers)
        out.push_back(
            {fixture, name, mode.main, mode.other, mode.name, printer.type, printer.name, printer.model});
    }
  }
  return out;
}

std::string printIntoFile(const FixedPrint& p) {
  TestMachine m;
  print(m, p, 'Y');
  // A missing print file gives an empty string, not an exception.
  return m.drive.read("DU93/" + p.returnName + ".LDT").value_or("");
}

std::string printToPdf(const FixedPrint& p, const std::string& folder) {
  TestMachine m;
  // Port index 0 is the one the helper selects with printer port '1'.
  m.printers.configure(0, platform::PrinterPorts::parseSink("pdf:" + folder + "/"));
  print(m, p, 'N');
  const platform::WrittenDocument* d = m.printers.lastDocument(0);
  if (d == nullptr) throw std::runtime_error(p.name() + ": no document was written");
  // The path is returned by value, since the document belongs to the machine that ends here.
  return d->path;
}

std::string goldenPrintPath(const FixedPrint& p) {
  return kGoldenDir + "/prints/" + p.name() + ".prn";
}

}  // namespace nj93::test
