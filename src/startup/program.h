// Running the program: on the terminal, on a scripted console, or one of the batch modes.
#pragma once

#include <string>
#include <vector>

#include "startup/command_line.h"

namespace nj93 {
class Session;
}

namespace nj93::startup {

// Thrown to end the run with an exit status (a fatal start-up error ends with 8).
struct ProgramExit {
  int status;
};

// Makes the platform services the command line asks for and runs the program; returns the exit status.
int runFromCommandLine(const CommandLine& cl);

// The program on a session whose platform is ready: start-up, main menu, shutdown.  dosArgs is the
// DOS command line after the program name.  Returns the exit status.
int runProgram(Session& s, const std::vector<std::string>& dosArgs);

}  // namespace nj93::startup
