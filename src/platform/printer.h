// The PC printer ports LPT1 to LPT4 (int 17h).  Each port is a sink: a host file the bytes are appended
// to, a device, or a command whose standard input they are piped into.  A port without a sink reports
// "time-out", as an unconnected printer does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace nj93::platform {

// Printer status bits of int 17h AH=02h.
namespace printer_status {
inline constexpr uint8_t kTimeOut = 0x01;
inline constexpr uint8_t kIoError = 0x08;
inline constexpr uint8_t kSelected = 0x10;
inline constexpr uint8_t kOutOfPaper = 0x20;
inline constexpr uint8_t kAcknowledge = 0x40;
inline constexpr uint8_t kNotBusy = 0x80;
inline constexpr uint8_t kReady = kSelected | kNotBusy;
}  // namespace printer_status

struct PrinterSink {
  enum class Kind { None, File, Device, Command } kind = Kind::None;
  std::string target;  // host file, device path or shell command
};

class PrinterPorts {
 public:
  PrinterPorts();
  ~PrinterPorts();
  PrinterPorts(const PrinterPorts&) = delete;
  PrinterPorts& operator=(const PrinterPorts&) = delete;

  // port: 0 = LPT1 ... 3 = LPT4.
  void configure(int port, PrinterSink sink);
  const PrinterSink& sink(int port) const;
  // Parses "file:PATH", "device:PATH", "command:CMD" or a bare path (a file).
  static PrinterSink parseSink(const std::string& text);

  // int 17h AH=02h: kReady for a configured sink, kTimeOut for none.
  uint8_t status(int port);
  // int 17h AH=00h: sends one byte; returns the status after it.
  uint8_t writeByte(int port, uint8_t byte);
  // Ends the current job on every port: flushes files and devices, closes pipes to commands.
  void flush();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace nj93::platform
