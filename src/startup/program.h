// The program: start-up in its fixed order, the main menu and the tax-return menu, starting a new
// return, and shutdown with the farewell screen.
#pragma once

#include <string>
#include <vector>

#include "core/message.h"
#include "core/program_exit.h"

namespace nj93::startup {

struct Context;

// The program on a session whose platform is ready.  programFile is the program's own DOS path (as
// argv[0] on DOS, e.g. C:\DU93\NJ93.EXE); dosArgs the DOS command line after it.  Returns the exit status.
// A run ended by a signal or by the end of the terminal's input (EndRequest) ends as endRun ends it, with
// 128 + the signal, endSignal telling the caller to end the process by that signal.
int runProgram(Context& s, const std::string& programFile, const std::vector<std::string>& dosArgs);

// The start-up sequence up to the main menu: video, critical-error handler, program directory, options,
// catalogue, memory for form data, the menu screen file, the temporary storage path.  A fatal error
// throws ProgramExit.
void startUp(Context& s, const std::string& programFile);

// Shows the message, restores the cursor and ends the run with exit status 8.
[[noreturn]] void fatalStop(Context& s, Message message);

void mainMenu(Context& s, int firstKey);
void taxReturnMenu(Context& s);
void startNewReturn(Context& s, int mainForm);
// The new return in memory, without opening the editor on it.
void createNewReturn(Context& s, int mainForm);
void shutdown(Context& s);
// The end of a run that a signal ended: the return in memory, when it has unsaved changes, kept in its
// rescue file (rescueFile), the options written, every file closed and the temporary storage file
// deleted.
void endRun(Context& s, int signal);

}  // namespace nj93::startup
