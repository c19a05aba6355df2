// A run of the program as the command line asks for it: the platform services of the host, then the
// program on the terminal, on a key script, as the batch calculation, or the key echo.
#pragma once

#include "startup/command_line.h"

namespace nj93::app {

// Makes the platform services the command line asks for and runs the program; returns the exit status.
int runFromCommandLine(const startup::CommandLine& cl);

}  // namespace nj93::app
