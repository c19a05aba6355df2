// The cursor addresses and moves the console expands for the whole screen are the bytes terminfo's own
// tiparm gives, for every terminal type of the machine's terminfo database that the test knows, and for
// formats that the quick expansion does not handle.
#include <string>
#include <vector>

#include <curses.h>
#include <gtest/gtest.h>
#include <term.h>

#include "platform/console.h"
#include "platform/terminal_caps.h"

namespace nj93::platform {
namespace {

// tiparm's expansion with the padding taken out, as the console sends it (the padding's removal is
// checked on its own below).
std::string reference(const std::string& format, int a, int b = 0) {
  return withoutPadding(tiparm(format.c_str(), a, b));
}

TEST(TerminalCaps, PaddingIsTakenOutAndEverythingElseKept) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"\x1b[H$<5>", "\x1b[H"},      // at the end
      {"$<2*/>\x1b[2J", "\x1b[2J"},  // at the start, proportional and mandatory
      {"a$<5>b$<10/>c", "abc"},      // more than one
      {"$<5>", ""},                  // nothing but padding
      {"a$5>b", "a$5>b"},            // no '<': not padding
      {"a$<5", "a$<5"},              // never closed: kept as it is
      {"100$ <5>", "100$ <5>"},      // '$' and '<' apart
      {"$$<1>x", "$x"},              // a '$' before the padding stays
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(withoutPadding(c.in), c.out) << c.in;
  EXPECT_EQ(withoutPadding(nullptr), "");
  EXPECT_EQ(withoutPadding(reinterpret_cast<const char*>(-1)), "");  // tigetstr's "not a string"
}

std::string capability(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  return s == nullptr || s == reinterpret_cast<const char*>(-1) ? std::string() : std::string(s);
}

TEST(TerminalCaps, CursorAddressesAndMovesAreTheBytesTiparmGives) {
  int known = 0;
  for (const char* type : {"xterm-256color", "xterm", "screen", "screen-256color", "tmux-256color", "linux",
                           "vt100", "vt220", "rxvt", "putty", "ansi", "cons25", "sun", "wy50", "adm3a"}) {
    int status = 0;
    if (setupterm(const_cast<char*>(type), -1, &status) != OK) continue;
    TERMINAL* term = cur_term;
    const std::string cup = capability("cup"), hpa = capability("hpa"), cuf = capability("cuf");
    std::vector<std::string> cups, hpas, cufs;
    if (!cup.empty()) {
      for (int r = 0; r < kScreenRows; ++r) {
        for (int c = 0; c < kScreenCols; ++c) cups.push_back(reference(cup, r, c));
      }
    }
    for (int c = 0; !hpa.empty() && c < kScreenCols; ++c) hpas.push_back(reference(hpa, c));
    if (!cuf.empty()) cufs.push_back({});
    for (int n = 1; !cuf.empty() && n < kScreenCols; ++n) cufs.push_back(reference(cuf, n));
    del_curterm(term);

    auto caps = loadTermCaps(type);
    if (cup.empty()) {
      EXPECT_FALSE(caps.has_value()) << type;
      continue;
    }
    ++known;
    ASSERT_TRUE(caps.has_value()) << type;
    // Asked for in an order of their own, each as tiparm expands it, and the same when asked again.
    for (int pass = 0; pass < 2; ++pass) {
      std::vector<std::string> cupsGot(cups.size()), hpasGot, cufsGot;
      for (int k = kScreenCells - 1; k >= 0; k -= 7)
        cupsGot[size_t(k)] = caps->cupAt(k / kScreenCols, k % kScreenCols);
      for (int k = kScreenCells - 1; k >= 0; --k)
        cupsGot[size_t(k)] = caps->cupAt(k / kScreenCols, k % kScreenCols);
      for (int c = 0; !hpa.empty() && c < kScreenCols; ++c) hpasGot.push_back(caps->hpaAt(c));
      if (!cuf.empty()) cufsGot.push_back({});
      for (int n = 1; !cuf.empty() && n < kScreenCols; ++n) cufsGot.push_back(caps->cufBy(n));
      EXPECT_EQ(cupsGot, cups) << type;
      EXPECT_EQ(hpasGot, hpas) << type;
      EXPECT_EQ(cufsGot, cufs) << type;
      EXPECT_EQ(caps->hpa.empty(), hpa.empty()) << type;
      EXPECT_EQ(caps->cuf.empty(), cuf.empty()) << type;
    }
  }
  EXPECT_GE(known, 2);  // xterm and xterm-256color at least, which the other tests use too
}

TEST(TerminalCaps, TheAnsiSetAddressesEveryPlace) {
  const TermCaps ansi = ansiTermCaps();
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenCols; ++c) {
      EXPECT_EQ(ansi.cupAt(r, c), "\x1b[" + std::to_string(r + 1) + ";" + std::to_string(c + 1) + "H");
    }
  }
  EXPECT_EQ(ansi.hpaAt(0), "\x1b[1G");
  EXPECT_EQ(ansi.hpaAt(79), "\x1b[80G");
  EXPECT_EQ(ansi.cufBy(1), "\x1b[1C");
  EXPECT_EQ(ansi.cufBy(79), "\x1b[79C");
  EXPECT_EQ(ansi.cupAt(kScreenRows, 0), "");  // off the screen
  EXPECT_EQ(ansi.colours(), 8);
  EXPECT_EQ(ansi.foreground(0), "\x1b[30m");
  EXPECT_EQ(ansi.foreground(7), "\x1b[37m");
  EXPECT_EQ(ansi.background(4), "\x1b[44m");
}

TEST(TerminalCaps, FormatsOfEveryKindExpandAsTiparmExpandsThem) {
  const char* formats[] = {
      "\x1b[%i%p1%d;%p2%dH",          // the usual cursor address
      "\x1b[%p1%dC",                  // a move right
      "\x1b[%i%p1%dG$<5>",            // with padding
      "100%% %p2%d,%p1%d",            // %% and the parameters swapped
      "\x1b=%p1%' '%+%c%p2%' '%+%c",  // characters, as old terminals had
      "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m",  // xterm's colours
      "%i%p1%02d:%p2%03d",                                                  // widths
  };
  for (const char* format : formats) {
    for (int a : {0, 1, 7, 9, 15, 24}) {
      for (int b : {0, 5, 79}) {
        EXPECT_EQ(expandCapability(format, a, b), reference(format, a, b)) << format << " " << a << "," << b;
      }
    }
  }
  EXPECT_EQ(expandCapability("", 1, 2), "");
}

}  // namespace
}  // namespace nj93::platform
