// The text-mode console: 80 x 25 cells of video memory, the BIOS cursor and the BIOS data-area bytes
// that the program reads and writes, and the keyboard as DOS delivers it.  Back ends (a real terminal,
// a scripted one for tests) only decide how the cells are shown and where keystrokes come from.
#pragma once

#include <array>
#include <cstdint>

namespace nj93::platform {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;
inline constexpr int kScreenCells = kScreenRows * kScreenCols;

// One cell of text-mode video memory: a code-page-437 character and a PC attribute
// (high nibble background with bit 7 blink, low nibble foreground with bit 3 intensity).
struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// A keystroke as the BIOS keyboard buffer holds it: an ASCII code, and the scan code.  DOS console input
// returns the ASCII code, or 0 followed by the scan code for an extended key (F1, arrows, Alt-letters).
struct KeyStroke {
  uint8_t ascii = 0;
  uint8_t scan = 0;
  bool operator==(const KeyStroke&) const = default;
};

// Bits of the BIOS keyboard flag byte at 0040h:0017h.
inline constexpr uint8_t kFlagRightShift = 0x01;
inline constexpr uint8_t kFlagLeftShift = 0x02;
inline constexpr uint8_t kFlagCtrl = 0x04;
inline constexpr uint8_t kFlagAlt = 0x08;
inline constexpr uint8_t kFlagScrollLock = 0x10;
inline constexpr uint8_t kFlagNumLock = 0x20;
inline constexpr uint8_t kFlagCapsLock = 0x40;
inline constexpr uint8_t kFlagInsert = 0x80;

// Equipment word bits 4-5: initial video mode (10b 80x25 colour, 11b 80x25 monochrome).
inline constexpr uint16_t kEquipmentColour80 = 0x0020;
inline constexpr uint16_t kEquipmentMono80 = 0x0030;

// Thrown by the key wait when the run must end now: a signal asked the program to end (SIGHUP,
// SIGTERM, SIGINT, SIGQUIT) or the terminal's input ended (taken as SIGHUP).  The program keeps what
// must not be lost and ends as the signal ends a process.
struct EndRequest {
  int signal;
};

class Console {
 public:
  virtual ~Console() = default;

  // Video memory, row and column counted from 0.
  Cell& at(int row, int col) { return cells_[row * kScreenCols + col]; }
  const Cell& at(int row, int col) const { return cells_[row * kScreenCols + col]; }
  std::array<Cell, kScreenCells>& cells() { return cells_; }
  const std::array<Cell, kScreenCells>& cells() const { return cells_; }

  // BIOS cursor: position counted from 0 and shape as start and end scan lines.  A start line with
  // bit 5 set (0x20) hides the cursor.
  int cursorRow = 0;
  int cursorCol = 0;
  uint8_t cursorStart = 6;
  uint8_t cursorEnd = 7;
  bool cursorVisible() const { return (cursorStart & 0x20) == 0; }

  // BIOS state that the program reads or writes.
  uint8_t videoMode = 3;                        // int 10h AH=0Fh
  uint16_t equipmentWord = kEquipmentColour80;  // int 11h
  uint8_t modeControl = 0x29;                   // 0040h:0065h, the CGA mode-control byte
  bool egaPresent = true;                       // answers the EGA information call (int 10h AH=12h)

  // Keyboard flag byte, 0040h:0017h (int 16h AH=02h returns it).  Back ends that can read the host's
  // lock keys merge them in.
  virtual uint8_t keyboardFlags() { return keyboardFlags_; }
  virtual void setKeyboardFlags(uint8_t flags) { keyboardFlags_ = flags; }

  // Shows the cells that changed since the last call.  Called before every wait for input.
  virtual void present() {}

  // Gives the terminal back to the shell before another program runs in the foreground, and takes it
  // again when that did not happen (the next present then shows the whole screen).  Back ends without a
  // terminal of their own have nothing to do.
  virtual void release() {}
  virtual void reacquire() {}

  // True when a keystroke is waiting; otherwise waits up to timeoutMs (at most about a second) for one,
  // showing the screen first.  Never spins: a real back end sleeps in the host's poll.
  virtual bool keyWaiting(int timeoutMs) = 0;

  // True when a keystroke is waiting, asked between two pieces of work (DOS int 21h AH=0Bh while a
  // form prints): it never waits for one.
  virtual bool keyPending() { return keyWaiting(0); }

  // Takes the next keystroke; only called after keyWaiting returned true.
  virtual KeyStroke takeKey() = 0;

  // The bell (DOS direct console output of 0x07).
  virtual void bell() = 0;

 protected:
  std::array<Cell, kScreenCells> cells_{};
  uint8_t keyboardFlags_ = 0;
};

}  // namespace nj93::platform
