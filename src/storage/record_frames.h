// The framing of a saved return's records, which the federal program's returns share: a 16-bit length
// L, counting its own two bytes, then L - 2 content bytes whose first byte names the record.  Some
// records are followed by bytes that L does not count.  The frames are read from the file's bytes in
// memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace nj93::storage {

class RecordFrames {
 public:
  enum class Next { record, end, damaged };

  explicit RecordFrames(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  // The content of the next record.  end: the bytes ended where a record would begin; damaged: they end
  // inside the length or the content, or L - 2 lies outside least..most.
  Next next(size_t least, size_t most, std::span<const uint8_t>& content) {
    const size_t left = bytes_.size() - at_;
    if (left == 0) return Next::end;
    if (left < 2) return Next::damaged;
    const size_t length = size_t(bytes_[at_]) | size_t(bytes_[at_ + 1]) << 8;
    if (length < 2 + least || length > 2 + most || length > left) return Next::damaged;
    content = bytes_.subspan(at_ + 2, length - 2);
    at_ += length;
    return Next::record;
  }
  // The n bytes that follow a record outside its length; false when fewer are left.
  bool take(size_t n, std::span<const uint8_t>& out) {
    if (bytes_.size() - at_ < n) return false;
    out = bytes_.subspan(at_, n);
    at_ += n;
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

}  // namespace nj93::storage
