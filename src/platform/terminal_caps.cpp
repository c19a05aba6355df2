/*
 * Turns terminfo strings, or a fixed ANSI set, into the byte strings of a TermCaps. loadTermCaps
 * sets up the terminal type, copies its strings without padding and deletes the terminal entry
 * again; ansiTermCaps fills the same structure from literals. Parameterised strings go into
 * PlaceMoves, which expands a place through Expansion on first use and keeps the result. Expansion
 * works from the pieces of compileSimple where the format allows it, and through tiparm otherwise.
 */
#include "platform/terminal_caps.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include <curses.h>
#include <term.h>

#include "platform/keys.h"

namespace nj93::platform {

namespace {

// Returns a copy, since the string tigetstr points to belongs to the terminal entry that
// loadTermCaps deletes before it returns.
std::string capString(const char* name) {
  return withoutPadding(tigetstr(const_cast<char*>(name)));
}

// A parameterised string made only of bytes, %%, %i and %p1%d or %p2%d, as the cursor addresses and
// moves of nearly every terminal are, taken apart once: pieces of bytes and parameters printed in
// decimal.  From the pieces an expansion takes a small part of tiparm's time.
struct SimpleFormat {
  struct Piece {
    std::string bytes;
    int param = -1;  // 0 or 1 for a parameter
    int added = 0;   // what the %i before it added
  };
  std::vector<Piece> pieces;
  size_t byteCount = 0;

  // Relies on the limit compileSimple sets: the bytes plus 12 for each piece fit the 96 of out. An
  // int in decimal takes at most 11 characters, sign included.
  std::string expand(int a, int b) const {
    char out[96];
    char* o = out;
    for (const Piece& piece : pieces) {
      if (piece.param < 0) {
        o = std::copy(piece.bytes.begin(), piece.bytes.end(), o);
      } else {
        o = std::to_chars(o, o + 12, (piece.param == 0 ? a : b) + piece.added).ptr;
      }
    }
    return std::string(out, o);
  }
};

// The pieces of a simple format, its padding taken out first (padding holds no %d that could make
// another); nothing for any other format.
std::optional<SimpleFormat> compileSimple(const std::string& format) {
  const std::string f = withoutPadding(format.c_str());
  SimpleFormat out;
  int added = 0;
  std::string bytes;
  auto flush = [&] {
    if (!bytes.empty()) out.pieces.push_back({bytes});
    out.byteCount += bytes.size();
    bytes.clear();
  };
  // For "\x1b[%i%p1%d;%p2%dH" the pieces are ESC [, parameter 0 plus 1, a semicolon, parameter 1
  // plus 1, and H, so expand(4, 9) gives ESC [5;10H.
  for (size_t i = 0; i < f.size();) {
    if (f[i] != '%') {
      bytes += f[i++];
    } else if (f.compare(i, 2, "%%") == 0) {
      bytes += '%';
      i += 2;
    } else if (f.compare(i, 2, "%i") == 0) {
      // Counts only for the parameters that follow, as each piece stores the value added has when
      // it is made.
      ++added;
      i += 2;
    } else if (f.compare(i, 5, "%p1%d") == 0 || f.compare(i, 5, "%p2%d") == 0) {
      flush();
      out.pieces.push_back({{}, f[i + 2] - '1', added});
      i += 5;
    } else {
      // Conditionals, arithmetic and field widths end up here; Expansion then leaves the whole
      // format to tiparm.
      return std::nullopt;
    }
  }
  flush();
  if (out.byteCount + 12 * out.pieces.size() > 96) return std::nullopt;  // longer than any cursor address
  return out;
}

// A parameterised capability expanded for the parameters given, as tiparm expands it, without padding;
// a simple format is taken apart once.
class Expansion {
 public:
  explicit Expansion(const std::string& format) : format_(format), simple_(compileSimple(format)) {}
  std::string operator()(int a, int b = 0) const {
    if (format_.empty()) return {};
    if (simple_) return simple_->expand(a, b);
    // The result of tiparm lies in a buffer its next call may overwrite; withoutPadding makes the
    // copy that is returned.
    return withoutPadding(tiparm(format_.c_str(), a, b));
  }

