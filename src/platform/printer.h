// The PC printer ports LPT1 to LPT4 (int 17h).  Each port is a sink: a host file the bytes are appended
// to, a device, a command whose standard input they are piped into, or the virtual printer, which
// writes each print run as a PDF or text document.  A port without a sink reports "time-out", as an
// unconnected printer does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/virtual_printer.h"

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
  enum class Kind { None, File, Device, Command, Pdf, Text } kind = Kind::None;
  std::string target;  // host file, device path, shell command, or the document's file or folder
  // The virtual printer makes its folder when it is not there (the program's own folder of prints).
  bool makesFolder = false;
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
  // Parses "file:PATH", "device:PATH", "command:CMD", "pdf:PATH", "text:PATH" or a bare path (a file).
  static PrinterSink parseSink(const std::string& text);

  // int 17h AH=02h: kReady for a configured sink (for the virtual printer: one whose folder can be
  // written), kTimeOut for none, kIoError for one that cannot be opened.
  uint8_t status(int port);
  // int 17h AH=00h: sends one byte; returns the status after it.
  uint8_t writeByte(int port, uint8_t byte);
  // Ends the current job on every port that takes the bytes as they come: flushes files and devices,
  // closes pipes to commands.  The virtual printer's run goes on.
  void flush();

  // A print run begins on a port: the virtual printer reads what follows as the model's codes and
  // names the document after the return.  Bytes sent outside a run make a run of their own.
  void beginRun(int port, const PrintRunInfo& info);
  // The run ends: the job of the sink ends, and the virtual printer writes its document.  False when
  // the document could not be written (error says why); the run is kept for another endRun, or for
  // abandonRun.
  bool endRun(int port, std::string& error);
  void abandonRun(int port);
  // The documents the virtual printer wrote, in order; and the one the last run of a port wrote.
  const std::vector<WrittenDocument>& documents() const;
  const WrittenDocument* lastDocument(int port) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace nj93::platform
