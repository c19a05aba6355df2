#include "platform/escp_interpreter.h"

#include <cmath>

#include "platform/cp437.h"

namespace nj93::platform {

namespace {

constexpr float kLeft = 0.25f * kPointsPerInch;  // the sheet's edge to column 1
constexpr float kLine = 8.0f * kPointsPerInch;   // 80 columns of 10 characters per inch
constexpr float kAscent = 9.0f;                  // the baseline below the top of the head's line
constexpr float kSixPerInch = 12.0f;
constexpr float kFaceHeight = 12.0f;  // a dot-matrix face is as tall in every pitch

class Escp : public PrintHead {
 public:
  Escp(PrinterModel model, std::string_view bytes)
      : PrintHead(bytes, kLeft, kLeft + kLine),
        ibm_(model == PrinterModel::Ibm9 || model == PrinterModel::Ibm24),
        pins24_(model == PrinterModel::Epson24 || model == PrinterModel::Ibm24) {
    powerOn();
  }

 private:
  // --- The printer's state ----------------------------------------------------------------------------
  void powerOn() {
    top_ = 0;
    baseline = kAscent;
    reset();
  }

  // ESC @: the settings of power-on; the paper stays where it is.
  void reset() {
    cpi_ = 10;
    condensed_ = false;
    lineWide_ = false;
    wide_ = false;
    emphasized_ = false;
    doubleStrike_ = false;
    italic_ = false;
    underline_ = false;
    // The Epson models start with the italic character table in the upper half, the IBM models with
    // the PC's character set.
    graphics_ = false;
    upperControls_ = true;
    spacing_ = kSixPerInch;
    storedSpacing_ = kSixPerInch;
    pageLength_ = kSheetHeight;
    perforationSkip_ = 0;
    clearMargins();
    face();
  }

  void face() {
    float cpi = float(cpi_);
    if (condensed_ && cpi_ == 10) cpi = 120.0f / 7.0f;
    if (condensed_ && cpi_ == 12) cpi = 20.0f;
    pitch = kPointsPerInch / cpi;
    height = kFaceHeight;
    doubleWidth = wide_ || lineWide_;
    style = static_cast<uint8_t>((emphasized_ || doubleStrike_ ? glyph_style::kBold : 0) |
                                 (italic_ ? glyph_style::kItalic : 0) |
                                 (underline_ ? glyph_style::kUnderline : 0));
  }

  // --- Characters and control codes ------------------------------------------------------------------
  void byte(uint8_t c) override {
    if (c < 0x20) {
      control(c);
    } else if (c == 0x7F) {
      // DEL: nothing is printed.
    } else if (c < 0x80 || ibm_ || graphics_) {
      printChar(cp437ToUnicode(c), false);
    } else if (c < 0xA0 && upperControls_) {
      control(c & 0x7F);
    } else {
      printChar(cp437ToUnicode(c & 0x7F), true);
    }
  }

  void printChar(char32_t ch, bool inItalics) {
    if (!fits()) {
      // A full line is printed and the head goes on at the start of the next.
      carriageReturn();
      lineFeed(false);
    }
    const uint8_t kept = style;
    if (inItalics) style |= glyph_style::kItalic;
    print(ch == 0x7F || ch == 0 ? U' ' : ch);
    style = kept;
  }

  void control(uint8_t c) {
    switch (c) {
      case 0x00:  // NUL
      case 0x07:  // BEL
      case 0x11:  // DC1, select printer
      case 0x13:  // DC3, deselect printer
      case 0x18:  // CAN
        break;
      case 0x08:
        backspace();
        break;
      case 0x09:
        tab();
        break;
      case 0x0A:
      case 0x0B:  // VT without vertical tabs set
        lineFeed(!ibm_);
        break;
      case 0x0C:
        formFeed();
        break;
      case 0x0D:
        carriageReturn();
        break;
      case 0x0E:  // SO: double width to the end of the line
        lineWide_ = true;
        face();
        break;
      case 0x0F:  // SI: condensed
        condensed_ = true;
        face();
        break;
      case 0x12:  // DC2: condensed off; on the IBM models 10 characters per inch
        condensed_ = false;
        if (ibm_) cpi_ = 10;
        face();
        break;
      case 0x14:  // DC4: the line's double width off
        lineWide_ = false;
        face();
        break;
      default:
        countUnknown();
        break;
    }
  }

