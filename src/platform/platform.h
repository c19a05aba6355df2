// The services of the machine the program runs on, made once in main and handed to the program.
// Everything that touches the host goes through these.
#pragma once

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos_fs.h"
#include "platform/launcher.h"
#include "platform/memory.h"
#include "platform/printer.h"

namespace nj93::platform {

struct Platform {
  Console& console;
  DosFileSystem& dos;
  Clock& clock;
  PrinterPorts& printers;
  ProgramLauncher& launcher;
  ConventionalMemory& memory;
};

}  // namespace nj93::platform
