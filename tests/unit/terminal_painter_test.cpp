// The terminal painter: PC attributes as terminal colours, and the bytes of its updates read back by a
// model terminal, for the terminal types the program meets.
#include "platform/terminal_painter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/cp437.h"
#include "platform/terminal_caps.h"
#include "support/ansi_terminal.h"

namespace nj93::platform {
namespace {

using Cells = std::array<Cell, kScreenCells>;

// The two orders differ in which end of the three bits holds red and which blue, so the mapping
// swaps bits 0 and 2. PC 3 (cyan, 011) becomes 110, which is 6, and PC 6 (brown, 110) becomes 3.
// Colours 0, 2, 5 and 7 read the same both ways and stay as they are.
TEST(TerminalColours, PcColoursAreBgrAnsiColoursRgb) {
  const int expected[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // black blue green cyan red magenta brown grey
  for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(ansiColour(pc), expected[pc]) << "PC colour " << pc;
}

TEST(TerminalColours, RenditionOfAttributes) {
  struct {
    uint8_t attr;
    int colours;
    // The fields stand in the order foreground, background, bold, blink, reverse; -1 means that no
    // colour is set. On 16 colours 0x9E splits into bit 7 (blink), background 1, which is ANSI 4,
    // and foreground 14, which is 6 + 8 and so ANSI 3 + 8 = 11.
    Rendition r;
  } cases[] = {
      // 16 colours: bright foregrounds are colours 8-15, bit 7 blinks.
      {0x17, 16, {7, 4, false, false, false}},
      {0x1F, 16, {15, 4, false, false, false}},
      {0x4E, 16, {11, 1, false, false, false}},
      {0x9E, 16, {11, 4, false, true, false}},
      {0xCE, 16, {11, 1, false, true, false}},
      {0x71, 16, {4, 7, false, false, false}},
      {0x30, 16, {0, 6, false, false, false}},
      {0x08, 16, {8, 0, false, false, false}},
      {0xF0, 16, {0, 7, false, true, false}},  // blink, not a bright white background
      // 8 colours: bright foregrounds are bold.
      {0x1F, 8, {7, 4, true, false, false}},
      {0x9E, 8, {3, 4, true, true, false}},
      {0x17, 8, {7, 4, false, false, false}},
      // No colours: bold, and reverse where the background is the lighter.
      {0x07, 0, {-1, -1, false, false, false}},
      {0x0F, 0, {-1, -1, true, false, false}},
      {0x70, 0, {-1, -1, false, false, true}},
      {0x30, 0, {-1, -1, false, false, true}},
      {0x17, 0, {-1, -1, false, false, false}},
      {0x1F, 0, {-1, -1, true, false, false}},
      {0x8F, 0, {-1, -1, true, true, false}},
  };
  for (const auto& c : cases) {
    // The attribute is cast to int because a stream would print a uint8_t as a character; 0x17
    // shows as 23.
    EXPECT_EQ(renditionOf(c.attr, c.colours), c.r) << "attribute " << int(c.attr) << " on " << c.colours;
  }
}

// "ansi" takes the built-in capabilities, other types are loaded by name. A type that does not
// load is recorded as a failure, and the ansi set is returned so that the caller never
// dereferences an empty optional.
TermCaps capsOf(const std::string& type) {
  if (type == "ansi") return ansiTermCaps();
  auto caps = loadTermCaps(type);
  EXPECT_TRUE(caps.has_value()) << type;
  return caps ? *caps : ansiTermCaps();
}

TEST(TerminalCaps, ReadFromTerminfo) {
  TermCaps x = capsOf("xterm-256color");
  EXPECT_EQ(x.cupAt(0, 0), "\x1b[1;1H");
  // cupAt counts rows and columns from 0, the escape sequence from 1, so the last cell (24, 79) is
  // sent as 25;80.
  EXPECT_EQ(x.cupAt(24, 79), "\x1b[25;80H");
  // The type offers more colours, but the painter works with the three levels 16, 8 and 0 that
  // renditionOf is tested with.
  EXPECT_EQ(x.colours(), 16);
  // Bright foregrounds have codes of their own from 90 up: 15 is 90 + 7. A background is 40 plus
  // its ANSI colour.
  EXPECT_EQ(x.foreground(15), "\x1b[97m");
  EXPECT_EQ(x.background(4), "\x1b[44m");
  EXPECT_EQ(capsOf("xterm").colours(), 8);
  EXPECT_EQ(capsOf("vt100").colours(), 0);
  EXPECT_EQ(capsOf("vt100").bold, "\x1b[1m");  // padding removed
  bool ctrlEnd = false;
  for (const auto& [seq, key] : x.keys) ctrlEnd |= seq == "\x1b[1;5F" && key == KeyStroke{0, 117};
  EXPECT_TRUE(ctrlEnd);
  EXPECT_FALSE(loadTermCaps("no-such-terminal-type").has_value());
  EXPECT_FALSE(loadTermCaps("dumb").has_value());  // cannot address the cursor
}

// Checks that the model terminal shows the cells and the cursor as the painter was asked to.
void expectShows(const test::AnsiTerminal& term, const Cells& cells, int colours, int curRow, int curCol,
                 bool curVisible, bool hasCursorSwitch, const std::string& where) {
  // An ASSERT leaves this function but not the test that called it, so a caller that goes on has
  // to ask HasFatalFailure. Sequences the model could not read are reported first, since the cells
  // would mean little after them.
  ASSERT_TRUE(term.errors().empty()) << where << ": " << term.errors().front();
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenCols; ++c) {
      const Cell& cell = cells[static_cast<size_t>(r * kScreenCols + c)];
      char32_t glyph = cp437ToUnicode(cell.ch);
      // Code 0xFF of the PC set is the no-break space, and the random text runs do contain it. It
      // is expected on the terminal as an ordinary blank.
      if (glyph == 0xA0) glyph = ' ';
      ASSERT_EQ(term.at(r, c).ch, glyph) << where << " at " << r << "," << c;
      // The whole rendition is compared, for blanks too. A painter that left a stale foreground
      // under a space would fail here although nobody could see the difference.
      ASSERT_EQ(term.at(r, c).rendition, renditionOf(cell.attr, colours)) << where << " at " << r << "," << c;
    }
  }
  // A terminal without a sequence to hide the cursor keeps showing it, so its visibility says
  // nothing about the painter.
  if (hasCursorSwitch) {
    EXPECT_EQ(term.cursorVisible(), curVisible) << where;
  }
  // A hidden cursor may be left wherever the last write ended; its place counts only when it
  // should be seen.
  if (curVisible) {
    EXPECT_EQ(term.cursorRow(), curRow) << where;
    EXPECT_EQ(term.cursorCol(), curCol) << where;
  }
}

// Random screens in the way the program changes them: text runs in a few attributes, frames, single
// cells, the cursor moved, hidden and shown.
class ScreenChanger {
 public:
  // A fixed seed makes a run repeatable, so a failing step number can be reached again with the
  // same screens.
  explicit ScreenChanger(unsigned seed) : rng_(seed) {}
  void change(Cells& cells, int& row, int& col, bool& visible) {
    static const uint8_t attrs[] = {0x17, 0x1F, 0x1B, 0x30, 0x3F, 0x71, 0x0F, 0x9B, 0x07, 0x70, 0x4E};
    // Of the ten kinds, 0 to 3 write a run, 4 and 5 one cell, 6 a rectangle and 7 toggles the
    // cursor. Kinds 8 and 9 touch no cell, so a call can leave everything as it was.
    int kind = pick(0, 9);
    int r = pick(0, kScreenRows - 1), c = pick(0, kScreenCols - 1);
    uint8_t attr = attrs[pick(0, sizeof attrs - 1)];
    if (kind < 4) {  // a run of text
      int n = pick(1, 40);
      // A run is cut at the right edge and does not continue on the next row: from column 75 it
      // writes five cells at most. The bottom right cell can be hit as well.
      for (int k = 0; k < n && c + k < kScreenCols; ++k) {
        cells[static_cast<size_t>(r * kScreenCols + c + k)] = Cell{static_cast<uint8_t>(pick(0, 255)), attr};
      }
    } else if (kind < 6) {  // one cell, often only its character
      Cell& cell = cells[static_cast<size_t>(r * kScreenCols + c)];
      cell.ch = static_cast<uint8_t>(pick(32, 126));
      if (kind == 5) cell.attr = attr;
    } else if (kind == 6) {  // a rectangle in one attribute
      int h = pick(1, 10), w = pick(1, 50);
      for (int y = r; y < r + h && y < kScreenRows; ++y) {
        for (int x = c; x < c + w && x < kScreenCols; ++x) {
          // The top row of the rectangle is a double line and the rest blanks, which gives long
          // stretches of equal cells.
          cells[static_cast<size_t>(y * kScreenCols + x)] = Cell{y == r ? uint8_t(0xCD) : uint8_t(' '), attr};
        }
      }
    } else if (kind == 7) {
      visible = !visible;
    }
    if (pick(0, 2) == 0) {
      row = pick(0, kScreenRows - 1);
      col = pick(0, kScreenCols - 1);
    }
  }