  // --- The paper ---------------------------------------------------------------------------------------
  // Moves the paper on by distance; past the page length the next sheet begins.
  void feed(float distance, bool lines) {
    top_ += distance;
    if (lines) ++row;
    lineWide_ = false;
    face();
    if (perforationSkip_ > 0 && top_ > pageLength_ - perforationSkip_ + 0.01f && top_ < pageLength_) {
      top_ = pageLength_;
    }
    if (top_ >= pageLength_ - 0.01f) {
      top_ = std::fmod(top_ - pageLength_, pageLength_);
      if (top_ < 0.01f) top_ = 0;
      ejectSheet();
    }
    baseline = top_ + kAscent;
  }
  void lineFeed(bool withReturn) {
    if (withReturn) carriageReturn();
    feed(spacing_, true);
  }
  void formFeed() {
    carriageReturn();
    lineWide_ = false;
    face();
    top_ = 0;
    baseline = kAscent;
    ejectSheet();
  }

  // --- Escape codes -----------------------------------------------------------------------------------
  void escape() override {
    if (in.atEnd()) {
      countUnknown();
      return;
    }
    const uint8_t c = in.take();
    if (!common(c) && !(ibm_ ? ibmOnly(c) : epsonOnly(c))) unknown(c);
  }

  void unknown(uint8_t c) {
    countUnknown();
    if (c >= 0x21 && c <= 0x2F) in.skipSequenceRest();
  }

  // Line spacing units of the model: n/216 inch (9-pin) or n/180 inch (24-pin).
  float fineUnit() const { return pins24_ ? kPointsPerInch / 180 : kPointsPerInch / 216; }

  void setUnderline(uint8_t n) {
    underline_ = n == 1 || n == '1';
    face();
  }

  // Skips a bit image of columns columns, bytesPerColumn bytes each; it is not printed.
  void skipImage(int columns, int bytesPerColumn) {
    in.skip(size_t(columns) * size_t(bytesPerColumn));
    countUnknown();
  }

  // A list of stops ended by NUL (at most max of them).
  void skipStops(int max) {
    for (int n = 0; n <= max && !in.atEnd(); ++n) {
      if (in.take() == 0) return;
    }
  }

  void pageLengthCommand() {
    const uint8_t n = in.take();
    if (n == 0) {
      const uint8_t inches = in.take();
      if (inches >= 1 && inches <= 22) pageLength_ = inches * kPointsPerInch;
    } else if (n <= 127 && n * spacing_ >= 1) {
      pageLength_ = n * spacing_;
    }
    if (top_ >= pageLength_) top_ = 0;
    baseline = top_ + kAscent;
  }

  // The codes both kinds of printer know alike.
  bool common(uint8_t c) {
    switch (c) {
      case 0x0E:
      case 0x0F:
        control(c);
        return true;
      case '-':
        setUnderline(in.take());
        return true;
      case 'E':
      case 'F':
        emphasized_ = c == 'E';
        face();
        return true;
      case 'G':
      case 'H':
        doubleStrike_ = c == 'G';
        face();
        return true;
      case 'W': {
        const uint8_t n = in.take();
        wide_ = n == 1 || n == '1';
        face();
        return true;
      }
      case '0':
        spacing_ = kPointsPerInch / 8;
        return true;
      case '1':
        spacing_ = 7.0f;
        return true;
      case '3':
        spacing_ = in.take() * fineUnit();
        return true;
      case 'C':
        pageLengthCommand();
        return true;
      case 'N': {
        const uint8_t n = in.take();
        if (n >= 1 && n <= 127) perforationSkip_ = n * spacing_;
        return true;
      }
      case 'O':
        perforationSkip_ = 0;
        return true;
      case 'J':
        feed(in.take() * fineUnit(), false);
        return true;
      case 'D':
        skipStops(32);
        return true;
      case 'B':
        skipStops(16);
        return true;
      case 'U':
      case 'S':
        in.take();
        return true;
      case 'T':
      case '<':
      case '8':
      case '9':
        return true;
      case 'K':
      case 'L':
      case 'Y':
      case 'Z':
        skipImage(in.takeWord(), 1);
        return true;
      default:
        return false;
    }
  }

