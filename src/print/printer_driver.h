// Printer drivers: the byte strings of the fifteen printer functions (control codes A to O) of the
// chosen printer model, read from its .DRV file, and the codes the user set by hand for dot-matrix
// printers.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/options.h"

namespace nj93::platform {
class DosFileSystem;
}

namespace nj93::print {

struct Context;

inline constexpr int kControlCodes = 15;

class PrinterDriver {
 public:
  // Reads the drivers through dos; the printer and the manual codes are those of options.
  PrinterDriver(platform::DosFileSystem& dos, Options& options) : dos_(dos), options_(options) {}

  // Loads the driver of the current printerType into the control codes, then applies the manual codes
  // or refreshes them from the driver.  False when the driver's file is found neither in the current
  // directory nor on B: (the codes stay as they were).
  bool load();
  // The bytes of control code c ('A'-'O').
  std::string_view controlCode(char c) const;
  // The file name of a printer model's driver.
  static const char* driverFileName(PrinterType printerType);

  // With codes from the driver ("D"): copies the first five bytes of codes A to K into the manual
  // codes, so that the control-code editor shows them.  With codes set by hand ("M"): replaces codes A
  // to K by the manual codes, each ended by its first zero byte.
  void applyManualCodes();

  std::array<std::string, kControlCodes> codes;

 private:
  platform::DosFileSystem& dos_;
  Options& options_;
};

// PrinterDriver::load of the print layer's driver, with printDriverNotFound when the driver's file is not
// found.
void loadPrinterDriver(Context& s);

}  // namespace nj93::print
