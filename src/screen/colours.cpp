/*
 * Builds the screen attributes from ten two-digit numbers kept as text in the options. An
 * attribute holds the background in its high four bits and the foreground in its low four.
 * Changing the numbers alone does not alter the colours in use; deriveColours has to run
 * afterwards, while setDefaultColours sets numbers and scheme together.
 */
#include "screen/colours.h"

#include <string_view>

#include "core/text.h"
#include "screen/context.h"

namespace nj93::screen {

namespace {

constexpr const char* kColourDefaults[10] = {"01", "07", "15", "07", "11", "11", "03", "00", "15", "15"};
constexpr const char* kMonoDefaults[10] = {"00", "07", "15", "07", "07", "15", "00", "07", "15", "15"};

int colourNumber(const Options& o, int k) {
  return readDecimal(std::string_view(o.colourNumbers[k], 2));
}

}  // namespace

void setDefaultColourNumbers(Context& s) {
  const char* const* numbers = s.video.displayKind == 'M' ? kMonoDefaults : kColourDefaults;
  // The size 3 is two digits and the closing zero byte.
  for (int k = 0; k < 10; ++k) copyCText(s.options.colourNumbers[k], 3, numbers[k]);
}

void setDefaultColours(Context& s) {
  setDefaultColourNumbers(s);
  s.video.colours =
      s.video.displayKind == 'M' ? ColourScheme::monochromeDefaults() : ColourScheme::colourDefaults();
}

bool wholeColourLine(std::string_view content) {
  constexpr size_t kDigits = 20;
  if (content.size() < kDigits) return false;
  for (size_t k = 0; k < content.size(); ++k) {
    const char c = content[k];
    if (k < kDigits ? (c < '0' || c > '9') : c != ' ') return false;
  }
  return true;
}

void deriveColours(Context& s) {
  const Options& o = s.options;
  ColourScheme& c = s.video.colours;
  int n[10];
  for (int k = 0; k < 10; ++k) n[k] = colourNumber(o, k);
  // Backgrounds are kept to 0-7, since the top bit of an attribute is not part of the plain
  // background colour: 9 becomes 1.
  int b = n[0] > 7 ? n[0] - 8 : n[0];
  int m = n[6] > 7 ? n[6] - 8 : n[6];
  int B = b * 16, M = m * 16;
  auto byte = [](int v) { return static_cast<uint8_t>(v); };
  c.backgroundNibble = byte(B);
  c.screenColour = byte(B + 7);
  c.textColour = byte(n[1] + B);
  c.emphasisColour = byte(n[2] + B);
  c.fieldColour = byte(n[3] + B);
  c.messageColour = byte(n[4] + B);
  c.statusColour = byte(n[5] + B);
  c.menuBackground = byte(M);
  c.menuColour = byte(n[7] + M);
  c.hotLetterColour = byte(n[8] + M);
  c.frameColour = byte(n[9] + M);
  int fieldForeground = c.fieldColour & 0x0F;
  if (fieldForeground >= 8) fieldForeground -= 8;
  // The field colours swapped: with the colour defaults, field 0x17 gives label 0x71.
  c.keyLabelColour = byte(fieldForeground * 16 + b);
  // Taking M away leaves the hot letter's foreground on black: 0x3F - 0x30 = 0x0F. With a black
  // menu that would equal the hot letter colour itself, so 0x70, black on light grey, is used
  // instead.
  c.selectionColour = M == 0 ? 0x70 : byte(c.hotLetterColour - M);
}

}  // namespace nj93::screen
