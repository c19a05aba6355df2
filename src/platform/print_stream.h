// Reading a printer's byte stream for the printer languages: the next byte, the bytes a code takes as
// its parameters or data (cut short at the end of the stream), and the end of an escape sequence of
// the shape most printers of the time share (intermediate and parameter characters up to a final
// letter), by which a code of another language is passed over whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nj93::platform {

class PrintStream {
 public:
  explicit PrintStream(std::string_view bytes) : b_(bytes) {}

  bool atEnd() const { return pos_ >= b_.size(); }
  // The next byte; 0 past the end (a code cut short takes zeros).
  uint8_t take() { return atEnd() ? 0 : static_cast<uint8_t>(b_[pos_++]); }
  int peek() const { return atEnd() ? -1 : static_cast<uint8_t>(b_[pos_]); }
  // A 16-bit number, low byte first.
  int takeWord() {
    int low = take();
    return low | take() << 8;
  }
  void skip(size_t n) { pos_ = n < b_.size() - pos_ ? pos_ + n : b_.size(); }
  size_t left() const { return b_.size() - pos_; }

  // After ESC and an intermediate character (0x21-0x2F): passes over the parameter characters, a
  // value's digits and signs, and the final capital letter, as "ESC & f 0 S" or "ESC ( s 10 H" end.
  void skipSequenceRest() {
    for (int n = 0; n < 32 && !atEnd(); ++n) {
      const int c = peek();
      if (c >= 0x40 && c <= 0x5E) {
        ++pos_;
        return;
      }
      if (!((c >= 0x20 && c <= 0x3F) || (c >= 0x60 && c <= 0x7E))) return;
      ++pos_;
    }
  }

 private:
  std::string_view b_;
  size_t pos_ = 0;
};

}  // namespace nj93::platform
