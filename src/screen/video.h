// The 80 x 25 text screen: adapter set-up, rectangle save and restore, character and text writes in the
// current attribute, window clearing, the cursor, the double frame of pop-up windows, the clock in the
// top right corner, and the colour scheme every screen uses.  Rows and columns count from 1.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/shown_time.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace nj93::screen {

// The thirteen attributes of the screens.
struct ColourScheme {
  uint8_t backgroundNibble = 0x10;
  uint8_t menuBackground = 0x30;
  uint8_t screenColour = 0x17;
  uint8_t textColour = 0x17;
  uint8_t emphasisColour = 0x1F;
  uint8_t messageColour = 0x1B;
  uint8_t statusColour = 0x1B;
  uint8_t fieldColour = 0x17;
  uint8_t menuColour = 0x30;
  uint8_t hotLetterColour = 0x3F;
  uint8_t frameColour = 0x3F;
  uint8_t keyLabelColour = 0x71;
  uint8_t selectionColour = 0x0F;

  static ColourScheme colourDefaults() { return ColourScheme{}; }
  static ColourScheme monochromeDefaults() {
    return ColourScheme{0x00, 0x00, 0x00, 0x07, 0x0F, 0x07, 0x0F, 0x07, 0x07, 0x0F, 0x0F, 0x70, 0x70};
  }
  bool operator==(const ColourScheme&) const = default;
};

struct CursorState {
  int row = 1;
  int col = 1;
  uint8_t startLine = 0;
};

class Video {
 public:
  // Paints into the cells of console; the clock shows the time of clock and keeps what it showed in
  // shown.
  Video(platform::Console& console, platform::Clock& clock, ShownTime& shown)
      : console_(console), clock_(clock), shown_(shown) {}

  // Start-up: text mode 3 unless the adapter is in 2, 3 or 7; page 0; segment and snow avoidance.
  void setUp();
  // Keeps the BIOS cursor shape as the visible shape that showCursor restores.
  void rememberCursorShape();

  // Cells of a rectangle, row by row, two bytes (character, attribute) per cell, packed without gaps:
  // (bottom - top + 1) x (right - left + 1) x 2 bytes.
  void saveRect(int top, int left, int bottom, int right, uint8_t* buffer) const;
  void restoreRect(int top, int left, int bottom, int right, const uint8_t* buffer);

  void setCursor(int row, int col);
  // Moves the cursor to the cell and returns its character.
  uint8_t readChar(int row, int col);
  // Writes in the current attribute; the cursor stays on the last cell written.
  void writeChar(int row, int col, uint8_t ch);
  void writeRepeated(int row, int col, uint8_t ch, int count);
  void writeText(int row, int col, std::string_view text);
  // Scrolls the window up by lines (0 clears it) in the current attribute.
  void clearWindow(int lines, int top, int left, int bottom, int right);
  CursorState readCursor() const;
  void hideCursor();
  void showCursor();
  void drawDoubleFrame(int top, int left, int bottom, int right);
  // Date and time at row 1, columns 66-79, repainted when the minute changed.
  void showClock();
  // Forgets the time last shown, so that the next showClock paints.
  void forgetClock() { shown_.time[0] = '\0'; }
  const char* clockText() const { return shown_.time; }
  // The date last shown by the clock (MM/DD/YY).
  const char* clockDate() const { return shown_.date; }

  uint8_t attr = 0x07;         // the current attribute
  char displayKind = 'C';      // 'M' when the adapter started in monochrome 80 x 25, else 'C'
  ColourScheme colours;        // the colour scheme
  uint16_t segment = 0xB800;   // video segment
  bool snowAvoidance = false;  // CGA-class adapter
  uint8_t page = 0;
  uint8_t visibleStart = 6;  // the remembered cursor shape
  uint8_t visibleEnd = 7;

 private:
  void putCell(int row, int col, uint8_t ch);
  platform::Console& console_;
  platform::Clock& clock_;
  ShownTime& shown_;
};

// Paints inside a cursor guard: reads the cursor and hides it; on leaving puts it back where it was and
// shows it again unless it had been hidden.
class CursorGuard {
 public:
  explicit CursorGuard(Video& v) : v_(v), saved_(v.readCursor()) { v_.hideCursor(); }
  ~CursorGuard() {
    v_.setCursor(saved_.row, saved_.col);
    if (saved_.startLine != 0x20) v_.showCursor();
  }
  CursorGuard(const CursorGuard&) = delete;
  CursorGuard& operator=(const CursorGuard&) = delete;

 private:
  Video& v_;
  CursorState saved_;
};

}  // namespace nj93::screen
