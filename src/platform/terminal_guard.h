// Gives the terminal back on every way out of the program: the normal end, exit(), an uncaught
// exception, and the signals that end a process.  The signals that ask the program to end (SIGHUP,
// SIGTERM, SIGINT, SIGQUIT) are only recorded, and wake the key wait, which ends the run so that the
// return in memory can be kept; a second one while the first is being dealt with ends the process at
// once.  The handlers of the faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT), and of that second
// signal, only write the prepared reset bytes, put the saved terminal modes back and re-raise the
// signal.  Also watches for the window changing size (SIGWINCH).
#pragma once

#include <string>

#include <termios.h>

namespace nj93::platform::terminal_guard {

// From now on a way out writes leave to outFd and sets the modes saved on ttyFd back.  Installs the
// handlers the first time.
void arm(int ttyFd, const termios& saved, int outFd, const std::string& leave);

// Gives the terminal back now, if armed, and disarms.
void restoreNow();

// Starts watching for size changes: SIGWINCH, and a signal asking the program to end, then write a
// byte to wakeFd, so that a poll wakes.
void watchResize(int wakeFd);
void stopWatchingResize();

// The signal that asked the program to end since the handlers were installed, 0 when none.
int endRequested();
// Records an end as the handlers do (the terminal's input ended).
void requestEnd(int signal);

// True once after each size change.
bool takeResize();

}  // namespace nj93::platform::terminal_guard
