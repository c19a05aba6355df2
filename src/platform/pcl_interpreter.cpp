#include "platform/pcl_interpreter.h"

#include <cmath>
#include <vector>

#include "platform/cp437.h"

namespace nj93::platform {

namespace {

constexpr float kPageLeft = 0.25f * kPointsPerInch;  // the logical page begins a quarter inch in
constexpr float kPageWidth = 8.0f * kPointsPerInch;  // and is 8 inches wide in portrait
constexpr float kHalfInch = 0.5f * kPointsPerInch;   // the default top and bottom margins
constexpr float kDecipoint = kPointsPerInch / 720;
constexpr float kDot = kPointsPerInch / 300;  // a PCL unit
constexpr size_t kStackDepth = 20;            // cursor positions pushed at most

struct Value {
  double number = 0;
  bool signed_ = false;  // given with + or -: a move relative to where the cursor is
  bool given = false;
};

class Pcl : public PrintHead {
 public:
  explicit Pcl(std::string_view bytes) : PrintHead(bytes, kPageLeft, kPageLeft + kPageWidth) { defaults(); }

 private:
  // --- State --------------------------------------------------------------------------------------------
  // The printer's defaults, as after ESC E.
  void defaults() {
    vmi_ = 12;
    pageLength_ = kSheetHeight;
    topMargin_ = kHalfInch;
    textLength_ = pageLength_ - topMargin_ - kHalfInch;
    perforationSkip_ = true;
    cpi_ = 10;
    bold_ = italic_ = underline_ = false;
    wrap_ = false;
    termination_ = 0;
    stack_.clear();
    clearMargins();
    face();
    home();
  }

  void face() {
    pitch = float(kPointsPerInch / cpi_);
    height = heightSet_ > 0 ? heightSet_ : float(120.0 / cpi_);
    doubleWidth = false;
    style = static_cast<uint8_t>((bold_ ? glyph_style::kBold : 0) | (italic_ ? glyph_style::kItalic : 0) |
                                 (underline_ ? glyph_style::kUnderline : 0));
  }

  // The first line of the page, at the left margin.
  void home() {
    baseline = topMargin_ + 0.75f * vmi_;
    row = 0;
    carriageReturn();
  }

  // --- Characters and control codes ------------------------------------------------------------------
  void byte(uint8_t c) override {
    if (c < 0x20) {
      control(c);
    } else if (c != 0x7F) {
      printChar(cp437ToUnicode(c));
    }
  }

  void printChar(char32_t ch) {
    if (!fits()) {
      if (!wrap_) return;  // past the right margin the text is clipped
      carriageReturn();
      lineFeed();
    }
    print(ch);
  }

  void control(uint8_t c) {
    switch (c) {
      case 0x00:
      case 0x07:
      case 0x0E:  // SO and SI choose the secondary and primary fonts: the same face here
      case 0x0F:
        break;
      case 0x08:
        backspace();
        break;
      case 0x09:
        tab();
        break;
      case 0x0A:
        if (termination_ >= 2) carriageReturn();
        lineFeed();
        break;
      case 0x0C:
        if (termination_ >= 2) carriageReturn();
        formFeed();
        break;
      case 0x0D:
        carriageReturn();
        if (termination_ == 1 || termination_ == 3) lineFeed();
        break;
      default:
        countUnknown();
        break;
    }
  }

  // --- The page -----------------------------------------------------------------------------------------
  void lineFeed() {
    baseline += vmi_;
    ++row;
    const bool pastText = perforationSkip_ && baseline > topMargin_ + textLength_ + 0.01f;
    if (pastText || baseline > pageLength_ + 0.01f) formFeed();
  }

  // The page is printed when anything is on it; the cursor goes to the top of the next.
  void formFeed() {
    if (sheetHasMarks()) ejectSheet();
    const float keptX = x;
    const int keptColumn = column;
    home();
    x = keptX;
    column = keptColumn;
  }

  void moveToX(float to) {
    if (to < kPageLeft) to = kPageLeft;
    if (to > kPageLeft + kPageWidth) to = kPageLeft + kPageWidth;
    x = to;
    column = int(std::lround((x - leftEdge) / pitch));
    if (column < 0) column = 0;
  }
  void moveToY(float to) {
    if (to < 0) to = 0;
    if (to > pageLength_) to = pageLength_;
    baseline = to;
    row = int(std::lround((baseline - topMargin_ - 0.75f * vmi_) / vmi_));
    if (row < 0) row = 0;
  }

