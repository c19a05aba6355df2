// Printing saved returns without a terminal (nj93 --print SMITHJ.NJ3 ...): the main menu's print run
// for those returns, the whole of each, with the print settings of the program directory's options
// (--print-mode and --printer override the modes and the printer model for the run), to the printer
// port of the settings.  Nothing waits for a key: a printer that is not ready, or a return that does
// not load, is told in one line on standard error.
#pragma once

#include <string>

#include "startup/command_line.h"

namespace nj93::platform {
class DosFileSystem;
class PrinterPorts;
class HostLauncher;
class ConventionalMemory;
}  // namespace nj93::platform

namespace nj93::app {

// The exit status: 0 when every return was printed; 1 when one did not load (the others are printed)
// or the printer was not ready (the run ends there); 8 after a fatal start-up error.
int printSavedReturns(const startup::CommandLine& cl, platform::DosFileSystem& dos,
                      platform::PrinterPorts& printers, platform::HostLauncher& launcher,
                      platform::ConventionalMemory& memory, const std::string& programFile);

}  // namespace nj93::app
