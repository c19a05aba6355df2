// BIOS scan codes of the keys the program knows, and the readable key names used by key scripts
// ("1" "1" "SMITH" Tab F4), the key-echo mode and tests.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace nj93::platform {

namespace scan {
inline constexpr uint8_t kEsc = 1;
inline constexpr uint8_t kBackspace = 14;
inline constexpr uint8_t kTab = 15;  // also Shift-Tab (ASCII 0)
inline constexpr uint8_t kEnter = 28;
inline constexpr uint8_t kSpace = 57;
inline constexpr uint8_t kF1 = 59;  // F1..F10 are 59..68
inline constexpr uint8_t kF10 = 68;
inline constexpr uint8_t kHome = 71;
inline constexpr uint8_t kUp = 72;
inline constexpr uint8_t kPgUp = 73;
inline constexpr uint8_t kLeft = 75;
inline constexpr uint8_t kRight = 77;
inline constexpr uint8_t kEnd = 79;
inline constexpr uint8_t kDown = 80;
inline constexpr uint8_t kPgDn = 81;
inline constexpr uint8_t kIns = 82;
inline constexpr uint8_t kDel = 83;
inline constexpr uint8_t kCtrlEnd = 117;
inline constexpr uint8_t kAlt1 = 120;  // Alt-1..Alt-0, Alt-minus, Alt-equals are 120..131
inline constexpr uint8_t kAltEquals = 131;
}  // namespace scan

// The scan code an Alt-letter produces (Alt-Q 16 ... Alt-M 50), or 0 for a non-letter.
uint8_t altLetterScan(char letter);

// The keystroke a plain character gives (ASCII and its usual scan code; the program reads only the
// ASCII code of an ordinary key).
KeyStroke charKey(uint8_t ch);

// An extended key: ASCII 0 and the scan code.
inline KeyStroke extendedKey(uint8_t scanCode) {
  return KeyStroke{0, scanCode};
}

// The keystroke of a key name: Enter, Esc, Tab, ShiftTab, Backspace, Space, F1..F10, Home, End, PgUp,
// PgDn, Up, Down, Left, Right, Ins, Del, CtrlEnd, AltA..AltZ, Alt1..Alt0, AltMinus, AltEquals.
std::optional<KeyStroke> namedKey(std::string_view name);

// The readable name of a keystroke: a key name as above, or the character in double quotes.
std::string keyName(KeyStroke key);

// One item of a key script.
struct ScriptItem {
  enum class Kind { Key, Wait, Action } kind = Kind::Key;
  KeyStroke key;
  int seconds = 0;               // for Wait: the clock moves on by this many seconds while no key is waiting
  std::function<void()> action;  // for Action: run when the program next waits for a key
};

// Parses a key script: quoted texts give one keystroke per character ("SMITH"), names give one key
// (Tab, F4, AltQ), Wait(n) lets n seconds pass with no key waiting; items are separated by white space
// (new lines included), and a # where an item could start begins a comment up to the end of the line.
// Returns nothing on a syntax error and puts a description into error.
std::optional<std::vector<ScriptItem>> parseKeyScript(std::string_view script, std::string* error = nullptr);

}  // namespace nj93::platform
