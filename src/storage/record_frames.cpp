#include "storage/record_frames.h"

#include <algorithm>
#include <cstring>

namespace nj93::storage {

namespace {

// Room for the largest record and the block after an 'I' or 'B' record, read a few times a file.
constexpr size_t kBufferBytes = 8192;

}  // namespace

RecordFrames::RecordFrames(std::span<const uint8_t> bytes) : bytes_(bytes.data()), end_(bytes.size()) {}

RecordFrames::RecordFrames(ByteSource source)
    : source_(std::move(source)), buffer_(kBufferBytes), bytes_(buffer_.data()), ended_(false) {}

bool RecordFrames::refill(size_t n) {
  while (end_ - at_ < n && !ended_) {
    // What is left moves to the front, and the source fills the rest.
    std::memmove(buffer_.data(), buffer_.data() + at_, end_ - at_);
    end_ -= at_;
    at_ = 0;
    const long got = source_(std::span<uint8_t>(buffer_).subspan(end_));
    if (got < 0) unreadable_ = true;
    if (got <= 0) ended_ = true;
    if (got > 0) end_ += static_cast<size_t>(got);
  }
  return end_ - at_ >= n;
}

RecordFrames::Next RecordFrames::next(size_t least, size_t most, std::span<const uint8_t>& content) {
  if (!have(2)) return at_ == end_ ? Next::end : Next::damaged;
  const size_t length = size_t(bytes_[at_]) | size_t(bytes_[at_ + 1]) << 8;
  if (length < 2 + least || length > 2 + most || !have(length)) return Next::damaged;
  content = std::span<const uint8_t>(bytes_ + at_ + 2, length - 2);
  at_ += length;
  return Next::record;
}

bool RecordFrames::take(size_t n, std::span<const uint8_t>& out) {
  if (!have(n)) return false;
  out = std::span<const uint8_t>(bytes_ + at_, n);
  at_ += n;
  return true;
}

bool RecordFrames::skip(size_t n) {
  while (n > 0) {
    if (at_ == end_ && !have(1)) return false;
    const size_t k = std::min(n, end_ - at_);
    at_ += k;
    n -= k;
  }
  return true;
}

}  // namespace nj93::storage