 private:
  // Both ends are included, hence the "- 1" wherever a caller picks an index.
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  std::mt19937 rng_;
};

struct TerminalSize {
  const char* type;
  int rows, cols;
};

TEST(TerminalPainter, TerminalsShowWhatTheCellsHold) {
  const TerminalSize sizes[] = {
      {"xterm-256color", 25, 80}, {"xterm", 25, 80}, {"tmux-256color", 25, 80}, {"screen", 25, 80},
      {"linux", 25, 80},          {"vt100", 25, 80}, {"ansi", 25, 80},          {"xterm-256color", 40, 120},
  };
  for (const TerminalSize& size : sizes) {
    std::string where =
        std::string(size.type) + " " + std::to_string(size.cols) + "x" + std::to_string(size.rows);
    TerminalPainter painter(capsOf(size.type));
    const int colours = painter.caps().colours();
    const bool cursorSwitch = !painter.caps().civis.empty();
    test::AnsiTerminal term(size.rows, size.cols);
    term.feed(painter.enterBytes());
    Cells cells;
    // The first update meets a full screen of blanks on blue and has to paint them all, as a new
    // terminal does not hold that colour.
    cells.fill(Cell{' ', 0x17});
    int row = 0, col = 0;
    bool visible = false;
    // The changer is made anew with the same seed for each terminal, so all of them go through the
    // same 300 screens.
    ScreenChanger changer(12345);
    for (int step = 0; step < 300; ++step) {
      std::string out;
      painter.update(cells, row, col, visible, size.rows, size.cols, out);
      term.feed(out);
      expectShows(term, cells, colours, row, col, visible, cursorSwitch,
                  where + " step " + std::to_string(step));
      // Without this the loop would run on after a mismatch and report the same fault at step
      // after step.
      if (HasFatalFailure()) return;
      // One to three changes are gathered into one update, as the painter sees just the final
      // cells and not the way to them.
      int changes = 1 + step % 3;
      for (int k = 0; k < changes; ++k) changer.change(cells, row, col, visible);
      // After steps 96, 193 and 290 the painter is invalidated while the model keeps its picture;
      // the update that follows must still end in the right screen.
      if (step % 97 == 96) painter.invalidate();
    }
    // On the 40-row terminal, rows 25 to 39 lie below the program's screen and must stay blank
    // across the full 120 columns.
    if (size.rows > kScreenRows) {
      for (int r = kScreenRows; r < size.rows; ++r) {
        EXPECT_EQ(term.text(r), std::string(static_cast<size_t>(size.cols), ' ')) << where;
      }
    }
    term.feed(painter.leaveBytes());
    EXPECT_TRUE(term.errors().empty()) << where;
    EXPECT_FALSE(term.alternateScreen()) << where;
    EXPECT_TRUE(term.cursorVisible()) << where;
    EXPECT_TRUE(term.autoWrap()) << where;
  }
}

TEST(TerminalPainter, EnterAndLeave) {
  TerminalPainter painter(capsOf("xterm-256color"));
  test::AnsiTerminal term(25, 80);
  term.feed(painter.enterBytes());
  EXPECT_TRUE(term.alternateScreen());
  EXPECT_TRUE(term.altSendsEsc());
  // Automatic wrapping is off while the program paints, because a terminal that wraps may scroll
  // when its bottom right cell is written. Leaving must turn it on again for the shell.
  EXPECT_FALSE(term.autoWrap());
  term.feed(painter.leaveBytes());
  EXPECT_FALSE(term.alternateScreen());
  EXPECT_FALSE(term.altSendsEsc());
  EXPECT_TRUE(term.autoWrap());
  EXPECT_TRUE(term.cursorVisible());
  EXPECT_TRUE(term.errors().empty());
}

// A screen as the program shows it: a blue background, a menu bar, the clock.
Cells typicalScreen() {
  Cells cells;
  cells.fill(Cell{' ', 0x17});
  const char* title = "NEW JERSEY 1993";
  for (int c = 0; title[c]; ++c)
    cells[static_cast<size_t>(2 + c)] = Cell{static_cast<uint8_t>(title[c]), 0x1F};
  // The clock is 14 characters long and starts at column 65, so its last digit is cell 78.
  // UpdatesWriteOnlyWhatChanged writes to that index and depends on this place.
  const char* clock = "01/15/94 10:42";
  for (int c = 0; clock[c]; ++c)
    cells[static_cast<size_t>(65 + c)] = Cell{static_cast<uint8_t>(clock[c]), 0x1F};
  for (int c = 0; c < kScreenCols; ++c) cells[static_cast<size_t>(24 * kScreenCols + c)] = Cell{' ', 0x71};
  return cells;
}

TEST(TerminalPainter, UpdatesWriteOnlyWhatChanged) {
  for (bool cursorVisible : {false, true}) {
    TerminalPainter painter(capsOf("xterm-256color"));
    test::AnsiTerminal term(25, 80);
    Cells cells = typicalScreen();
    std::string out;
    painter.update(cells, 11, 20, cursorVisible, 25, 80, out);
    term.feed(out);

    out.clear();
    painter.update(cells, 11, 20, cursorVisible, 25, 80, out);
    EXPECT_EQ(out, "") << "nothing changed";

    // The clock's last digit turns, twice: the rendition is set the first time and kept after.
    for (uint8_t digit : {'3', '4', '5'}) {
      // The clock starts at 10:42, so each of 3, 4 and 5 is a real change of one cell.
      cells[78].ch = digit;
      out.clear();
      painter.update(cells, 11, 20, cursorVisible, 25, 80, out);
      term.feed(out);
      expectShows(term, cells, 16, 11, 20, cursorVisible, true, "clock");
      if (digit != '3') {
        // Sixteen bytes are just enough for a visible cursor: 7 to move to row 1, column 79, 1 for
        // the digit, and 8 to go back to row 12, column 21. Hiding and showing the cursor around
        // the write would go over the limit.
        EXPECT_LE(out.size(), 16u) << "cursor visible: " << cursorVisible;
      }
    }
  }
}

TEST(TerminalPainter, SmallTerminalGetsANotice) {
  TerminalPainter painter(capsOf("xterm-256color"));
  test::AnsiTerminal small(20, 40);
  std::string out;
  Cells cells = typicalScreen();
  painter.update(cells, 0, 0, true, 20, 40, out);
  small.feed(out);
  ASSERT_TRUE(small.errors().empty()) << small.errors().front();
  std::string all;
  for (int r = 0; r < 20; ++r) {
    std::string line = small.text(r);
    // For a blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line is
    // erased and then skipped.
    line.erase(line.find_last_not_of(' ') + 1);
    // Lines are joined with one space, so the phrases looked for below are found even where the
    // notice breaks between two words.
    if (!line.empty()) all += (all.empty() ? "" : " ") + line;
  }
  EXPECT_NE(all.find("at least 80 columns and 25 rows"), std::string::npos) << all;
  EXPECT_NE(all.find("40 columns and 20 rows"), std::string::npos) << all;
  EXPECT_EQ(small.text(0).find("NEW JERSEY"), std::string::npos);

  // Large enough again: the whole screen is painted afresh.
  test::AnsiTerminal big(25, 80);
  // The bytes of the notice must not reach the new model. That model starts empty, so any cell the
  // painter wrongly believed to be on show already would be missing from it.
  out.clear();
  painter.update(cells, 3, 4, true, 25, 80, out);
  big.feed(out);
  expectShows(big, cells, 16, 3, 4, true, true, "after the notice");
}

}  // namespace
}  // namespace nj93::platform