  bool epsonOnly(uint8_t c) {
    switch (c) {
      case '@':
        reset();
        return true;
      case 't': {
        const uint8_t n = in.take();
        graphics_ = n == 1 || n == '1';
        return true;
      }
      case 'x':  // letter quality or draft: the same face here
      case 'p':  // proportional spacing: the cells stay as they are
      case 'k':  // typeface
      case 'R':  // international character set
      case 'a':  // justification
      case 's':  // print speed
      case 'i':  // immediate print
      case 'I':  // printing of control codes
      case 'm':
      case 'q':  // outline and shadow
      case 'w':  // double height
      case 'r':  // colour
      case '%':  // user-defined character set
      case '/':  // vertical tab channel
      case ' ':  // space between characters
        in.take();
        return true;
      case '6':
      case '7':
        upperControls_ = c == '7';
        return true;
      case '#':
      case '=':
      case '>':
        return true;
      case 'P':
      case 'M':
      case 'g':
        cpi_ = c == 'P' ? 10 : c == 'M' ? 12 : 15;
        face();
        return true;
      case '4':
      case '5':
        italic_ = c == '4';
        face();
        return true;
      case '!': {
        const uint8_t n = in.take();
        cpi_ = n & 0x01 ? 12 : 10;
        condensed_ = (n & 0x04) != 0;
        emphasized_ = (n & 0x08) != 0;
        doubleStrike_ = (n & 0x10) != 0;
        wide_ = (n & 0x20) != 0;
        italic_ = (n & 0x40) != 0;
        underline_ = (n & 0x80) != 0;
        face();
        return true;
      }
      case '2':
        spacing_ = kSixPerInch;
        return true;
      case 'A':
        spacing_ = in.take() * (pins24_ ? kPointsPerInch / 60 : 1.0f);
        return true;
      case '+':
        spacing_ = in.take() * kPointsPerInch / 360;
        return true;
      case 'j':
        in.take();  // paper moved back: the sheet here does not move
        return true;
      case 'l':
        setLeftMargin(kLeft + in.take() * pitch);
        return true;
      case 'Q':
        setRightMargin(kLeft + in.take() * pitch);
        return true;
      case '$':
        moveTo(leftEdge + in.takeWord() * kPointsPerInch / 60);
        return true;
      case '\\': {
        const int n = static_cast<int16_t>(in.takeWord());
        moveTo(x + n * kPointsPerInch / (pins24_ ? 180 : 120));
        return true;
      }
      case 'e':
      case 'c':
        in.take();
        in.take();
        return true;
      case 'f': {
        const uint8_t m = in.take();
        const uint8_t n = in.take();
        for (int k = 0; k < n; ++k) {
          if (m == 0) {
            if (fits()) print(U' ');
          } else {
            lineFeed(false);
          }
        }
        return true;
      }
      case 'b':
        in.take();
        skipStops(16);
        return true;
      case 'X':
        in.take();
        in.takeWord();
        return true;
      case ':':  // copy the characters into memory
        in.take();
        in.take();
        in.take();
        return true;
      case '*': {
        const int m = in.peek();
        const int perColumn = m == 32 || m == 33 || m == 38 || m == 39 || m == 40 ? 3
                              : m == 71 || m == 72 || m == 73                     ? 6
                              : (m >= 0 && m <= 7)                                ? 1
                                                                                  : 0;
        if (perColumn == 0) return false;
        in.take();
        skipImage(in.takeWord(), perColumn);
        return true;
      }
      case '^':
        in.take();
        skipImage(in.takeWord(), 2);
        return true;
      case '&':
        if (in.peek() != 0) return false;
        userCharacters();
        return true;
      case '(': {
        // The ESC/P2 commands ESC ( x nL nH and their bytes; none of them changes what is printed here.
        static constexpr std::string_view kExtended = "CcVvUt-G^iKeB";
        const int x = in.peek();
        if (x < 0 || kExtended.find(char(x)) == std::string_view::npos) return false;
        in.take();
        in.skip(size_t(in.takeWord()));
        countUnknown();
        return true;
      }
      default:
        return false;
    }
  }

