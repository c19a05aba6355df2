// The console on a real terminal: the cells shown with CP437 turned into Unicode (always written as
// UTF-8) and PC attributes into the terminal's colours, only changed cells written, with the strings of
// the terminal's terminfo entry; keys read as raw bytes and decoded from the escape sequences of xterm,
// tmux, rxvt and the Linux console.  The terminal is restored on every way out: normal exit, a fatal error,
// SIGINT, SIGTERM, SIGHUP and SIGSEGV.  A signal that asks the program to end (SIGHUP, SIGTERM, SIGINT,
// SIGQUIT), or the end of the terminal's input, makes the key wait throw EndRequest.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/console.h"

namespace nj93::platform {

class TerminalConsole : public Console {
 public:
  // Takes over the terminal on standard input and output (its type from TERM).
  TerminalConsole();
  // For benchmarks and tests: draws to out (a terminal of the given type and size) and reads keys from
  // the file descriptor inFd (-1 for none).  The process's terminal and signals are left alone.
  TerminalConsole(std::FILE* out, int inFd, const std::string& termType, int rows, int cols);
  ~TerminalConsole() override;

  void present() override;
  bool keyWaiting(int timeoutMs) override;
  KeyStroke takeKey() override;
  void bell() override;
  uint8_t keyboardFlags() override;
  void setKeyboardFlags(uint8_t flags) override;

  // Restores the terminal now (also done by the destructor); safe to call twice.
  void restore();
  // release restores the terminal for another program; reacquire takes it over again as the
  // constructor did and has the next present draw every cell.
  void release() override;
  void reacquire() override;

  // For tests: the terminal now has this size, as a real one reports after SIGWINCH.
  void resized(int rows, int cols);

  // The Esc delay: a lone Esc is the Esc key when no further byte follows within it.
  static constexpr int kEscDelayMs = 25;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace nj93::platform
