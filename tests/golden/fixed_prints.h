// The fixed returns printed: the fixtures smith (a resident return with a value on every screen and
// every supporting form) and jones (a nonresident return) printed through the main menu's print run in
// each print mode on an Epson 9-pin and on the HP Laserjet, into a print file (the golden print files
// of tests/golden/prints) or to the virtual printer.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/printed_page.h"

namespace nj93::test {

struct FixedPrint {
  std::string fixture;      // "smith"
  std::string returnName;   // "SMITH", the return the fixture saves
  char mainFormMode;        // '1' Draft ... '4' Graphic
  char otherFormsMode;      // the other forms: Substitute when the main forms print in Graphic mode
  std::string modeName;     // "draft", "dataonly", "laser", "graphic"
  char printerType;         // '1' Epson 9-pin, '5' HP Laserjet
  std::string printerName;  // "epson9", "laserjet"
  platform::PrinterModel model;

  // "SMITH-draft-epson9"
  std::string name() const { return returnName + "-" + modeName + "-" + printerName; }
};

// How a test names the print: SMITH-draft-epson9.
void PrintTo(const FixedPrint& p, std::ostream* os);

// Both returns in the four modes on both printers.
std::vector<FixedPrint> fixedPrints();

// The bytes of the print run into the print file.
std::string printIntoFile(const FixedPrint& p);
// The print run to the virtual printer: a PDF into folder (a host folder that exists); its path.
std::string printToPdf(const FixedPrint& p, const std::string& folder);

// tests/golden/prints/NAME.prn.
std::string goldenPrintPath(const FixedPrint& p);

}  // namespace nj93::test
