// Gives the terminal back on every way out of the program: the normal end, exit(), an uncaught
// exception, and the signals that end a process (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT).  The signal handlers only write the prepared reset bytes, put the saved
// terminal modes back and re-raise the signal.  Also watches for the window changing size (SIGWINCH).
#pragma once

#include <string>

#include <termios.h>

namespace nj93::platform::terminal_guard {

// From now on a way out writes leave to outFd and sets the modes saved on ttyFd back.  Installs the
// handlers the first time.
void arm(int ttyFd, const termios& saved, int outFd, const std::string& leave);

// Gives the terminal back now, if armed, and disarms.
void restoreNow();

// Starts watching for size changes: SIGWINCH then writes a byte to wakeFd, so that a poll wakes.
void watchResize(int wakeFd);
void stopWatchingResize();

// True once after each size change.
bool takeResize();

}  // namespace nj93::platform::terminal_guard
