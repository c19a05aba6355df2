#include "platform/terminal_caps.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include <curses.h>
#include <term.h>

#include "platform/keys.h"

namespace nj93::platform {

namespace {

// A terminfo string without its padding ("$<5>"): the terminals of today need none.
std::string unpadded(const char* s) {
  std::string out;
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return out;
  for (const char* p = s; *p;) {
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

std::string capString(const char* name) {
  return unpadded(tigetstr(const_cast<char*>(name)));
}

// The expansion of a parameterised string made only of bytes, %%, %i and %p1%d or %p2%d, as the cursor
// addresses and moves of nearly every terminal are; nothing for any other format.  The 2,000 cursor
// addresses of the screen are expanded at every start, and this takes a fraction of tiparm's time.
std::optional<std::string> expandSimple(const std::string& format, int a, int b) {
  int params[2] = {a, b};
  char out[64];
  char* o = out;
  char* const outEnd = out + sizeof out - 16;  // room for a number
  const char* p = format.data();
  const char* end = p + format.size();
  while (p < end && o < outEnd) {
    if (*p != '%') {
      *o++ = *p++;
    } else if (end - p >= 2 && p[1] == '%') {
      *o++ = '%';
      p += 2;
    } else if (end - p >= 2 && p[1] == 'i') {
      ++params[0];
      ++params[1];
      p += 2;
    } else if (end - p >= 5 && p[1] == 'p' && (p[2] == '1' || p[2] == '2') && p[3] == '%' && p[4] == 'd') {
      o = std::to_chars(o, o + 16, params[p[2] - '1']).ptr;
      p += 5;
    } else {
      return std::nullopt;
    }
  }
  if (p < end) return std::nullopt;  // longer than any cursor address
  return std::string(out, o);
}

}  // namespace

std::string expandCapability(const std::string& format, int a, int b) {
  if (format.empty()) return {};
  if (auto simple = expandSimple(format, a, b)) {
    return simple->find("$<") == std::string::npos ? std::move(*simple) : unpadded(simple->c_str());
  }
  return unpadded(tiparm(format.c_str(), a, b));
}

namespace {

// A parameterised capability with one or two parameters.
std::string expand(const std::string& format, int a, int b = 0) {
  return expandCapability(format, a, b);
}

struct KeyCap {
  const char* name;
  KeyStroke key;
};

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
  caps.cup.reserve(kScreenCells);
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenCols; ++c) caps.cup.push_back(expand(cup, r, c));
  }
  if (std::string hpa = capString("hpa"); !hpa.empty()) {
    for (int c = 0; c < kScreenCols; ++c) caps.hpa.push_back(expand(hpa, c));
  }
  if (std::string cuf = capString("cuf"); !cuf.empty()) {
    caps.cuf.push_back({});
    for (int n = 1; n < kScreenCols; ++n) caps.cuf.push_back(expand(cuf, n));
  }
  int colours = tigetnum(const_cast<char*>("colors"));
  std::string setaf = capString("setaf"), setab = capString("setab");
  if (colours >= 8 && !setaf.empty() && !setab.empty()) {
    int fgs = colours >= 16 ? 16 : 8;
    for (int i = 0; i < fgs; ++i) caps.setaf.push_back(expand(setaf, i));
    for (int i = 0; i < 8; ++i) caps.setab.push_back(expand(setab, i));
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
  caps.autoMargins = tigetflag(const_cast<char*>("am")) > 0;
  caps.eatNewlineGlitch = tigetflag(const_cast<char*>("xenl")) > 0;
  for (const KeyCap& k : kKeyCaps) {
    std::string seq = capString(k.name);
    if (!seq.empty()) caps.keys.emplace_back(seq, k.key);
  }
  del_curterm(term);
  return caps;
}

TermCaps ansiTermCaps() {
  TermCaps caps;
  caps.name = "ansi";
  char buf[32];
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenCols; ++c) {
      std::snprintf(buf, sizeof buf, "\x1b[%d;%dH", r + 1, c + 1);
      caps.cup.emplace_back(buf);
    }
  }
  for (int c = 0; c < kScreenCols; ++c) {
    std::snprintf(buf, sizeof buf, "\x1b[%dG", c + 1);
    caps.hpa.emplace_back(buf);
  }
  caps.cuf.push_back({});
  for (int n = 1; n < kScreenCols; ++n) {
    std::snprintf(buf, sizeof buf, "\x1b[%dC", n);
    caps.cuf.emplace_back(buf);
  }
  for (int i = 0; i < 8; ++i) {
    std::snprintf(buf, sizeof buf, "\x1b[3%dm", i);
    caps.setaf.emplace_back(buf);
    std::snprintf(buf, sizeof buf, "\x1b[4%dm", i);
    caps.setab.emplace_back(buf);
  }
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
  caps.sc =
      "\x1b"
      "7";
  caps.rc =
      "\x1b"
      "8";
  caps.bel = "\x07";
  caps.eatNewlineGlitch = true;
  return caps;
}

}  // namespace nj93::platform
