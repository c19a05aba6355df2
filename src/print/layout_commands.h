// The commands of a print-layout file (NAME.P93): a byte of 220 or more is a command, and some commands
// are followed by their arguments (a field index, a column, a name ending in '*').  The data compiler
// writes them and the layout interpreter reads them.
#pragma once

#include <cstdint>
#include <string_view>

namespace nj93::print {

enum LayoutCommand : uint8_t {
  kCarriageReturn = 220,
  kLineEnd = 221,
  kDirect222 = 222,
  kColumn = 223,  // then the column
  kDirect224 = 224,
  kField = 225,             // then the field index
  kCheckBox = 226,          // then the field index, a byte not used and the value that checks it
  kNamedField = 227,        // then the name and '*'
  kPageStart = 228,         // then the page character
  kFirstCodeCommand = 229,  // 229 to 237: one control code each, see kCodeCommandLetters
  kLastCodeCommand = 237,
  kUnderlineOn = 238,
  kUnderlineOff = 239,
  kPageEnd = 240,
  kPrinterDefaults = 241,
  kRepeat = 242,    // then the character and the count less one
  kFieldAlt = 243,  // then the field index
  kOverlay = 244,   // then the overlay's name and '*'
  kHpCodeK = 245,
  kQuietField = 246,         // then the field index
  kFieldUnchecked = 247,     // then the field index
  kQuietName = 248,          // then the name and '*'
  kNamedFieldAlt = 249,      // then the name and '*'
  kQuietCheckBox = 250,      // then three bytes as kCheckBox
  kCheckBoxUnchecked = 251,  // then three bytes as kCheckBox
  kNothing = 255,
};

// The letters of the control codes that commands 229 to 237 send, in the commands' order.
inline constexpr std::string_view kCodeCommandLetters = "LMIJEFGAB";

}  // namespace nj93::print