  // --- Escape sequences -------------------------------------------------------------------------------
  void escape() override {
    if (in.atEnd()) {
      countUnknown();
      return;
    }
    const uint8_t c = in.take();
    if (c >= 0x21 && c <= 0x2F) {
      parameterized(c);
      return;
    }
    switch (c) {
      case 'E':
        if (sheetHasMarks()) ejectSheet();
        heightSet_ = 0;
        defaults();
        break;
      case '9':
        clearMargins();
        break;
      case '=':
        baseline += vmi_ / 2;
        break;
      case 'Y':  // display functions: the printer here never shows its codes
      case 'Z':
      case 'z':
        break;
      default:
        countUnknown();
        break;
    }
  }

  Value readValue() {
    Value v;
    int sign = 1;
    if (in.peek() == '+' || in.peek() == '-') {
      sign = in.take() == '-' ? -1 : 1;
      v.signed_ = true;
    }
    double number = 0;
    int digits = 0;
    while (in.peek() >= '0' && in.peek() <= '9') {
      if (digits++ < 12)
        number = number * 10 + (in.take() - '0');
      else
        in.take();
    }
    if (in.peek() == '.') {
      in.take();
      double scale = 0.1;
      while (in.peek() >= '0' && in.peek() <= '9') {
        number += (in.take() - '0') * scale;
        scale /= 10;
      }
    }
    // A value of PCL lies within +-32767.
    if (number > 32767.9999) number = 32767.9999;
    v.number = sign * number;
    v.given = v.signed_ || digits > 0;
    return v;
  }

  // ESC, the parameterized character, a group character, then values each ended by a parameter
  // character: small letters combine several commands of the group, a capital ends the sequence.
  void parameterized(uint8_t param) {
    uint8_t group = 0;
    if (in.peek() >= 0x60 && in.peek() <= 0x7E) group = in.take();
    for (int n = 0; n < 64 && !in.atEnd(); ++n) {
      const Value v = readValue();
      if (in.atEnd()) break;
      const uint8_t t = in.take();
      const bool last = t >= 0x40 && t <= 0x5E;
      if (!last && !(t >= 0x60 && t <= 0x7E)) {
        countUnknown();
        return;
      }
      const char letter = static_cast<char>(last ? t : t - 0x20);
      if (letter == 'W' && !(param == '&' && group == 'p')) {
        // Data of a download, a raster row or a pattern: passed over.
        in.skip(v.number > 0 ? size_t(v.number) : 0);
        countUnknown();
      } else if (!command(param, group, letter, v)) {
        countUnknown();
      }
      if (last) return;
    }
    countUnknown();  // cut short by the end of the stream, or without end
  }

  bool command(uint8_t param, uint8_t group, char letter, const Value& v) {
    switch (param) {
      case '(':
        if (group == 0) return letter == 'U' && v.number == 10;  // the PC-8 symbol set
        if (group == 's') return fontCommand(letter, v);
        return false;
      case ')':
        // The secondary font is never shifted to.
        return group == 's' || group == 0;
      case '&':
        switch (group) {
          case 'd':
            if (letter == 'D' || letter == '@') {
              underline_ = letter == 'D';
              face();
              return true;
            }
            return false;
          case 'l':
            return pageCommand(letter, v);
          case 'a':
            return positionCommand(letter, v);
          case 'f':
            if (letter != 'S') return false;
            pushOrPop(v.number == 0);
            return true;
          case 'k':
            return pitchCommand(letter, v);
          case 's':
            if (letter != 'C') return false;
            wrap_ = v.number == 0;
            return true;
          case 'p':
            if (letter != 'X') return false;
            for (int k = 0; k < int(v.number) && !in.atEnd(); ++k) printChar(cp437ToUnicode(in.take()));
            return true;
          case 'u':
            return letter == 'D';
          default:
            return false;
        }
      case '*':
        if (group == 'p' && (letter == 'X' || letter == 'Y')) {
          const float d = float(v.number) * kDot;
          if (letter == 'X')
            moveToX(v.signed_ ? x + d : kPageLeft + d);
          else
            moveToY(v.signed_ ? baseline + d : topMargin_ + d);
          return true;
        }
        return false;
      case '%':
        return group == 0 && letter == 'X' && v.number == -12345;  // the universal exit of a job
      default:
        return false;
    }
  }

