// A small model of an ANSI terminal for tests of the terminal back end: it reads the bytes the back end
// writes and keeps the screen they make, cell by cell (character and rendition), with the cursor and
// the modes.  It knows the sequences of the terminfo entries the tests use (xterm, tmux, the Linux
// console, ANSI) and records any other sequence as an error, so that stray bytes fail a test.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal_painter.h"

namespace nj93::test {

class AnsiTerminal {
 public:
  struct Cell {
    char32_t ch = ' ';
    platform::Rendition rendition;
  };

  AnsiTerminal(int rows, int cols);

  void feed(std::string_view bytes);

  const Cell& at(int row, int col) const { return cells_[static_cast<size_t>(row * cols_ + col)]; }
  // Row r (from 0) as UTF-8 text.
  std::string text(int row) const;
  int cursorRow() const { return row_; }
  int cursorCol() const { return col_; }
  bool cursorVisible() const { return cursorVisible_; }
  bool alternateScreen() const { return alternate_; }
  bool autoWrap() const { return autoWrap_; }
  bool altSendsEsc() const { return altSendsEsc_; }
  int bells() const { return bells_; }
  // Sequences the model did not know, as readable text; empty when all bytes were understood.
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  void put(char32_t ch);
  void csi(std::string_view params, char final, bool priv);
  void sgr(std::string_view params);
  void clearAll();

  int rows_, cols_;
  std::vector<Cell> cells_;
  int row_ = 0, col_ = 0;
  bool pendingWrap_ = false;
  platform::Rendition pen_;
  int savedRow_ = 0, savedCol_ = 0;
  platform::Rendition savedPen_;
  bool cursorVisible_ = true, alternate_ = false, autoWrap_ = true, altSendsEsc_ = false;
  int bells_ = 0;
  std::string pending_;
  std::vector<std::string> errors_;
};

}  // namespace nj93::test
