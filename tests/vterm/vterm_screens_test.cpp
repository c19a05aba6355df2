// The terminal back end read by a second terminal model, libvterm, independent of the project's own:
// the bytes the terminal console writes for the program's screens (every recorded golden screen, one
// after another as updates, and screens of every character and every attribute) must make libvterm
// show each cell as the PC shows it: the character of its code-page-437 byte, its foreground and
// background colour (PC colours are BGR, terminal colours RGB), a bright foreground as a bright colour
// on 16-colour terminals and as bold on 8-colour ones, the blink bit as blink; and the cursor where
// the console has it, shown or hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <vterm.h>

#include "platform/cp437.h"
#include "platform/terminal_console.h"
#include "support/golden_screen.h"
#include "support/temp_dir.h"

namespace nj93::test {
namespace {

namespace fs = std::filesystem;
using platform::kScreenCols;
using platform::kScreenRows;

// A libvterm terminal of 25 x 80 that keeps what it is told to show, and whether the cursor is shown.
class VtermScreen {
 public:
  VtermScreen() : vt_(vterm_new(kScreenRows, kScreenCols)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    callbacks_.settermprop = [](VTermProp prop, VTermValue* val, void* user) {
      if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<VtermScreen*>(user)->cursorVisible_ = val->boolean;
      return 1;
    };
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
  }
  ~VtermScreen() { vterm_free(vt_); }
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

  VTermScreenCell cell(int row, int col) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row, col}, &c);
    return c;
  }
  VTermPos cursor() const {
    VTermPos p{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &p);
    return p;
  }
  bool cursorVisible() const { return cursorVisible_; }

 private:
  VTerm* vt_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
  bool cursorVisible_ = true;
};

// The terminal console drawing into memory, for a terminal type.
class ConsoleOnMemory {
 public:
  explicit ConsoleOnMemory(const std::string& termType) {
    out_ = open_memstream(&buffer_, &size_);
    console_ = std::make_unique<platform::TerminalConsole>(out_, -1, termType, kScreenRows, kScreenCols);
  }
  ~ConsoleOnMemory() {
    console_.reset();
    std::fclose(out_);
    std::free(buffer_);
  }
  ConsoleOnMemory(const ConsoleOnMemory&) = delete;
  ConsoleOnMemory& operator=(const ConsoleOnMemory&) = delete;

  // Puts a screen into video memory and the BIOS cursor, and gives the bytes the console writes for it.
  std::string show(const GoldenScreen& s) {
    console_->cells() = s.cells;
    console_->cursorRow = s.cursorRow;
    console_->cursorCol = s.cursorCol;
    console_->cursorStart = s.cursorVisible ? 6 : 0x20;
    console_->present();
    return output();
  }
  void release() {
    console_->release();
    output();
  }
  void reacquire() { console_->reacquire(); }
  std::string output() {
    std::fflush(out_);
    std::string bytes(buffer_ + taken_, size_ - taken_);
    taken_ = size_;
    return bytes;
  }

 private:
  std::FILE* out_ = nullptr;
  char* buffer_ = nullptr;
  size_t size_ = 0;
  size_t taken_ = 0;
  std::unique_ptr<platform::TerminalConsole> console_;
};

// The terminal colour (RGB order) of a PC colour 0-7 (BGR order).
int terminalColour(int pc) {
  return ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2);
}

struct Shown {
  char32_t ch;
  int fg, bg;  // colour indexes
  bool bold, blink;
  bool operator==(const Shown&) const = default;
};

std::string describe(const Shown& s) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "U+%04X fg %d bg %d%s%s", unsigned(s.ch), s.fg, s.bg, s.bold ? " bold" : "",
                s.blink ? " blink" : "");
  return buf;
}

// How a cell must look on a terminal of 16 colours or of 8.
Shown expected(const platform::Cell& cell, int colours) {
  char32_t ch = platform::cp437ToUnicode(cell.ch);
  if (ch == 0xA0) ch = ' ';  // the PC's blank 0xFF is written as a blank
  const bool bright = (cell.attr & 0x08) != 0;
  int fg = terminalColour(cell.attr & 0x07);
  if (bright && colours >= 16) fg += 8;
  return Shown{ch, fg, terminalColour((cell.attr >> 4) & 0x07), bright && colours < 16,
               (cell.attr & 0x80) != 0};
}

Shown shownBy(const VTermScreenCell& c) {
  char32_t ch = c.chars[0] == 0 ? U' ' : char32_t(c.chars[0]);
  int fg = VTERM_COLOR_IS_INDEXED(&c.fg) && !VTERM_COLOR_IS_DEFAULT_FG(&c.fg) ? c.fg.indexed.idx : -1;
  int bg = VTERM_COLOR_IS_INDEXED(&c.bg) && !VTERM_COLOR_IS_DEFAULT_BG(&c.bg) ? c.bg.indexed.idx : -1;
  return Shown{ch, fg, bg, c.attrs.bold != 0, c.attrs.blink != 0};
}

