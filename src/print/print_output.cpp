#include "print/print_output.h"

#include "core/text.h"
#include "forms/join_path.h"
#include "platform/printer.h"
#include "print/context.h"
#include "print/printer_setup.h"
#include "screen/keycodes.h"

namespace nj93::print {

namespace {

constexpr uint8_t kNotReady = platform::printer_status::kTimeOut | platform::printer_status::kIoError |
                              platform::printer_status::kOutOfPaper | platform::printer_status::kAcknowledge;

// What the run is for: the printer model of the print setup, and the return the document is named
// after.
platform::PrintRunInfo runInfo(const Context& s) {
  std::string name(trimRight(cText(s.ret.returnFileName, 8)));
  return {printerModel(s.options.printerType).value_or(platform::PrinterModel::Epson9), name};
}

void beginPrinterRun(Context& s, int port) {
  PrintState& p = s.printing;
  p.target = PrintState::Target::Printer;
  p.port = port;
  p.printerError.clear();
  s.pf.printers.beginRun(port, runInfo(s));
}

// Ends the printer's run.  A document the virtual printer cannot write is "not ready" like a printer:
// printerNotReady until the user has put it right (then it is written) or gives it up with Esc.  Row 24 then
// tells where the document went.
void endPrinterRun(Context& s) {
  const int port = s.printing.port;
  std::string& error = s.printing.printerError;
  while (!s.pf.printers.endRun(port, error)) {
    s.messages.showMessage(Message::printerNotReady);
    if (s.keys.readKey() == screen::key::kEsc) {
      s.pf.printers.abandonRun(port);
      return;
    }
  }
  if (const platform::WrittenDocument* d = s.pf.printers.lastDocument(port)) {
    // A path too long for the place keeps its end, the document's name.
    const std::string lead = "Printed to ";
    const size_t room = screen::Messages::kNoticeWidth - lead.size();
    s.messages.showNotice(
        lead + (d->path.size() <= room ? d->path : "..." + d->path.substr(d->path.size() - (room - 3))));
  }
}

void writePending(Context& s) {
  PrintState& p = s.printing;
  if (p.pendingCount == 0) return;
  long wrote = s.pf.dos.write(p.fileHandle, p.pending.data(), p.pendingCount);
  if (wrote != p.pendingCount) p.outputFailed = true;
  p.pendingCount = 0;
}

}  // namespace

bool printerIsReady(Context& s) {
  if (s.options.print.printToFile != 'N') return true;
  return (s.pf.printers.status(printerPortIndex(s.options.printerPort)) & kNotReady) == 0;
}

bool checkPrinterReady(Context& s) {
  if (printerIsReady(s)) return true;
  s.messages.showMessage(Message::printerNotReady);
  return s.keys.readKey() != screen::key::kEsc;
}

bool openPrintOutput(Context& s) {
  PrintState& p = s.printing;
  p.outputFailed = false;
  p.pendingCount = 0;
  if (s.options.print.printToFile == 'Y') {
    std::string name = forms::joinPath(cText(s.options.printFilePath, sizeof s.options.printFilePath),
                                       cText(s.ret.returnFileName, 8), ".LDT");
    p.fileHandle = s.pf.dos.open(name, "wb");
    if (p.fileHandle >= 0) {
      p.target = PrintState::Target::File;
      p.fileName = name;
      return true;
    }
    s.messages.showMessage(Message::cannotCreateTaxFile);
    beginPrinterRun(s, 0);  // the standard printer stream, PRN
    return false;
  }
  beginPrinterRun(s, printerPortIndex(s.options.printerPort));
  return true;
}

void outputByte(Context& s, uint8_t byte) {
  PrintState& p = s.printing;
  switch (p.target) {
    case PrintState::Target::File:
      p.pending[static_cast<size_t>(p.pendingCount++)] = byte;
      if (p.pendingCount == int(p.pending.size())) writePending(s);
      break;
    case PrintState::Target::Printer:
      s.pf.printers.writeByte(p.port, byte);
      break;
    case PrintState::Target::None:
      break;
  }
}

void outputBytes(Context& s, std::string_view bytes) {
  for (char c : bytes) outputByte(s, static_cast<uint8_t>(c));
}

void flushPrintOutput(Context& s) {
  PrintState& p = s.printing;
  if (p.target == PrintState::Target::File) {
    writePending(s);
  } else if (p.target == PrintState::Target::Printer) {
    s.pf.printers.flush();
  }
}

bool printFileFailed(Context& s) {
  PrintState& p = s.printing;
  if (p.target != PrintState::Target::File) return false;
  writePending(s);
  return p.outputFailed;
}

bool closePrintOutput(Context& s) {
  PrintState& p = s.printing;
  bool ok = true;
  if (p.target == PrintState::Target::File) {
    writePending(s);
    s.pf.dos.close(p.fileHandle);
    p.fileHandle = -1;
    ok = !p.outputFailed;
    if (!ok) {
      // A print file the drive would not take whole holds part of the forms only: it is deleted.
      s.pf.dos.remove(p.fileName);
      s.messages.showMessage(Message::disketteError);
    }
  } else if (p.target == PrintState::Target::Printer) {
    endPrinterRun(s);
  }
  p.target = PrintState::Target::None;
  p.outputFailed = false;
  return ok;
}

}  // namespace nj93::print
