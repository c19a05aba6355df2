#include "app/run.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/batch.h"
#include "app/batch_files.h"
#include "app/print_batch.h"
#include "app/printed_documents.h"
#include "app/return_folder.h"
#include "app/session.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/scripted_console.h"
#include "platform/terminal_console.h"
#include "startup/install.h"
#include "startup/key_echo.h"
#include "startup/program.h"

namespace nj93::app {

using startup::CommandLine;

namespace {

// Maps the drives of the command line; C: defaults to the folder of the user's data.
bool mapDrives(const CommandLine& cl, platform::DosFileSystem& dos) {
  bool haveC = false;
  for (const auto& [letter, folder] : cl.drives) {
    if (!platform::hostFolderExists(folder)) {
      std::fprintf(stderr, "nj93: --drive %c=%s: no such folder\n", letter, folder.c_str());
      return false;
    }
    dos.mapDrive(letter, folder);
    if (letter == 'C') haveC = true;
  }
  if (!haveC) {
    std::string folder = platform::defaultDriveFolder();
    if (!platform::ensureHostFolder(folder)) {
      std::fprintf(stderr, "nj93: cannot create the folder of drive C: %s\n", folder.c_str());
      return false;
    }
    dos.mapDrive('C', folder);
  }
  char programDrive = static_cast<char>(cl.programDir[0] & ~0x20);
  if (!dos.isMapped(programDrive)) {
    std::fprintf(stderr, "nj93: the program directory %s is on drive %c:, which is not mapped\n",
                 cl.programDir.c_str(), programDrive);
    return false;
  }
  return true;
}

void configurePrinters(const CommandLine& cl, platform::DosFileSystem& dos,
                       platform::PrinterPorts& printers) {
  // By default LPT1 is the virtual printer, writing each print run as a PDF into the folder PRINTS of
  // the program directory, so that printing gives a document out of the box.
  std::string prints = dos.hostPath(cl.programDir + "\\PRINTS");
  if (!prints.empty())
    printers.configure(0, platform::PrinterSink{platform::PrinterSink::Kind::Pdf, prints, true});
  for (const auto& [port, sink] : cl.lpts)
    printers.configure(port - 1, platform::PrinterPorts::parseSink(sink));
}

// Rows first..last of the console as text lines, trailing blanks dropped, blank lines left out.
std::string screenText(const platform::Console& console, int first, int last) {
  std::string out;
  for (int r = first; r <= last; ++r) {
    std::string line;
    for (int c = 0; c < platform::kScreenCols; ++c) line += static_cast<char>(console.at(r - 1, c).ch);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty()) out += line + "\n";
  }
  return out;
}

// A return described in JSON, or a key script, is far smaller than this; a larger input (or a device
// that never ends) is refused rather than read until memory runs out.
constexpr size_t kLargestInput = size_t(16) << 20;

// The batch calculation: no screen, the options of the program directory, one JSON object of the
// computed return on the standard output.
int runBatch(const CommandLine& cl, platform::DosFileSystem& dos, platform::PrinterPorts& printers,
             platform::HostLauncher& launcher, platform::ConventionalMemory& memory,
             const std::string& programFile) {
  const bool saved = !cl.calcFiles.empty();
  const std::string& file = saved ? cl.calcFiles[0] : cl.calcJsonFile;
  std::string jsonText, dir, name, error;
  if (saved) {
    if (!mapSavedReturn(file, dos, dir, name, error)) {
      std::fprintf(stderr, "nj93: %s: %s\n", file.c_str(), error.c_str());
      return 1;
    }
  } else if (bool tooLarge = false; auto text = platform::readHostFile(file, kLargestInput, tooLarge)) {
    jsonText = std::move(*text);
  } else {
    std::fprintf(stderr, "nj93: %s: %s\n", file.c_str(),
                 tooLarge ? "larger than a return can be (more than 16 MB)" : "cannot read the file");
    return 1;
  }
  // --save OUT: OUT names the return file, or a folder that takes the return under its own name.
  std::optional<batch::SaveTarget> save;
  if (!cl.saveFile.empty()) {
    save.emplace();
    save->force = cl.force;
    const bool folder = platform::hostFolderExists(cl.saveFile);
    if (folder ? !mapHostFolder(cl.saveFile, dos, save->dir, error)
               : !mapReturnFolder(cl.saveFile, dos, save->dir, save->name, error)) {
      std::fprintf(stderr, "nj93: %s: %s\n", cl.saveFile.c_str(), error.c_str());
      return 1;
    }
  }
  platform::FixedClock clock(platform::HostClock().now());
  platform::ScriptedConsole console(&clock);
  platform::Platform pf{console, dos, clock, printers, launcher, memory};
  auto s = std::make_unique<Session>(pf);
  app::batch::Outcome outcome;
  try {
    startup::startUp(*s, programFile);
    const batch::SaveTarget* target = save ? &*save : nullptr;
    batch::OutputStyle style;
    style.labels = cl.labels;
    style.text = cl.text;
    outcome = saved ? app::batch::calculateSavedReturn(*s, dir, name, target, style)
                    : app::batch::calculateJson(*s, jsonText, target, style);
  } catch (const ProgramExit& e) {
    if (!s->messages.fatalMessage.empty())
      std::fprintf(stderr, "nj93: %s\n", s->messages.fatalMessage.c_str());
    return e.status;
  } catch (const platform::KeysExhausted&) {
    outcome.status = 1;
    outcome.error = "the computation waited for a key";
  }
  app::batch::finishBatch(*s);
  if (outcome.status != 0) {
    std::fprintf(stderr, "nj93: %s: %s\n", outcome.inSave ? cl.saveFile.c_str() : file.c_str(),
                 outcome.error.c_str());
    return outcome.status;
  }
  // The whole output is written at once.
  if (!platform::writeStandardOutput(outcome.output, error)) {
    std::fprintf(stderr, "nj93: standard output: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int runFromCommandLine(const CommandLine& cl) {
  // One way to run at a time, and one return for what takes one: refused before a drive is mapped or
  // a data file installed.
  const bool calc = !cl.calcFiles.empty() || !cl.calcJsonFile.empty();
  if (cl.print && (calc || !cl.keys.empty())) {
    std::fprintf(stderr, "nj93: --print cannot be combined with --calc, --calc-json or --keys\n");
    return 2;
  }
  if (calc && ((!cl.calcFiles.empty() && !cl.calcJsonFile.empty()) || !cl.keys.empty())) {
    std::fprintf(stderr, "nj93: --calc, --calc-json and --keys cannot be combined\n");
    return 2;
  }
  const bool several = calculatesSeveralReturns(cl.calcFiles);
  if (several && (!cl.saveFile.empty() || cl.text)) {
    std::fprintf(stderr, "nj93: %s takes one return, not several --calc files or a folder\n",
                 cl.text ? "--text" : "--save");
    return 2;
  }
  platform::DosFileSystem dos;
  if (!mapDrives(cl, dos)) return 2;
  const std::string programFile = cl.programDir + "\\NJ93.EXE";
  // A program directory that does not exist yet gets the program's data files, as a DOS installer
  // would put them there; --install puts back the ones that were removed.
  if (cl.install || !dos.directoryExists(cl.programDir)) {
    startup::InstallReport report = startup::installDataFiles(dos, cl.programDir);
    if (!report.ok) {
      std::fprintf(stderr, "nj93: installing the data files into %s: %s\n", cl.programDir.c_str(),
                   report.error.c_str());
      return 8;
    }
    if (cl.install) {
      for (const std::string& name : report.installed)
        std::printf("installed %s\\%s\n", cl.programDir.c_str(), name.c_str());
      if (report.installed.empty()) std::printf("every data file is in %s\n", cl.programDir.c_str());
      return 0;
    }
  }
  platform::PrinterPorts printers;
  configurePrinters(cl, dos, printers);
  platform::HostLauncher launcher;
  platform::ConventionalMemory memory;

  if (cl.print) {
    int status = printSavedReturns(cl, dos, printers, launcher, memory, programFile);
    tellPrintedDocuments(printers);
    return status;
  }

  if (calc) {
    if (several) return calculateSavedReturns(cl.calcFiles, dos, programFile, cl.labels);
    return runBatch(cl, dos, printers, launcher, memory, programFile);
  }

  if (!cl.keys.empty()) {
    // --keys @FILE reads the script from the host file FILE.
    std::string script = cl.keys;
    const bool fromFile = script[0] == '@';
    const std::string file = fromFile ? script.substr(1) : std::string();
    if (fromFile) {
      bool tooLarge = false;
      auto text = platform::readHostFile(file, kLargestInput, tooLarge);
      if (!text) {
        std::fprintf(stderr, "nj93: %s: %s\n", file.c_str(),
                     tooLarge ? "larger than a key script can be (more than 16 MB)" : "cannot read the file");
        return 1;
      }
      script = std::move(*text);
    }
    platform::FixedClock clock(platform::HostClock().now());
    platform::ScriptedConsole console(&clock);
    try {
      console.type(script);
    } catch (const std::invalid_argument& e) {
      // A script on the command line is a bad command line; one in a file, input that cannot be used.
      if (!fromFile) {
        std::fprintf(stderr, "nj93: %s\n", e.what());
        return 2;
      }
      std::fprintf(stderr, "nj93: %s: %s\n", file.c_str(), e.what());
      return 1;
    }
    platform::Platform pf{console, dos, clock, printers, launcher, memory};
    auto s = std::make_unique<Session>(pf);
    try {
      int status = startup::runProgram(*s, programFile, cl.dosArgs);
      std::fputs(s->messages.standardOutput.c_str(), stdout);
      if (!s->messages.fatalMessage.empty())
        std::fprintf(stderr, "nj93: %s\n", s->messages.fatalMessage.c_str());
      tellPrintedDocuments(printers);
      return status;
    } catch (const platform::KeysExhausted&) {
      std::fprintf(stderr, "nj93: the key script ended while the program waited for a key\n");
      tellPrintedDocuments(printers);
      return 1;
    }
  }

  if (!platform::onTerminal()) {
    std::fprintf(stderr, "nj93: needs a terminal (or --keys SCRIPT, --calc FILE; see --help)\n");
    return 2;
  }
  platform::HostClock clock;
  int status = 0;
  int endSignal = 0;
  std::string farewell, fatal, output, rescueFile;
  {
    platform::TerminalConsole console;
    platform::Platform pf{console, dos, clock, printers, launcher, memory};
    auto s = std::make_unique<Session>(pf);
    if (cl.keyEcho) {
      try {
        status = startup::runKeyEcho(*s);
      } catch (const platform::EndRequest& e) {
        endSignal = e.signal;
      }
    } else {
      status = startup::runProgram(*s, programFile, cl.dosArgs);
      endSignal = s->endSignal;
      rescueFile = s->rescueFile;
      fatal = s->messages.fatalMessage;
      output = s->messages.standardOutput;
      if (status == 0) farewell = screenText(console, 10, 12);
    }
  }
  // The terminal is back to the shell.  A run a signal ended ends as that signal ends a process, after
  // telling a terminal that is still there where the unsaved return went.
  if (endSignal != 0) {
    if (!rescueFile.empty() && platform::errorsGoToTerminal()) {
      const std::string host = dos.hostPath(rescueFile);
      std::fprintf(stderr,
                   "nj93: the unsaved return is kept in %s; \"Continue with the return in memory\" (3 on "
                   "the tax-return menu) loads it\n",
                   host.empty() ? rescueFile.c_str() : host.c_str());
    }
    platform::endBySignal(endSignal);
  }
  if (cl.keyEcho) return status;
  // What the last screen said is told there too.
  std::fputs(output.c_str(), stdout);
  if (!fatal.empty()) std::fprintf(stderr, "nj93: %s\n", fatal.c_str());
  if (!farewell.empty()) std::fputs(farewell.c_str(), stdout);
  tellPrintedDocuments(printers);
  return status;
}

}  // namespace nj93::app
