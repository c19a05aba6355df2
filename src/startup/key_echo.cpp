/*
 * Lists keystrokes with their codes, one to a row, until Esc comes twice running. Keys are taken
 * straight from the console and described one at a time; once the rows are full, the list scrolls
 * beneath its fixed title.
 */
#include "startup/key_echo.h"

#include <cstdio>
#include <string>

#include "platform/keys.h"
#include "screen/keycodes.h"
#include "startup/context.h"

namespace nj93::startup {

namespace {

constexpr int kFirstListRow = 4;
constexpr int kLastListRow = 25;
constexpr uint8_t kTitleColour = 0x1F;
constexpr uint8_t kListColour = 0x07;

// One line of the list: "KEY 181 F1", then the keystroke as the BIOS gives it.
std::string describe(platform::KeyStroke k) {
  std::string line = "KEY " + std::to_string(screen::key::codeOf(k)) + " " + platform::keyName(k);
  // Pads to 32 columns so that the raw codes line up; a longer line is not cut.
  if (line.size() < 32) line.resize(32, ' ');
  char raw[40];
  std::snprintf(raw, sizeof raw, "ASCII %3d  scan %3d", k.ascii, k.scan);
  return line + raw;
}

}  // namespace

int runKeyEcho(Context& s) {
  screen::Video& v = s.video;
  platform::Console& con = s.pf.console;
  v.hideCursor();
  v.attr = kListColour;
  v.clearWindow(0, 1, 1, 25, 80);
  v.attr = kTitleColour;
  v.clearWindow(0, 1, 1, 2, 80);
  v.writeText(1, 2, "Key test: each key shows the code the program reads and the key's name.");
  v.writeText(2, 2, "Press Esc twice in a row to end.");
  v.attr = kListColour;

  int row = kFirstListRow;
  bool lastWasEsc = false;
  for (;;) {
    platform::KeyStroke k = con.takeKey();
    bool esc = screen::key::codeOf(k) == screen::key::kEsc;
    // Tested before the listing, so the first Esc is shown and the closing one is not.
    if (esc && lastWasEsc) return 0;
    lastWasEsc = esc;
    // row is the next free row; after 22 keys it is 26, and scrolling frees row 25 again.
    if (row > kLastListRow) {
      v.clearWindow(1, kFirstListRow, 1, kLastListRow, 80);  // scroll the list up by one line
      row = kLastListRow;
    }
    v.writeText(row, 2, describe(k));
    ++row;
  }
}

}  // namespace nj93::startup