// The cells that libvterm shows differently from the screen, one line each (at most a few), and the
// cursor; empty when it shows the screen.
std::string differences(const VtermScreen& term, const GoldenScreen& s, int colours) {
  std::string out;
  int reported = 0;
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenCols; ++c) {
      Shown want = expected(s.at(r, c), colours);
      Shown got = shownBy(term.cell(r, c));
      if (want == got) continue;
      if (++reported <= 5) {
        out += "row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1) + ": expected " +
               describe(want) + ", libvterm shows " + describe(got) + "\n";
      }
    }
  }
  if (reported > 5) out += std::to_string(reported - 5) + " more cells differ\n";
  if (term.cursorVisible() != s.cursorVisible)
    out += "cursor shown: expected " + std::to_string(s.cursorVisible) + "\n";
  if (s.cursorVisible && (term.cursor().row != s.cursorRow || term.cursor().col != s.cursorCol)) {
    out += "cursor at " + std::to_string(term.cursor().row + 1) + "," +
           std::to_string(term.cursor().col + 1) + ", expected " + std::to_string(s.cursorRow + 1) + "," +
           std::to_string(s.cursorCol + 1) + "\n";
  }
  return out;
}

// Every screen recorded in the golden files.
std::vector<GoldenScreen> goldenScreens() {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(NJ93_SOURCE_DIR "/tests/golden")) {
    if (entry.path().extension() == ".screen") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  std::vector<GoldenScreen> screens;
  for (const std::string& file : files) {
    std::string error;
    auto parsed = parseGoldenScreens(readHostFile(file).value_or(""), error);
    if (!parsed) throw std::runtime_error(file + ": " + error);
    for (GoldenScreen& s : *parsed) {
      s.name = fs::path(file).stem().string() + "/" + s.name;
      screens.push_back(std::move(s));
    }
  }
  return screens;
}

// Screens of every character in every attribute: character i of cell i, attribute i * 7 of it, and the
// same shifted so that every character meets many attributes; the cursor moved and hidden in turn.
std::vector<GoldenScreen> everyCellScreens() {
  std::vector<GoldenScreen> screens;
  for (int k = 0; k < 4; ++k) {
    GoldenScreen s;
    s.name = "every character and attribute " + std::to_string(k);
    for (int i = 0; i < platform::kScreenCells; ++i) {
      s.cells[size_t(i)] = platform::Cell{uint8_t(i + k * 37), uint8_t(i * 7 + k * 85)};
    }
    s.cursorRow = 3 * k;
    s.cursorCol = 11 * k;
    s.cursorVisible = k % 2 == 0;
    screens.push_back(s);
  }
  return screens;
}

struct TerminalType {
  const char* name;
  int colours;
};

class VtermShows : public ::testing::TestWithParam<TerminalType> {};

TEST_P(VtermShows, TheScreensOfTheProgramCellForCell) {
  const TerminalType type = GetParam();
  std::vector<GoldenScreen> screens = goldenScreens();
  ASSERT_GT(screens.size(), 50u) << "the golden screens were not found";
  for (GoldenScreen& s : everyCellScreens()) screens.push_back(std::move(s));

  ConsoleOnMemory console(type.name);
  VtermScreen term;
  term.feed(console.output());  // what the console sends when it takes the terminal over
  // Each screen comes as an update of the one before, as the program's screens do.
  for (const GoldenScreen& s : screens) {
    term.feed(console.show(s));
    std::string d = differences(term, s, type.colours);
    ASSERT_EQ(d, "") << type.name << ", screen " << s.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, VtermShows,
                         ::testing::Values(TerminalType{"xterm-256color", 16}, TerminalType{"xterm", 8},
                                           TerminalType{"linux", 8}, TerminalType{"tmux-256color", 16}),
                         [](const ::testing::TestParamInfo<TerminalType>& param) {
                           std::string n = param.param.name;
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

// After another program had the terminal, the console draws the whole screen again: a terminal that
// saw nothing before shows it all from the bytes written from then on, the cursor hidden again for a
// screen whose cursor is hidden (the console gave the terminal back with the cursor shown).
TEST(VtermShows, TheWholeScreenAfterAnotherProgramHadTheTerminal) {
  std::vector<GoldenScreen> screens = goldenScreens();
  ASSERT_FALSE(screens.empty());
  ConsoleOnMemory console("xterm-256color");
  for (size_t i = 0; i < screens.size(); i += 17) {
    console.show(screens[i]);
    console.release();
    VtermScreen fresh;
    console.reacquire();
    fresh.feed(console.show(screens[i]));
    EXPECT_EQ(differences(fresh, screens[i], 16), "") << screens[i].name;
  }
}

}  // namespace
}  // namespace nj93::test