 private:
  std::string format_;
  std::optional<SimpleFormat> simple_;
};

}  // namespace

std::string withoutPadding(const char* s) {
  std::string out;
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return out;
  for (const char* p = s; *p;) {
    // "\x1b[H$<5>" becomes "\x1b[H". A "$<" with no ">" after it is no padding and is kept as
    // ordinary bytes.
    if (p[0] == '$' && p[1] == '<') {
      const char* q = p + 2;
      while (*q && *q != '>') ++q;
      if (*q == '>') {
        p = q + 1;
        continue;
      }
    }
    out += *p++;
  }
  return out;
}

std::string expandCapability(const std::string& format, int a, int b) {
  return Expansion(format)(a, b);
}

PlaceMoves::PlaceMoves(const std::string& format, int places) {
  // expand_ stays unset here, which is what empty() tests and what makes at() return "".
  if (format.empty() || places <= 0) return;
  expand_ = [expansion = Expansion(format)](int a, int b) { return expansion(a, b); };
  expanded_.resize(size_t(places));
  known_.resize(size_t(places));
}

// The result is kept by index alone: a and b count only on the first call for an index, so the
// same index must always come with the same parameters. TermCaps::cupAt does this by deriving the
// index from both, row 2 and column 5 giving 2 * 80 + 5 = 165. The reference stays good until the
// PlaceMoves is assigned to or destroyed.
const std::string& PlaceMoves::at(int index, int a, int b) const {
  static const std::string none;
  if (!expand_ || index < 0 || size_t(index) >= expanded_.size()) return none;
  // A flag of its own, since an expansion may be "" and could not be told from one not yet made.
  if (!known_[size_t(index)]) {
    expanded_[size_t(index)] = expand_(a, b);
    known_[size_t(index)] = true;
  }
  return expanded_[size_t(index)];
}

namespace {

struct KeyCap {
  const char* name;
  KeyStroke key;
};

// Names that a terminal type does not define are skipped in loadTermCaps, so entries that few
// types have do no harm here.
const KeyCap kKeyCaps[] = {
    {"kf1", {0, 59}},
    {"kf2", {0, 60}},
    {"kf3", {0, 61}},
    {"kf4", {0, 62}},
    {"kf5", {0, 63}},
    {"kf6", {0, 64}},
    {"kf7", {0, 65}},
    {"kf8", {0, 66}},
    {"kf9", {0, 67}},
    {"kf10", {0, 68}},
    {"khome", {0, scan::kHome}},
    {"kend", {0, scan::kEnd}},
    {"kpp", {0, scan::kPgUp}},
    {"knp", {0, scan::kPgDn}},
    {"kich1", {0, scan::kIns}},
    {"kdch1", {0, scan::kDel}},
    {"kcuu1", {0, scan::kUp}},
    {"kcud1", {0, scan::kDown}},
    {"kcub1", {0, scan::kLeft}},
    {"kcuf1", {0, scan::kRight}},
    {"kcbt", {0, scan::kTab}},
    {"kEND5", {0, scan::kCtrlEnd}},
    {"kHOM5", {0, 119}},
    {"kLFT5", {0, 115}},
    {"kRIT5", {0, 116}},
    {"kNXT5", {0, 118}},
    {"kPRV5", {0, 132}},
};

}  // namespace

std::optional<TermCaps> loadTermCaps(const std::string& type, std::string* error) {
  int status = 0;
  // With a status pointer setupterm reports a failure by its return value; without one it would
  // print a message and end the program.
  if (type.empty() || setupterm(const_cast<char*>(type.c_str()), -1, &status) != OK) {
    if (error) *error = "unknown terminal type '" + type + "'";
    return std::nullopt;
  }
  TERMINAL* term = cur_term;
  TermCaps caps;
  caps.name = type;
  std::string cup = capString("cup");
  if (cup.empty()) {
    del_curterm(term);
    if (error) *error = "the terminal type '" + type + "' cannot address the cursor";
    return std::nullopt;
  }
  caps.cup = PlaceMoves(cup, kScreenCells);
  caps.hpa = PlaceMoves(capString("hpa"), kScreenCols);
  caps.cuf = PlaceMoves(capString("cuf"), kScreenCols);
  int colours = tigetnum(const_cast<char*>("colors"));
  std::string setaf = capString("setaf"), setab = capString("setab");
  // Colour is taken only as a pair: with either string absent both stay empty and colours() is 0.
  // A terminal of 256 colours gets 16 foregrounds and 8 backgrounds, one of 8 colours gets 8 of
  // each.
  if (colours >= 8 && !setaf.empty() && !setab.empty()) {
    caps.setaf = PlaceMoves(setaf, colours >= 16 ? 16 : 8);
    caps.setab = PlaceMoves(setab, 8);
  }
  caps.sgr0 = capString("sgr0");
  caps.bold = capString("bold");
  caps.blink = capString("blink");
  caps.reverse = capString("rev");
  caps.civis = capString("civis");
  caps.cnorm = capString("cnorm");
  caps.clear = capString("clear");
  caps.smcup = capString("smcup");
  caps.rmcup = capString("rmcup");
  caps.smam = capString("smam");
  caps.rmam = capString("rmam");
  caps.sc = capString("sc");
  caps.rc = capString("rc");
  caps.bel = capString("bel");
  // tigetflag gives 0 for an absent flag and -1 for a name that is not a flag; both count as
  // false.
  caps.autoMargins = tigetflag(const_cast<char*>("am")) > 0;
  caps.eatNewlineGlitch = tigetflag(const_cast<char*>("xenl")) > 0;
  for (const KeyCap& k : kKeyCaps) {
    std::string seq = capString(k.name);
    if (!seq.empty()) caps.keys.emplace_back(seq, k.key);
  }
  // Comes last, as the lookups above read the current terminal entry.
  del_curterm(term);
  return caps;
}

TermCaps ansiTermCaps() {
  TermCaps caps;
  caps.name = "ansi";
  caps.cup = PlaceMoves("\x1b[%i%p1%d;%p2%dH", kScreenCells);
  caps.hpa = PlaceMoves("\x1b[%i%p1%dG", kScreenCols);
  caps.cuf = PlaceMoves("\x1b[%p1%dC", kScreenCols);
  // The digit is put after the 3, so colour 4 gives ESC [34m. This form holds for 0 to 7 only,
  // hence the 8 places.
  caps.setaf = PlaceMoves("\x1b[3%p1%dm", 8);
  caps.setab = PlaceMoves("\x1b[4%p1%dm", 8);
  caps.sgr0 = "\x1b[m";
  caps.bold = "\x1b[1m";
  caps.blink = "\x1b[5m";
  caps.reverse = "\x1b[7m";
  caps.civis = "\x1b[?25l";
  caps.cnorm = "\x1b[?25h";
  caps.clear = "\x1b[H\x1b[2J";
  caps.smcup = "\x1b[?1049h";
  caps.rmcup = "\x1b[?1049l";
  caps.smam = "\x1b[?7h";
  caps.rmam = "\x1b[?7l";
  // Written in two parts because a hex escape takes in every hex digit after it: "\x1b7" would be
  // read as one escape.
  caps.sc =
      "\x1b"
      "7";
  caps.rc =
      "\x1b"
      "8";
  caps.bel.assign(1, '\x07');
  // autoMargins keeps its default of true, and keys stays empty.
  caps.eatNewlineGlitch = true;
  return caps;
}

}  // namespace nj93::platform
