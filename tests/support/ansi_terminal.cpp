/*
 * Bytes enter through feed, which splits them into printable characters, controls and escape
 * sequences; characters go to put, bracket sequences to csi, and csi passes rendition lists on to
 * sgr. They share the cursor, the pen and the pending-wrap flag, and a cell keeps the pen as it
 * was when the character was written. Input the model does not know is added to errors_ and
 * reading goes on, so a test checks that list after feeding. A sequence cut off at the end of one
 * call waits in pending_ for the next.
 */
#include "support/ansi_terminal.h"

#include <cstdio>

#include "platform/cp437.h"

namespace nj93::test {

namespace {

// Makes control bytes and bytes from 0x7F up visible in an error text: 0x1B becomes \e and 0x08
// becomes \x08. The unsigned cast keeps high bytes from comparing as negative numbers.
std::string readable(std::string_view s) {
  std::string out;
  for (char c : s) {
    auto u = static_cast<unsigned char>(c);
    if (u == 0x1B) {
      out += "\\e";
    } else if (u < 0x20 || u >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

// An empty parameter counts as 0 and the last one is pushed even without a semicolon after it, so
// the result has at least one element: "" gives {0} and "1;;5" gives {1, 0, 5}. csi relies on this
// when it reads v[0]. The characters must be digits or semicolons.
std::vector<int> numbers(std::string_view params) {
  std::vector<int> v;
  int value = 0;
  bool any = false;
  for (char c : params) {
    if (c == ';') {
      v.push_back(any ? value : 0);
      value = 0;
      any = false;
    } else {
      value = value * 10 + (c - '0');
      any = true;
    }
  }
  v.push_back(any ? value : 0);
  return v;
}

}  // namespace

AnsiTerminal::AnsiTerminal(int rows, int cols)
    : rows_(rows), cols_(cols), cells_(static_cast<size_t>(rows * cols)) {}

// Erased cells take the current pen, so a background colour set before the erase fills the screen.
// The cursor stays where it is.
void AnsiTerminal::clearAll() {
  for (Cell& c : cells_) c = Cell{' ', pen_};
}

void AnsiTerminal::put(char32_t ch) {
  // The wrap is delayed: with 80 columns the 80th character leaves col_ at 79, and only the 81st
  // moves to column 0 of the next row. This lets the bottom right cell be filled without a scroll.
  if (pendingWrap_ && autoWrap_) {
    col_ = 0;
    if (++row_ >= rows_) {
      errors_.push_back("the screen scrolled");
      // The contents are not moved up; the cursor is held on the bottom row so that the cell index
      // stays in range.
      row_ = rows_ - 1;
    }
  }
  pendingWrap_ = false;
  cells_[static_cast<size_t>(row_ * cols_ + col_)] = Cell{ch, pen_};
  if (col_ == cols_ - 1) {
    pendingWrap_ = true;
  } else {
    ++col_;
  }
}

void AnsiTerminal::sgr(std::string_view params) {
  // Parameters apply from left to right, so "0;1;31" resets the pen, then sets bold and foreground
  // 1. An empty list reads as 0 and resets.
  std::vector<int> v = numbers(params);
  for (size_t i = 0; i < v.size(); ++i) {
    int p = v[i];
    if (p == 0) {
      pen_ = platform::Rendition{};
    } else if (p == 1) {
      pen_.bold = true;
    } else if (p == 5) {
      pen_.blink = true;
    } else if (p == 7) {
      pen_.reverse = true;
    } else if (p >= 30 && p <= 37) {
      pen_.fg = p - 30;
    } else if (p >= 40 && p <= 47) {
      pen_.bg = p - 40;
    } else if (p >= 90 && p <= 97) {
      // The bright colours follow the eight normal ones: 91 gives 91 - 90 + 8 = 9.
      pen_.fg = p - 90 + 8;
    } else if (p == 39) {
      pen_.fg = -1;
    } else if (p == 49) {
      pen_.bg = -1;
    } else if ((p == 38 || p == 48) && i + 2 < v.size() && v[i + 1] == 5) {
      (p == 38 ? pen_.fg : pen_.bg) = v[i + 2];
      // Skips the two arguments just used: in "38;5;200" the 5 would otherwise be read as blink
      // and the 200 recorded as an error.
      i += 2;
    } else {
      errors_.push_back("SGR " + std::to_string(p));
    }
  }
}

void AnsiTerminal::csi(std::string_view params, char final, bool priv) {
  std::vector<int> v = numbers(params);
  if (priv) {
    if (final != 'h' && final != 'l' && final != 'c') {
      errors_.push_back("CSI ? " + std::string(params) + final);
      return;
    }
    if (final == 'c') return;  // the Linux console's cursor shape
    bool on = final == 'h';
    // One sequence may carry several modes: "?12;25h" shows the cursor, while 12 is accepted
    // without effect.
    for (int mode : v) {
      if (mode == 25) {
        cursorVisible_ = on;
      } else if (mode == 1049) {
        alternate_ = on;
      } else if (mode == 7) {
        autoWrap_ = on;
      } else if (mode == 1036) {
        altSendsEsc_ = on;
      } else if (mode != 12) {
        errors_.push_back("mode " + std::to_string(mode));
      }
    }
    return;
  }
  pendingWrap_ = false;
  int a = v[0];
  switch (final) {
    case 'H': {
      // Addresses count from 1 and a missing or zero value means the first row or column, so
      // "5;10" gives row_ 4 and col_ 9. An address off the screen is recorded and then clamped,
      // which keeps later writes inside cells_.
      int r = a > 0 ? a - 1 : 0;
      int c = v.size() > 1 && v[1] > 0 ? v[1] - 1 : 0;
      if (r >= rows_ || c >= cols_) errors_.push_back("cursor address off the screen");
      row_ = r < rows_ ? r : rows_ - 1;
      col_ = c < cols_ ? c : cols_ - 1;
      break;
    }
    case 'G':
      col_ = a > 0 ? (a - 1 < cols_ ? a - 1 : cols_ - 1) : 0;
      break;
    case 'C':
      col_ += a > 0 ? a : 1;
      if (col_ >= cols_) col_ = cols_ - 1;
      break;
    case 'J':
      // Only an erase of the whole screen is modelled: mode 2, or mode 0 (to the end) when the
      // cursor is at the top left corner.
      if (a == 2 || (a == 0 && row_ == 0 && col_ == 0)) {
        clearAll();
      } else {
        errors_.push_back("partial erase");
      }
      break;
    case 'm':
      sgr(params);
      break;
    case 't':
      break;  // xterm's title stack around the alternate screen
    case 'h':
    case 'l':
      if (params != "34") errors_.push_back("CSI " + std::string(params) + final);
      break;
    default:
      errors_.push_back("CSI " + std::string(params) + final);
  }
}

void AnsiTerminal::feed(std::string_view bytes) {
  pending_.append(bytes);
  size_t i = 0;
  const std::string& b = pending_;
  while (i < b.size()) {
    auto c = static_cast<unsigned char>(b[i]);
    if (c == 0x1B) {
      // Each break in this loop leaves i at the start of the unfinished sequence, so it is read
      // again from its first byte once more input has come.
      if (i + 1 >= b.size()) break;
      char n = b[i + 1];
      if (n == '7') {
        savedRow_ = row_, savedCol_ = col_, savedPen_ = pen_;
        i += 2;
      } else if (n == '8') {
        row_ = savedRow_, col_ = savedCol_, pen_ = savedPen_;
        pendingWrap_ = false;
        i += 2;
      } else if (n == '(') {
        if (i + 2 >= b.size()) break;
        i += 3;  // character set designation
      } else if (n == '[') {
        size_t k = i + 2;
        bool priv = k < b.size() && b[k] == '?';
        if (priv) ++k;
        size_t start = k;
        while (k < b.size() && ((b[k] >= '0' && b[k] <= '9') || b[k] == ';')) ++k;
        if (k >= b.size()) break;
        csi(std::string_view(b).substr(start, k - start), b[k], priv);
        i = k + 1;
      } else {
        errors_.push_back(readable(std::string_view(b).substr(i, 2)));
        i += 2;
      }
      continue;
    }
    if (c == 0x07) {
      ++bells_;
      ++i;
      continue;
    }
    if (c == 0x0F) {  // shift in: the normal character set
      ++i;
      continue;
    }
    if (c < 0x20 || c == 0x7F) {
      errors_.push_back(readable(std::string_view(b).substr(i, 1)));
      ++i;
      continue;
    }
    size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (i + len > b.size()) break;
    // The first byte gives the length and the top bits, and each further byte adds six: E2 94 80
    // starts with 2, becomes 0x94, then 0x2500.
    char32_t u = len == 1 ? c : c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (size_t k = 1; k < len; ++k) u = (u << 6) | (static_cast<unsigned char>(b[i + k]) & 0x3F);
    put(u);
    i += len;
  }
  // Erased only after the loop, because b refers to pending_ and i counts from its start.
  pending_.erase(0, i);
}

std::string AnsiTerminal::text(int row) const {
  std::string out;
  for (int c = 0; c < cols_; ++c) platform::appendUtf8(out, at(row, c).ch);
  return out;
}

}  // namespace nj93::test