  // ESC & NUL n m and the patterns of the characters n to m: not printed.
  void userCharacters() {
    in.take();
    const int first = in.take();
    const int last = in.take();
    for (int ch = first; ch <= last && !in.atEnd(); ++ch) {
      if (pins24_) {
        in.take();
        const int columns = in.take();
        in.take();
        in.skip(size_t(columns) * 3);
      } else {
        in.skip(12);
      }
    }
    countUnknown();
  }

  bool ibmOnly(uint8_t c) {
    switch (c) {
      case ':':
        cpi_ = 12;
        face();
        return true;
      case 'P':  // proportional spacing on or off
      case 'I':  // print quality
      case '5':  // automatic line feed
      case '_':  // overscore
      case 'Q':  // deselect
        in.take();
        return true;
      case '4':  // top of form here
      case '6':  // character set 2
      case '7':  // character set 1
      case 'R':  // tabs back to every eight columns
      case 'j':
        return true;
      case 'A':
        storedSpacing_ = in.take() * 1.0f;
        return true;
      case '2':
        spacing_ = storedSpacing_;
        return true;
      case 'X': {
        const uint8_t left = in.take();
        const uint8_t right = in.take();
        if (left > 0) setLeftMargin(kLeft + (left - 1) * pitch);
        if (right > 0) setRightMargin(kLeft + right * pitch);
        return true;
      }
      case '[': {
        in.take();
        in.skip(size_t(in.takeWord()));
        countUnknown();
        return true;
      }
      case '=':
        in.skip(size_t(in.takeWord()));
        countUnknown();
        return true;
      case '\\': {
        // The next n bytes printed as characters, control codes too.
        const int n = in.takeWord();
        for (int k = 0; k < n && !in.atEnd(); ++k) printChar(cp437ToUnicode(in.take()), false);
        return true;
      }
      case '^':
        printChar(cp437ToUnicode(in.take()), false);
        return true;
      default:
        return false;
    }
  }

  void moveTo(float to) {
    if (to < leftEdge || to > rightEdge) return;
    x = to;
    column = int(std::lround((x - leftEdge) / pitch));
  }

  const bool ibm_;
  const bool pins24_;
  int cpi_ = 10;
  bool condensed_ = false;
  bool lineWide_ = false;  // SO, to the end of the line
  bool wide_ = false;      // ESC W
  bool emphasized_ = false;
  bool doubleStrike_ = false;
  bool italic_ = false;
  bool underline_ = false;
  bool graphics_ = false;      // Epson: PC-437 graphics in the upper half instead of italics
  bool upperControls_ = true;  // Epson italics: 0x80-0x9F are control codes
  float spacing_ = kSixPerInch;
  float storedSpacing_ = kSixPerInch;  // IBM: ESC A n, put in force by ESC 2
  float pageLength_ = kSheetHeight;
  float perforationSkip_ = 0;
  float top_ = 0;  // the head's line below the top of the sheet
};

}  // namespace

PrintedDocument interpretEscp(PrinterModel model, std::string_view bytes) {
  return Escp(model, bytes).run();
}

}  // namespace nj93::platform
