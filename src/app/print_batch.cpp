#include "app/print_batch.h"
#include "print/printer_driver.h"

#include <cstdio>
#include <memory>

#include "app/batch.h"
#include "app/return_folder.h"
#include "app/session.h"
#include "core/text.h"
#include "platform/platform.h"
#include "platform/scripted_console.h"
#include "print/print_menu.h"
#include "print/print_output.h"
#include "startup/program.h"

namespace nj93::app {

namespace {

// The print settings of the run: the whole return to the printer port, no pause (no one is there to
// change the paper), and the modes and the printer of the command line.
void settingsForTheRun(Session& s, const startup::CommandLine& cl) {
  PrintSettings& ps = s.options.print;
  ps.printJob = PrintJob::wholeReturn;
  ps.printToFile = 'N';
  ps.dataToFile = 'N';
  ps.pauseEachPage = 'N';
  if (cl.printMode) {
    ps.mainFormMode = *cl.printMode;
    // The other forms have no graphic mode.
    ps.otherFormsMode = *cl.printMode == PrintMode::graphic ? PrintMode::draft : *cl.printMode;
  }
  if (cl.printerType) {
    s.options.printerType = *cl.printerType;
    s.options.controlCodeSource =
        ControlCodeSource::defaults;  // codes set by hand were for the model of the settings
    print::loadPrinterDriver(s);
  }
}

// "LPT1 (pdf:/home/me/out/)": the port of the settings and what it prints into.
std::string portName(const Session& s) {
  const int port = printerPortIndex(s.options.printerPort);
  const platform::PrinterSink& sink = s.pf.printers.sink(port);
  static const char* const kKinds[] = {"", "", "device:", "command:", "pdf:", "text:"};
  std::string name = "LPT" + std::to_string(port + 1);
  if (sink.kind != platform::PrinterSink::Kind::None)
    name += " (" + std::string(kKinds[static_cast<int>(sink.kind)]) + sink.target + ")";
  return name;
}

void tell(const std::string& what, std::string_view why) {
  std::fprintf(stderr, "nj93: %s: %.*s\n", what.c_str(), int(why.size()), why.data());
}

}  // namespace

int printSavedReturns(const startup::CommandLine& cl, platform::DosFileSystem& dos,
                      platform::PrinterPorts& printers, platform::HostLauncher& launcher,
                      platform::ConventionalMemory& memory, const std::string& programFile) {
  platform::FixedClock clock(platform::HostClock().now());
  platform::ScriptedConsole console(&clock);
  platform::Platform pf{console, dos, clock, printers, launcher, memory};
  auto s = std::make_unique<Session>(pf);
  try {
    startup::startUp(*s, programFile);
  } catch (const ProgramExit& e) {
    if (!s->messages.fatalMessage.empty())
      std::fprintf(stderr, "nj93: %s\n", s->messages.fatalMessage.c_str());
    return e.status;
  }
  settingsForTheRun(*s, cl);
  // The message without its request for a key: "Printer not ready".
  const std::string_view printerNotReady = screen::messageText(Message::printerNotReady);
  const std::string notReady(printerNotReady.substr(0, printerNotReady.find('.')));
  // A return that cannot be printed is told and the others are printed; a printer that is not ready,
  // or a print run that ends, ends the run.
  bool failed = false;
  bool ended = !print::printerIsReady(*s);
  if (ended) tell(portName(*s), notReady);
  // The returns are reached through one drive, mapped to the folder of each in turn.
  const char returnDrive = letterForReturns(dos);
  for (size_t k = 0; k < cl.printFiles.size() && !ended; ++k) {
    const std::string& file = cl.printFiles[k];
    std::string dir, name, error;
    if (!mapReturnFolder(file, dos, dir, name, error, returnDrive)) {
      tell(file, error);
      failed = true;
      continue;
    }
    if (!dos.fileExists(dir + name + ".NJ3")) {
      tell(file, "no such file");
      failed = true;
      continue;
    }
    copyCText(s->options.dataPath, sizeof s->options.dataPath, dir);
    s->messages.lastMessage.reset();
    try {
      const print::SavedReturnPrint result = print::printSavedReturn(*s, name);
      if (result != print::SavedReturnPrint::Printed) {
        tell(file, s->messages.lastMessage ? screen::messageText(*s->messages.lastMessage)
                                           : std::string_view("the print run ended"));
        failed = true;
        ended = result == print::SavedReturnPrint::RunEnds;
      }
    } catch (const platform::KeysExhausted&) {
      // The run waited for a key: the printer not ready when the run ended, or a question no one can
      // answer here.  The run's document is given up.
      printers.abandonRun(s->printing.port);
      s->printing.target = print::PrintState::Target::None;
      if (s->messages.lastMessage == Message::printerNotReady) {
        // A document the virtual printer could not write says why.
        const std::string& why = s->printing.printerError;
        tell(portName(*s), why.empty() ? notReady : notReady + ": " + why);
      } else {
        tell(file, s->messages.lastMessage ? screen::messageText(*s->messages.lastMessage)
                                           : std::string_view("the print run waited for a key"));
      }
      failed = ended = true;
    }
  }
  app::batch::finishBatch(*s);
  return failed || ended ? 1 : 0;
}

}  // namespace nj93::app
