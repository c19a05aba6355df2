// Printer drivers: the byte strings of the fifteen printer functions (control codes A to O) of the
// chosen printer model, read from its .DRV file, and the codes the user set by hand for dot-matrix
// printers.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace nj93 {
class Session;
}

namespace nj93::print {

inline constexpr int kControlCodes = 15;

class PrinterDriver {
 public:
  explicit PrinterDriver(Session& s) : s_(s) {}

  // Loads the driver of the current printerType into the control codes, then applies the manual codes
  // or refreshes them from the driver.
  void loadPrinterDriver();
  // The bytes of control code c ('A'-'O').
  std::string_view controlCode(char c) const;
  // The file name of a printer model's driver.
  static const char* driverFileName(char printerType);

  // With codes from the driver ("D"): copies the first five bytes of codes A to K into the manual
  // codes, so that the control-code editor shows them.  With codes set by hand ("M"): replaces codes A
  // to K by the manual codes, each ended by its first zero byte.
  void applyManualCodes();

  std::array<std::string, kControlCodes> codes;

 private:
  Session& s_;
};

}  // namespace nj93::print
