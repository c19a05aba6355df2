// The 16-bit key codes every screen of the program sees: an ordinary key gives its character code; an
// extended key its BIOS scan code plus 122 (scan codes of 133 and above stay as they are).
#pragma once

#include <cstdint>

#include "platform/console.h"

namespace nj93::screen::key {

inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kSpace = 32;
inline constexpr int kShiftTab = 137;
inline constexpr int kAltQ = 138;
inline constexpr int kAltR = 141;
inline constexpr int kAltT = 142;
inline constexpr int kAltA = 152;
inline constexpr int kAltS = 153;
inline constexpr int kAltD = 154;
inline constexpr int kAltF = 155;
inline constexpr int kAltK = 159;
inline constexpr int kF1 = 181;
inline constexpr int kF2 = 182;
inline constexpr int kF3 = 183;
inline constexpr int kF4 = 184;
inline constexpr int kF5 = 185;
inline constexpr int kF6 = 186;
inline constexpr int kF7 = 187;
inline constexpr int kF8 = 188;
inline constexpr int kF9 = 189;
inline constexpr int kF10 = 190;
inline constexpr int kHome = 193;
inline constexpr int kUp = 194;
inline constexpr int kPgUp = 195;
inline constexpr int kLeft = 197;
inline constexpr int kRight = 199;
inline constexpr int kEnd = 201;
inline constexpr int kDown = 202;
inline constexpr int kPgDn = 203;
inline constexpr int kIns = 204;
inline constexpr int kDel = 205;
inline constexpr int kCtrlEnd = 239;
inline constexpr int kAlt1 = 242;  // Alt-1 .. Alt-0 are 242 .. 251
inline constexpr int kAltMinus = 252;
inline constexpr int kAltEquals = 253;

// The key code of a scan code that DOS returned after a 0.
inline int fromScan(uint8_t scan) {
  return scan <= 132 ? scan + 122 : scan;
}

// The key code of a keystroke.
inline int codeOf(platform::KeyStroke k) {
  return k.ascii != 0 ? k.ascii : fromScan(k.scan);
}

inline bool isFunctionKey(int code) {
  return code >= kF1 && code <= kF10;
}

// Esc and F10 leave a screen or a dialog.
inline bool leavesScreen(int code) {
  return code == kEsc || code == kF10;
}

// A menu is left by them and by its Quit item, whose letter is Q.
inline bool leavesMenu(int code) {
  return leavesScreen(code) || code == 'Q' || code == 'q';
}

}  // namespace nj93::screen::key
