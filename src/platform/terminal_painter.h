// Turns the 80 x 25 cells of video memory into the bytes a terminal needs to show them: CP437 characters
// as UTF-8, PC attributes as the terminal's colours, only the cells that changed since the last update,
// the cursor placed, shown or hidden.  It remembers what the terminal shows (cells, rendition, cursor),
// so that small changes cost few bytes.  It only builds bytes; the console writes them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/console.h"
#include "platform/terminal_caps.h"

namespace nj93::platform {

// How a PC attribute is shown: ANSI colour numbers (-1 for the terminal's default) and renditions.
struct Rendition {
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const Rendition&) const = default;
};

// The ANSI colour of a PC colour 0-7 (PC colours are BGR, ANSI colours RGB: bits 0 and 2 swap).
inline int ansiColour(int pc) {
  return (pc & 2) | ((pc & 1) << 2) | ((pc & 4) >> 2);
}

// The rendition of a PC attribute on a terminal of 16 or more colours (bright foregrounds as colours
// 8-15), of 8 colours (bright foregrounds as bold) or of none (bold, and reverse video where the
// background is the lighter colour).  Bit 7 is blink, never a bright background.
Rendition renditionOf(uint8_t attr, int colours);

class TerminalPainter {
 public:
  explicit TerminalPainter(TermCaps caps);

  // Bytes that take the terminal over (alternate screen, no automatic margins, Alt as an Esc prefix)
  // and that give it back (the reverse, default rendition, cursor shown).
  std::string enterBytes() const;
  std::string leaveBytes() const;

  // Appends the bytes that bring the terminal (termRows x termCols, the screen at its top left) to the
  // cells and the cursor.
  void update(const std::array<Cell, kScreenCells>& cells, int cursorRow, int cursorCol, bool cursorVisible,
              int termRows, int termCols, std::string& out);

  // Appends the bytes of the notice shown in place of the screen while the terminal is smaller than
  // 80 x 25; the next update repaints everything.
  void tooSmall(int termRows, int termCols, std::string& out);

  // Forgets what the terminal shows (after a resize, or when another program had it): the next update
  // clears it, repaints every cell and sets the cursor's visibility again (the program that had the
  // terminal may have shown it).
  void invalidate() {
    valid_ = false;
    cursorShown_ = -1;
  }

  // Appends the bytes of the bell.
  void bell(std::string& out) const { out += caps_.bel; }

  const TermCaps& caps() const { return caps_; }

 private:
  struct State {
    int row = -1, col = -1;  // the terminal's cursor; -1 when not known
    Rendition sgr;
    bool sgrKnown = false;
    int attr = -1;  // an attribute whose rendition sgr is, or -1
  };
  struct Glyph {
    char bytes[4];
    uint8_t length;
  };
  // The shortest of the cursor address, the column address and the move right that take the cursor
  // from where st has it to row, col (somewhere else).
  const std::string& shortestMove(const State& st, int row, int col) const;
  void moveTo(State& st, int row, int col, std::string& out) const;
  size_t moveCost(const State& st, int row, int col) const;
  void setRendition(State& st, const Rendition& r, std::string& out) const;
  void putCell(State& st, int row, int col, const Cell& cell, std::string& out) const;
  void resetScreen(std::string& out);

  TermCaps caps_;
  std::string body_;
  std::array<Glyph, 256> glyphs_;          // UTF-8 of each CP437 character
  std::array<Rendition, 256> renditions_;  // of each attribute
  std::array<Cell, kScreenCells> shown_{};
  bool valid_ = false;
  State state_;
  int cursorShown_ = -1;  // 1 shown, 0 hidden, -1 not known
};

}  // namespace nj93::platform
