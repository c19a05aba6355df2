// What a terminal type can do, with every string the console needs already expanded for the 80 x 25
// screen: cursor addresses, colours, renditions, the alternate screen, and the sequences its keys send.
// Read from the terminfo database, or the ANSI set that xterm and its kin understand.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"

namespace nj93::platform {

struct TermCaps {
  std::string name;
  std::vector<std::string> cup;           // [row * 80 + col], rows and columns counted from 0
  std::vector<std::string> hpa;           // [col]; empty when the terminal has no column address
  std::vector<std::string> cuf;           // [n] moves right by n (1 to 79); empty when it has none
  std::vector<std::string> setaf, setab;  // [colour] in ANSI order: 16 or 8 entries, or none
  std::string sgr0, bold, blink, reverse;
  std::string civis, cnorm, clear;
  std::string smcup, rmcup, smam, rmam, sc, rc, bel;
  bool autoMargins = true;
  bool eatNewlineGlitch = false;  // xenl: writing the last column does not wrap at once
  std::vector<std::pair<std::string, KeyStroke>> keys;

  int colours() const { return static_cast<int>(setaf.size()); }
};

// The capabilities of a terminal type from terminfo; nothing when the type is unknown or cannot address
// the cursor (error says why).
std::optional<TermCaps> loadTermCaps(const std::string& type, std::string* error = nullptr);

// A parameterised terminfo string expanded with one or two parameters, as tiparm expands it, without
// padding.
std::string expandCapability(const std::string& format, int a, int b = 0);

// The ANSI capabilities (cursor addressing, eight colours, the alternate screen), for terminal types that
// terminfo does not know.
TermCaps ansiTermCaps();

}  // namespace nj93::platform