  bool fontCommand(char letter, const Value& v) {
    switch (letter) {
      case 'H':
        if (v.number < 0.5 || v.number > 100) return true;
        cpi_ = v.number;
        break;
      case 'B':
        bold_ = v.number > 0;
        break;
      case 'S':
        italic_ = (int(v.number) & 1) != 0;
        break;
      case 'V':
        if (v.number > 0 && v.number <= 100) heightSet_ = float(v.number);
        break;
      case 'P':
      case 'T':
        return true;
      default:
        return false;
    }
    face();
    return true;
  }

  bool pageCommand(char letter, const Value& v) {
    const int n = int(v.number);
    switch (letter) {
      case 'D':
        if (n > 0 && n <= 48) vmi_ = kPointsPerInch / float(n);
        return true;
      case 'C':
        if (v.number >= 0 && v.number <= 48 * 22) vmi_ = float(v.number) * kPointsPerInch / 48;
        return true;
      case 'O':
        return n == 0;  // portrait; landscape is not printed here
      case 'P':
        if (n > 0 && n * vmi_ <= 22 * kPointsPerInch) {
          pageLength_ = n * vmi_;
          topMargin_ = kHalfInch;
          textLength_ = pageLength_ - topMargin_ - kHalfInch;
        }
        return true;
      case 'L':
        perforationSkip_ = n != 0;
        return true;
      case 'E':
        if (n >= 0 && n * vmi_ < pageLength_) {
          topMargin_ = n * vmi_;
          textLength_ = pageLength_ - topMargin_ - kHalfInch;
          if (!sheetHasMarks()) home();
        }
        return true;
      case 'F':
        if (n > 0 && n * vmi_ <= pageLength_ - topMargin_) textLength_ = n * vmi_;
        return true;
      case 'H':
        if (n == 0) formFeed();
        return true;
      case 'A':  // page size, copies, sides, bins, offsets: one US Letter sheet here
      case 'X':
      case 'S':
      case 'G':
      case 'U':
      case 'Z':
      case 'T':
      case 'M':
        return true;
      default:
        return false;
    }
  }

  bool positionCommand(char letter, const Value& v) {
    const float n = float(v.number);
    switch (letter) {
      case 'C':
        moveToX(v.signed_ ? x + n * pitch : kPageLeft + n * pitch);
        return true;
      case 'H':
        moveToX(v.signed_ ? x + n * kDecipoint : kPageLeft + n * kDecipoint);
        return true;
      case 'R':
        if (v.signed_) {
          moveToY(baseline + n * vmi_);
        } else {
          moveToY(topMargin_ + 0.75f * vmi_ + n * vmi_);
        }
        return true;
      case 'V':
        moveToY(v.signed_ ? baseline + n * kDecipoint : topMargin_ + n * kDecipoint);
        return true;
      case 'L':
        if (n >= 0) setLeftMargin(kPageLeft + n * pitch);
        return true;
      case 'M':
        if (n >= 0) setRightMargin(kPageLeft + (n + 1) * pitch);
        return true;
      case 'P':
        return n == 0;  // printing rotated is not done here
      default:
        return false;
    }
  }

  bool pitchCommand(char letter, const Value& v) {
    switch (letter) {
      case 'H':
        if (v.number >= 1.2 && v.number <= 240) cpi_ = 120 / v.number;
        break;
      case 'S':
        cpi_ = v.number == 2 ? 16.66 : v.number == 4 ? 12 : 10;
        break;
      case 'G':
        if (v.number >= 0 && v.number <= 3) termination_ = int(v.number);
        return true;
      default:
        return false;
    }
    face();
    return true;
  }

  // ESC & f 0 S keeps the cursor's place; ESC & f 1 S goes back to the place kept last.
  void pushOrPop(bool push) {
    if (push) {
      if (stack_.size() < kStackDepth) stack_.push_back({x, baseline, row, column});
      return;
    }
    if (stack_.empty()) return;
    const Place p = stack_.back();
    stack_.pop_back();
    x = p.x;
    baseline = p.baseline;
    row = p.row;
    column = p.column;
  }

  struct Place {
    float x, baseline;
    int row, column;
  };

  float vmi_ = 12;
  float pageLength_ = kSheetHeight;
  float topMargin_ = kHalfInch;
  float textLength_ = kSheetHeight - 2 * kHalfInch;
  bool perforationSkip_ = true;
  double cpi_ = 10;
  float heightSet_ = 0;  // ESC ( s # V, when given
  bool bold_ = false, italic_ = false, underline_ = false;
  bool wrap_ = false;
  int termination_ = 0;  // ESC & k # G
  std::vector<Place> stack_;
};

}  // namespace

PrintedDocument interpretPcl(std::string_view bytes) {
  return Pcl(bytes).run();
}

}  // namespace nj93::platform
