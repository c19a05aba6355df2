/*
 * Reads the control codes of the chosen printer from its driver file and then reconciles the first
 * eleven with the manual codes in the options. controlCodeSource decides the direction: driver
 * codes are copied out to the options, or manual codes replace those just read. It must therefore
 * be set before load or applyManualCodes is called.
 */
#include "print/printer_driver.h"

#include "print/context.h"

namespace nj93::print {

const char* PrinterDriver::driverFileName(PrinterType printerType) {
  switch (printerType) {
    case PrinterType::epson24:
      return "EPSON24.DRV";
    case PrinterType::ibm9:
      return "IBM9.DRV";
    case PrinterType::ibm24:
      return "IBM24.DRV";
    case PrinterType::laserJet:
    case PrinterType::deskJet:
      return "HP.DRV";
    default:
      return "EPSON9.DRV";
  }
}

bool PrinterDriver::load() {
  platform::DosFileSystem& dos = dos_;
  const char* name = driverFileName(options_.printerType);
  int h = dos.open(name, "rt");
  if (h < 0) h = dos.open(std::string("B:") + name, "rt");
  if (h >= 0) {
    std::string line;
    bool noNewline = false;
    while (dos.readLine(h, line, &noNewline) && !noNewline) {
      // A line is a letter, '=', optional blanks and the bytes, with or without quotes: B= "xyz"
      // puts xyz into codes[1]. Other lines are skipped.
      if (line.empty() || line[0] < 'A' || line[0] > 'O') continue;
      size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      size_t i = eq + 1;
      while (i < line.size() && line[i] == ' ') ++i;
      if (i < line.size() && line[i] == '"') ++i;
      size_t end = line.find('"', i);
      std::string bytes = line.substr(i, end == std::string::npos ? std::string::npos : end - i);
      // A code is kept zero-terminated, so it ends at its first zero byte.
      if (size_t z = bytes.find('\0'); z != std::string::npos) bytes.resize(z);
      codes[static_cast<size_t>(line[0] - 'A')] = bytes;
    }
    dos.close(h);
  }
  // Runs even when no driver file was found, so manual codes still take effect.
  applyManualCodes();
  return h >= 0;
}

void loadPrinterDriver(Context& s) {
  if (!s.driver.load()) s.messages.showMessage(Message::printDriverNotFound);
}

void PrinterDriver::applyManualCodes() {
  auto& manual = options_.manualCodes;
  if (options_.controlCodeSource == ControlCodeSource::defaults) {
    for (size_t j = 0; j < 11; ++j) {
      const std::string& c = codes[j];
      // Codes shorter than five bytes are filled with zeros. Byte 155 is stored as -101, and the
      // cast to uint8_t below turns it back into 155.
      for (size_t t = 0; t < 5; ++t)
        manual[t][j] = t < c.size() ? static_cast<int16_t>(static_cast<signed char>(c[t])) : 0;
    }
    return;
  }
  for (size_t j = 0; j < 11; ++j) {
    std::string c;
    for (size_t t = 0; t < 5; ++t) {
      auto b = static_cast<uint8_t>(manual[t][j]);
      if (b == 0) break;
      c += static_cast<char>(b);
    }
    codes[j] = c;
  }
}

std::string_view PrinterDriver::controlCode(char c) const {
  if (c < 'A' || c > 'O') return {};
  return codes[static_cast<size_t>(c - 'A')];
}

}  // namespace nj93::print
