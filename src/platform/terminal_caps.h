// What a terminal type can do, with the strings the console needs expanded for the 80 x 25 screen:
// cursor addresses, colours, renditions, the alternate screen, and the sequences its keys send.  Read
// from the terminfo database, or the ANSI set that xterm and its kin understand.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"

namespace nj93::platform {

// A cursor address, move or colour for each of a number of places, expanded from its parameterised
// string the first time it is asked for: painting a screen moves to only a few of its 2,000 places.
class PlaceMoves {
 public:
  PlaceMoves() = default;
  // format as terminfo gives it (padding is dropped); places: the indexes at() takes, 0 to places - 1.
  PlaceMoves(const std::string& format, int places);

  // True when the terminal has no such move.
  bool empty() const { return !expand_; }
  // How many places there are: 0 when empty().
  int size() const { return static_cast<int>(expanded_.size()); }
  // The move to place index, whose parameters are a and b; "" when empty().
  const std::string& at(int index, int a, int b = 0) const;

 private:
  std::function<std::string(int, int)> expand_;
  mutable std::vector<std::string> expanded_;
  mutable std::vector<bool> known_;
};

struct TermCaps {
  std::string name;
  PlaceMoves cup;           // rows and columns counted from 0
  PlaceMoves hpa;           // empty when the terminal has no column address
  PlaceMoves cuf;           // moves right by n (1 to 79); empty when it has none
  PlaceMoves setaf, setab;  // colours in ANSI order: 16 or 8 of them, or none
  std::string sgr0, bold, blink, reverse;
  std::string civis, cnorm, clear;
  std::string smcup, rmcup, smam, rmam, sc, rc, bel;
  bool autoMargins = true;
  bool eatNewlineGlitch = false;  // xenl: writing the last column does not wrap at once
  std::vector<std::pair<std::string, KeyStroke>> keys;

  int colours() const { return setaf.size(); }
  const std::string& cupAt(int row, int col) const { return cup.at(row * kScreenCols + col, row, col); }
  const std::string& hpaAt(int col) const { return hpa.at(col, col); }
  const std::string& cufBy(int n) const { return cuf.at(n, n); }
  const std::string& foreground(int colour) const { return setaf.at(colour, colour); }
  const std::string& background(int colour) const { return setab.at(colour, colour); }
};

// The capabilities of a terminal type from terminfo; nothing when the type is unknown or cannot address
// the cursor (error says why).
std::optional<TermCaps> loadTermCaps(const std::string& type, std::string* error = nullptr);

// A terminfo string without its padding ("$<5>", "$<2*/>"): the terminals of today need none.  A
// string terminfo does not have (null, or the -1 of a name that is not a string) gives "".
std::string withoutPadding(const char* s);

// A parameterised terminfo string expanded with one or two parameters, as tiparm expands it, without
// padding.
std::string expandCapability(const std::string& format, int a, int b = 0);

// The ANSI capabilities (cursor addressing, eight colours, the alternate screen), for terminal types that
// terminfo does not know.
TermCaps ansiTermCaps();

}  // namespace nj93::platform
