#include "platform/terminal_painter.h"

#include <algorithm>
#include <utility>

#include "platform/cp437.h"

namespace nj93::platform {

namespace {

// xterm's switch that makes Alt send an Esc prefix rather than setting the eighth bit.
constexpr const char* kAltSendsEscOn = "\x1b[?1036h";
constexpr const char* kAltSendsEscOff = "\x1b[?1036l";

// Perceived lightness of a PC colour 0-7 (bit 0 blue, bit 1 green, bit 2 red).
int lightness(int pc) {
  return (pc & 1) + ((pc & 2) ? 4 : 0) + ((pc & 4) ? 2 : 0);
}

}  // namespace

Rendition renditionOf(uint8_t attr, int colours) {
  int fg = attr & 0x0F;
  int bg = (attr >> 4) & 0x07;
  Rendition r;
  r.blink = (attr & 0x80) != 0;
  if (colours >= 16) {
    r.fg = ansiColour(fg & 7) + (fg & 8);
    r.bg = ansiColour(bg);
  } else if (colours >= 8) {
    r.fg = ansiColour(fg & 7);
    r.bg = ansiColour(bg);
    r.bold = (fg & 8) != 0;
  } else {
    r.bold = (fg & 8) != 0;
    r.reverse = lightness(bg) > lightness(fg & 7);
  }
  return r;
}

TerminalPainter::TerminalPainter(TermCaps caps) : caps_(std::move(caps)) {
  for (int ch = 0; ch < 256; ++ch) {
    char32_t u = cp437ToUnicode(static_cast<uint8_t>(ch));
    if (u == 0xA0) u = ' ';  // 0xFF is a blank, not a no-break space the terminal may mark
    std::string utf8;
    appendUtf8(utf8, u);
    glyphs_[ch].length = static_cast<uint8_t>(utf8.size());
    std::copy(utf8.begin(), utf8.end(), glyphs_[ch].bytes);
    renditions_[ch] = renditionOf(static_cast<uint8_t>(ch), caps_.colours());
  }
}

std::string TerminalPainter::enterBytes() const {
  return caps_.smcup + caps_.rmam + kAltSendsEscOn;
}

std::string TerminalPainter::leaveBytes() const {
  return caps_.sgr0 + caps_.cnorm + caps_.smam + kAltSendsEscOff + caps_.rmcup;
}

const std::string& TerminalPainter::shortestMove(const State& st, int row, int col) const {
  const std::string* best = &caps_.cupAt(row, col);
  if (st.row == row && st.col >= 0) {
    if (!caps_.hpa.empty() && caps_.hpaAt(col).size() < best->size()) best = &caps_.hpaAt(col);
    if (col > st.col && !caps_.cuf.empty() && caps_.cufBy(col - st.col).size() < best->size()) {
      best = &caps_.cufBy(col - st.col);
    }
  }
  return *best;
}

size_t TerminalPainter::moveCost(const State& st, int row, int col) const {
  if (st.row == row && st.col == col) return 0;
  return shortestMove(st, row, col).size();
}

void TerminalPainter::moveTo(State& st, int row, int col, std::string& out) const {
  if (st.row == row && st.col == col) return;
  out += shortestMove(st, row, col);
  st.row = row;
  st.col = col;
}

void TerminalPainter::setRendition(State& st, const Rendition& r, std::string& out) const {
  if (st.sgrKnown && st.sgr == r) return;
  st.attr = -1;
  Rendition cur = st.sgr;
  // Renditions are only switched off all together, and a colour back to the default only so.
  bool reset = !st.sgrKnown || (cur.bold && !r.bold) || (cur.blink && !r.blink) ||
               (cur.reverse && !r.reverse) || (r.fg < 0 && cur.fg >= 0) || (r.bg < 0 && cur.bg >= 0);
  if (reset) {
    out += caps_.sgr0;
    cur = Rendition{};
  }
  if (r.bold && !cur.bold) out += caps_.bold;
  if (r.blink && !cur.blink) out += caps_.blink;
  if (r.reverse && !cur.reverse) out += caps_.reverse;
  if (r.fg >= 0 && r.fg != cur.fg) out += caps_.foreground(r.fg);
  if (r.bg >= 0 && r.bg != cur.bg) out += caps_.background(r.bg);
  st.sgr = r;
  st.sgrKnown = true;
}

void TerminalPainter::putCell(State& st, int row, int col, const Cell& cell, std::string& out) const {
  if (st.row != row || st.col != col) moveTo(st, row, col, out);
  if (st.attr != cell.attr) {
    setRendition(st, renditions_[cell.attr], out);
    st.attr = cell.attr;
  }
  const Glyph& g = glyphs_[cell.ch];
  out.append(g.bytes, g.length);
  // In the last column the cursor stays put or waits to wrap, depending on the terminal: an address
  // is needed before the next write.
  if (col == kScreenCols - 1) {
    st.row = st.col = -1;
  } else {
    ++st.col;
  }
}

void TerminalPainter::resetScreen(std::string& out) {
  out += caps_.sgr0;
  out += caps_.clear;
  state_.row = 0;
  state_.col = 0;
  state_.sgr = Rendition{};
  state_.sgrKnown = true;
  state_.attr = -1;
}

void TerminalPainter::update(const std::array<Cell, kScreenCells>& cells, int cursorRow, int cursorCol,
                             bool cursorVisible, int termRows, int termCols, std::string& out) {
  if (termRows < kScreenRows || termCols < kScreenCols) {
    tooSmall(termRows, termCols, out);
    return;
  }
  const bool full = !valid_;
  if (full) {
    resetScreen(out);
    valid_ = true;
  }
  // The bottom right cell scrolls a terminal that wraps at once and cannot switch wrapping off.
  const bool lastCellSafe = !caps_.rmam.empty() || caps_.eatNewlineGlitch || !caps_.autoMargins ||
                            termRows > kScreenRows || termCols > kScreenCols;
  const State start = state_;
  State st = state_;
  std::string& body = body_;
  body.clear();
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenCols; ++c) {
      size_t i = static_cast<size_t>(r * kScreenCols + c);
      if (!full && cells[i] == shown_[i]) continue;
      // A short run of unchanged cells in the rendition already set is rewritten when that is
      // cheaper than moving over it.
      if (st.row == r && st.col >= 0 && st.col < c && st.sgrKnown) {
        size_t cost = 0;
        bool same = true;
        for (int g = st.col; g < c && same; ++g) {
          const Cell& gap = cells[static_cast<size_t>(r * kScreenCols + g)];
          same = renditions_[gap.attr] == st.sgr;
          cost += glyphs_[gap.ch].length;
        }
        if (same && cost < moveCost(st, r, c)) {
          for (int g = st.col; g < c; ++g)
            putCell(st, r, g, cells[static_cast<size_t>(r * kScreenCols + g)], body);
        }
      }
      shown_[i] = cells[i];
      if (r == kScreenRows - 1 && c == kScreenCols - 1 && !lastCellSafe) continue;
      putCell(st, r, c, cells[i], body);
    }
  }

  if (!cursorVisible) {
    out += body;
    if (cursorShown_ != 0) out += caps_.civis;
    cursorShown_ = 0;
    state_ = st;
    return;
  }
  int row = std::clamp(cursorRow, 0, kScreenRows - 1);
  int col = std::clamp(cursorCol, 0, kScreenCols - 1);
  // When the cursor stays where it was, saving and restoring it around the changes may be shorter than
  // moving it back.  Restoring also restores the rendition, so this is taken only when the changes end
  // in the rendition they started with.
  bool canRestore = !full && cursorShown_ == 1 && !caps_.sc.empty() && !caps_.rc.empty() &&
                    start.row == row && start.col == col && start.sgrKnown && st.sgrKnown &&
                    st.sgr == start.sgr;
  if (canRestore && caps_.sc.size() + caps_.rc.size() < moveCost(st, row, col)) {
    out += caps_.sc;
    out += body;
    out += caps_.rc;
    st = start;
  } else {
    out += body;
    moveTo(st, row, col, out);
  }
  if (cursorShown_ != 1) out += caps_.cnorm;
  cursorShown_ = 1;
  state_ = st;
}

void TerminalPainter::tooSmall(int termRows, int termCols, std::string& out) {
  out += caps_.sgr0;
  out += caps_.clear;
  out += caps_.civis;
  std::string text = "nj93 needs a terminal window of at least 80 columns and 25 rows. This one has " +
                     std::to_string(termCols) + " columns and " + std::to_string(termRows) +
                     " rows: please make it larger.";
  // Word-wrapped, one column short of the edge so that no line wraps by itself.
  size_t width = static_cast<size_t>(std::clamp(termCols - 1, 1, kScreenCols - 1));
  int rows = std::clamp(termRows, 1, kScreenRows);
  size_t pos = 0;
  for (int r = 0; r < rows && pos < text.size(); ++r) {
    size_t end = std::min(text.size(), pos + width);
    if (end < text.size()) {
      size_t space = text.rfind(' ', end);
      if (space != std::string::npos && space > pos) end = space;
    }
    out += caps_.cupAt(r, 0);
    out.append(text, pos, end - pos);
    pos = end;
    while (pos < text.size() && text[pos] == ' ') ++pos;
  }
  valid_ = false;
  cursorShown_ = 0;
  state_ = State{};
  state_.sgr = Rendition{};
  state_.sgrKnown = true;
}

}  // namespace nj93::platform
