/*
 * Draws one screen in two layers, the fixed texts and then the field values, through the shared
 * Video. paintTexts decodes each stored text byte by byte, and every kind of code moves the column
 * on by what it wrote. fieldText turns a raw value into a string by its type code, and paintField
 * adds the mark and the colour. Video writes in its current attribute, so the painting methods set
 * it before they write, while writeRuns uses whatever attribute its caller left.
 */
#include "screen/painter.h"

#include <cstring>

#include "core/bytes.h"
#include "forms/definitions.h"
#include "forms/menu_screen_file.h"
#include "screen/context.h"
#include "screen/dictionary.h"

namespace nj93::screen {

namespace {

// The label number is the index, so the order is fixed: number 4 has to stay "Return". Six
// characters fill a key's slot on the bar; entry 24 is a single blank and overwrites only one
// cell.
constexpr const char* kLabels[25] = {
    "      ", " Help ", "  Go  ", "ChgDir", "Return", " Save ", "Forms ", " Supp ", "Recalc",
    " Menu ", "Ovride", "  Yes ", "  No  ", "  ALL ", "C Mem ", "Deflts", "      ", "Mem - ",
    "R Mem ", "Save R", "NoSave", "Print ", "Prime ", " View ", " ",
};

using forms::kCopyListScreen;
using forms::kFormsListScreen;

// Gives -1 unless both bytes are digits, so the range checks of a frame command also reject
// malformed numbers.
int twoDigits(const uint8_t* p) {
  if (p[0] < '0' || p[0] > '9' || p[1] < '0' || p[1] > '9') return -1;
  return (p[0] - '0') * 10 + (p[1] - '0');
}

std::string rightAligned(std::string digits, int width) {
  if (int(digits.size()) < width) digits.insert(0, size_t(width) - digits.size(), ' ');
  return digits;
}

}  // namespace

std::string_view keyLabel(int number) {
  return number >= 0 && number < 25 ? kLabels[number] : kLabels[0];
}

// Builds the digits from the last to the first and then reverses them. With 2 decimals, 5 yields
// '5', '0', '.' and so ".05", and 1234 yields "12.34". The loop goes on until all the decimals
// exist, even when the value has run out.
std::string formatAmount(int64_t value, int width, int decimals) {
  uint64_t m = value < 0 ? uint64_t(-value) : uint64_t(value);
  std::string rev;
  int produced = 0;
  do {
    rev += char('0' + m % 10);
    m /= 10;
    ++produced;
    if (decimals > 0 && produced == decimals) rev += '.';
  } while (m != 0 || produced < decimals);
  if (value < 0) rev += '-';
  std::string out(rev.rbegin(), rev.rend());
  return rightAligned(out, width);
}

// The texts go first because a frame command among them clears its whole rectangle and would wipe
// out values already painted. Without the texts only the values are refreshed.
void Painter::paintScreen(int form, int screen, bool withTexts) {
  if (withTexts) paintTexts(form, screen);
  paintFields(form, screen);
}

int Painter::writeRuns(int row, int column, const uint8_t* text) {
  Video& v = s_.video;
  int col = column;
  for (const uint8_t* p = text; *p; ++p) {
    // A run is three bytes: 0xF2, the count, the character. Testing the count before the character
    // keeps the read inside a text that ends early; such a 0xF2 is written as a plain character.
    // The loop's own step skips the third byte.
    if (*p == 0xF2 && p[1] && p[2]) {
      v.writeRepeated(row, col, p[2], p[1]);
      col += p[1];
      p += 2;
      continue;
    }
    v.writeChar(row, col++, *p);
  }
  return col;
}

void Painter::paintTexts(int form, int screen) {
  Video& v = s_.video;
  const ColourScheme& cs = v.colours;
  if (screen == 1) {
    v.attr = cs.screenColour;
    // Only columns 20 to 65 of row 1 are cleared, which leaves the clock from column 66 on alone.
    v.clearWindow(0, 1, 20, 1, 65);
    v.attr = cs.emphasisColour;
    v.writeText(1, 1, "DU93");
    v.writeText(1, 6, s_.options.headerCode);
  }
  auto [first, end] = s_.forms.screenTexts(screen);
  const bool hotLetters = !(form == 0 && screen == kFormsListScreen);
  for (int i = first; i < end; ++i) {
    const forms::ScreenText& t = s_.forms.text(i);
    const uint8_t styleAttr[4] = {cs.textColour, cs.emphasisColour, cs.menuColour, cs.hotLetterColour};
    v.attr = styleAttr[t.style()];
    int row = t.row();
    int col = t.column;
    for (const uint8_t* p = t.text; *p;) {
      uint8_t b = *p;
      // A frame command may stand only in the screen's first text. It takes 13 bytes, with
      // two-digit numbers at offsets 2, 5, 8 and 11 for top, left, bottom and right; the length
      // test keeps those reads inside the text.
      if (i == first && b == '@' && std::strlen(reinterpret_cast<const char*>(p)) >= 13) {
        int top = twoDigits(p + 2), left = twoDigits(p + 5), bottom = twoDigits(p + 8),
            right = twoDigits(p + 11);
        // Zero and the -1 of a bad number fail here, and the '@' is then handled like any other
        // byte.
        if (top > 0 && left > 0 && bottom >= top && right >= left) {
          // The frame leaves the frame colour current: a title after the command is drawn in it.
          v.drawDoubleFrame(top, left, bottom, right);
          p += 13;
          continue;
        }
      }
      if (b == 0xF2 && p[1] && p[2]) {
        v.writeRepeated(row, col, p[2], p[1]);
        col += p[1];
        p += 3;
        continue;
      }
      if (b >= kFirstDirectCode && b <= kLastDirectCode) {
        std::string_view word = s_.dictionary.expandCode(b);
        v.writeText(row, col, word);
        col += int(word.size());
        ++p;
        continue;
      }
      // The escape code makes the next byte a dictionary code whatever its value. At the end of a
      // text there is no next byte, so the code itself is written.
      if (b == kEscapeCode && p[1]) {
        std::string_view word = s_.dictionary.expandCode(p[1]);
        v.writeText(row, col, word);
        col += int(word.size());
        p += 2;
        continue;
      }
      // Only the first byte of a menu item gets the hot colour, and only when it is a plain
      // character: runs and dictionary codes were handled above.
      if (t.isMenuItem() && hotLetters && p == t.text) {
        v.attr = cs.hotLetterColour;
        v.writeChar(row, col++, b);
        v.attr = cs.menuColour;
        ++p;
        continue;
      }
      v.writeChar(row, col++, b);
      ++p;
    }
  }
}

std::string Painter::fieldText(int form, int screen, const forms::FieldDefinition& f) const {
  const uint8_t* value = f.value;
  const int width = f.width;
  switch (f.typeCode()) {
    case forms::kTypeA: {
      // The value may fill its whole width without a terminator, so the search for the end stops
      // at the width.
      std::string text(reinterpret_cast<const char*>(value),
                       strnlen(reinterpret_cast<const char*>(value), size_t(width)));
      bool exempt = form == 0 && screen == kCopyListScreen && s_.forms.currentScreenFile == "NJSCRN1.S93";
      // Only an empty (blank-led) text shows underscores and separators.
      if (exempt || text.empty() || text[0] != ' ') return text;
      // Trailing blanks turn into underscores before the separators go in. A blank SSN field of
      // width 11 becomes "___-__-____"; a separator whose place lies past the end of the text is
      // dropped.
      for (size_t k = text.size(); k > 0 && text[k - 1] == ' '; --k) text[k - 1] = '_';
      auto put = [&](size_t place, char sep) {
        if (place < text.size()) text[place] = sep;
      };
      if (f.hasEditCode("SSN")) {
        put(3, '-');
        put(6, '-');
      } else if (f.hasEditCode("MDY") || f.hasEditCode("DT1") || f.hasEditCode("DT2")) {
        put(2, '/');
        put(5, '/');
      } else if (f.hasEditCode("PH")) {
        put(3, '-');
        put(7, '-');
      } else if (f.hasEditCode("EID")) {
        put(2, '-');
      }
      return text;
    }
    case forms::kTypeB:
    case forms::kTypeY:
      return std::string(1, static_cast<char>(value[0]));
    case forms::kTypeI: {
      int v = getI16(value);
      if (v == 0) return std::string(size_t(width), '_');
      return rightAligned(std::to_string(v), width);
    }
    case forms::kTypeN: {
      int32_t v = getI32(value);
      return v == 0 ? std::string(size_t(width), ' ') : formatAmount(v, width, 0);
    }
    case forms::kTypeMoney:
    case forms::kTypePercent: {
      int32_t v = getI32(value);
      return v == 0 ? std::string(size_t(width), ' ') : formatAmount(v, width, 2);
    }
    case forms::kTypeZ:
    case forms::kTypeAt: {
      int32_t v = getI32(value);
      // Unlike the money types, these show a zero as "0.00" at the right edge; a field narrower
      // than four places still gets all four characters.
      if (v != 0) return formatAmount(v, width, 2);
      std::string out(size_t(width), ' ');
      if (width >= 4) out.replace(size_t(width - 4), 4, "0.00");
      return width >= 4 ? out : std::string("0.00");
    }
    default: {
      int32_t v = getI32(value);
      if (v == 0) return std::string(size_t(width), ' ');
      // The last two digits are dropped by integer division, not rounded: 12399 shows as "123.".
      return rightAligned(std::to_string(v / 100) + ".", width);
    }
  }
}

void Painter::paintFields(int form, int screen) {
  auto [first, end] = s_.forms.screenFields(screen);
  for (int i = first; i < end; ++i) paintField(form, screen, i);
}

void Painter::paintField(int form, int screen, int i) {
  Video& v = s_.video;
  const ColourScheme& cs = v.colours;
  const forms::FieldDefinition& f = s_.forms.field(i);
  uint8_t mark = s_.forms.marks()[i];
  // The mark stands three columns left of the value. A zero mark writes nothing, so the cell keeps
  // what it had.
  if (mark != 0) {
    v.attr = cs.emphasisColour;
    v.writeChar(f.row, f.column - 3, forms::isOverridden(mark) ? 'O' : '*');
  }
  v.attr = (f.kind & forms::kKindHighlight) ? cs.hotLetterColour : cs.fieldColour;
  v.writeText(f.row, f.column, fieldText(form, screen, f));
}

void Painter::paintKeyBar() {
  Video& v = s_.video;
  for (int k = 1; k <= 10; ++k) {
    // Each key takes eight columns, two for its name and six for the label: F1 starts at column 1
    // and F10, drawn as "F0", at column 73.
    int col = (k - 1) * 8 + 1;
    v.attr = v.colours.statusColour;
    v.writeChar(25, col, 'F');
    v.writeChar(25, col + 1, static_cast<uint8_t>('0' + k % 10));
    v.attr = v.colours.keyLabelColour;
    v.writeText(25, col + 2, keyLabel(s_.keys.labels[static_cast<size_t>(k - 1)]));
  }
}

}  // namespace nj93::screen
