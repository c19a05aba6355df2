// The word dictionary that compresses the texts of the screen, help and layout files: a code byte
// stands for a common word.  Bytes 0x7F-0xAE are codes 127-174; 0xAF takes the next byte as the code.
#pragma once

#include <cstdint>
#include <string_view>

namespace nj93::screen {

inline constexpr uint8_t kFirstDirectCode = 0x7F;
inline constexpr uint8_t kLastDirectCode = 0xAE;
inline constexpr uint8_t kEscapeCode = 0xAF;

// The word of a code, or nothing when the code has none.
std::string_view dictionaryWord(uint8_t code);

// The shared expansion buffer: expandCode copies the word of a code into it (a code without a word
// gives the code byte itself) and returns it; each expansion replaces the previous one.
class Dictionary {
 public:
  std::string_view expandCode(uint8_t code);

 private:
  char buffer_[40] = {};
};

}  // namespace nj93::screen
