/*
 * Keeps the text screen as an array of console cells and does all drawing by changing them. Single
 * characters, runs and texts pass through putCell, which applies the current attribute and drops
 * cells off the screen; window clearing and rectangle copies reach the cells directly. The
 * attribute and the cursor are state shared by every caller, so a method that changes them affects
 * the next write. CursorGuard protects the cursor only, not the attribute.
 */
#include "screen/video.h"

#include <cstring>

namespace nj93::screen {

namespace {
// Turns a position counted from 1 into an index counted from 0. Row 1, column 81 gives 80, the
// same cell as row 2, column 1.
int cellIndex(int row, int col) {
  return (row - 1) * platform::kScreenCols + (col - 1);
}

// Two decimal digits of a number, modulo 100.
void twoDigits(char* out, int n) {
  n %= 100;
  out[0] = static_cast<char>('0' + n / 10);
  out[1] = static_cast<char>('0' + n % 10);
}
}  // namespace

void Video::setUp() {
  platform::Console& con = console_;
  // A supported mode keeps its screen contents; any other is replaced by mode 3 with every cell
  // blanked.
  if (con.videoMode != 2 && con.videoMode != 3 && con.videoMode != 7) {
    con.videoMode = 3;
    con.cells().fill(platform::Cell{' ', 0x07});
  }
  page = 0;
  if (con.egaPresent) {
    segment = 0xB800;
    snowAvoidance = false;
    return;
  }
  if (con.videoMode == 7) {
    segment = 0xB000;
    snowAvoidance = false;
  } else {
    segment = 0xB800;
    snowAvoidance = true;
  }
}

// Has to run while the cursor is visible: after hideCursor it would store the hidden shape, and
// showCursor could no longer bring the cursor back.
void Video::rememberCursorShape() {
  visibleStart = console_.cursorStart;
  visibleEnd = console_.cursorEnd;
}

// Cells are indexed without a range check, so the rectangle must lie on the screen, and the buffer
// must hold two bytes for each cell. restoreRect needs the same corners to put them back in place.
void Video::saveRect(int top, int left, int bottom, int right, uint8_t* buffer) const {
  const platform::Console& con = console_;
  int width = right - left + 1;
  for (int r = top; r <= bottom; ++r) {
    for (int c = 0; c < width; ++c) {
      int i = cellIndex(r, left + c);
      const platform::Cell& cell = con.cells()[static_cast<size_t>(i)];
      *buffer++ = cell.ch;
      *buffer++ = cell.attr;
    }
  }
}

void Video::restoreRect(int top, int left, int bottom, int right, const uint8_t* buffer) {
  platform::Console& con = console_;
  int width = right - left + 1;
  for (int r = top; r <= bottom; ++r) {
    for (int c = 0; c < width; ++c) {
      platform::Cell& cell = con.cells()[static_cast<size_t>(cellIndex(r, left + c))];
      cell.ch = *buffer++;
      cell.attr = *buffer++;
    }
  }
}

void Video::setCursor(int row, int col) {
  console_.cursorRow = row - 1;
  console_.cursorCol = col - 1;
}

uint8_t Video::readChar(int row, int col) {
  setCursor(row, col);
  int i = cellIndex(row, col);
  if (i < 0 || i >= platform::kScreenCells) return ' ';
  return console_.cells()[static_cast<size_t>(i)].ch;
}

void Video::putCell(int row, int col, uint8_t ch) {
  // Writes run on through video memory as the BIOS does: past column 80 into the next row.
  int i = cellIndex(row, col);
  if (i < 0 || i >= platform::kScreenCells) return;
  console_.cells()[static_cast<size_t>(i)] = platform::Cell{ch, attr};
}

void Video::writeChar(int row, int col, uint8_t ch) {
  setCursor(row, col);
  putCell(row, col, ch);
}

// The cursor is set once, on the first cell, and does not follow the run. A count of zero moves
// the cursor but writes nothing.
void Video::writeRepeated(int row, int col, uint8_t ch, int count) {
  setCursor(row, col);
  for (int k = 0; k < count; ++k) putCell(row, col + k, ch);
}

void Video::writeText(int row, int col, std::string_view text) {
  for (char ch : text) writeChar(row, col++, static_cast<uint8_t>(ch));
}

void Video::clearWindow(int lines, int top, int left, int bottom, int right) {
  platform::Console& con = console_;
  // The BIOS keeps a window on the screen: a frame from a damaged screen file may name rows past 25.
  if (top < 1) top = 1;
  if (left < 1) left = 1;
  if (bottom > platform::kScreenRows) bottom = platform::kScreenRows;
  if (right > platform::kScreenCols) right = platform::kScreenCols;
  if (top > bottom || left > right) return;
  int height = bottom - top + 1;
  // A scroll by the full height or more finds no source row inside the window, so every row is
  // blanked.
  if (lines <= 0 || lines >= height) lines = height;
  // Going from top to bottom copies each row before it is overwritten. Scrolling rows 5 to 10 by
  // one moves row 6 into row 5 and so on, and blanks row 10.
  for (int r = top; r <= bottom; ++r) {
    int from = r + lines;
    for (int c = left; c <= right; ++c) {
      platform::Cell& dst = con.at(r - 1, c - 1);
      if (from <= bottom) {
        dst = con.at(from - 1, c - 1);
      } else {
        dst = platform::Cell{' ', attr};
      }
    }
  }
}

CursorState Video::readCursor() const {
  const platform::Console& con = console_;
  return CursorState{con.cursorRow + 1, con.cursorCol + 1, con.cursorStart};
}

void Video::hideCursor() {
  console_.cursorStart = 0x20;
  console_.cursorEnd = 0;
}

void Video::showCursor() {
  console_.cursorStart = visibleStart;
  console_.cursorEnd = visibleEnd;
}

void Video::drawDoubleFrame(int top, int left, int bottom, int right) {
  attr = colours.menuColour;
  clearWindow(0, top, left, bottom, right);
  attr = colours.frameColour;
  // The run starts on the left corner's cell and stops one short of the right one, so the corners
  // are written after it. The sides likewise run down to the bottom row, which is then drawn over.
  writeRepeated(top, left, 0xCD, right - left);
  writeChar(top, left, 0xC9);
  writeChar(top, right, 0xBB);
  for (int r = top + 1; r <= bottom; ++r) {
    writeChar(r, left, 0xBA);
    writeChar(r, right, 0xBA);
  }
  writeRepeated(bottom, left, 0xCD, right - left);
  writeChar(bottom, left, 0xC8);
  writeChar(bottom, right, 0xBC);
}

void Video::showClock() {
  platform::DosDateTime now = clock_.now();
  char time[6];
  twoDigits(time, now.hour);
  time[2] = ':';
  twoDigits(time + 3, now.minute);
  time[5] = '\0';
  // Within the same minute nothing is touched, neither cursor nor attribute. A date change is
  // caught too, since the time changes with it at midnight.
  if (std::string_view(time) == shown_.time) return;
  CursorGuard guard(*this);
  std::memcpy(shown_.time, time, sizeof time);
  char* date = shown_.date;
  twoDigits(date, now.month);
  date[2] = '/';
  twoDigits(date + 3, now.day);
  date[5] = '/';
  twoDigits(date + 6, now.year);
  date[8] = '\0';
  // The attribute is not put back, so after a repaint the emphasis colour stays current.
  attr = colours.emphasisColour;
  writeText(1, 66, shown_.date);
  writeText(1, 75, shown_.time);
}

}  // namespace nj93::screen
