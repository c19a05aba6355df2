// The framing of a saved return's records, which the federal program's returns share: a 16-bit length
// L, counting its own two bytes, then L - 2 content bytes whose first byte names the record.  Some
// records are followed by bytes that L does not count.  The frames are read from bytes in memory, or
// from a source that gives the file's bytes a piece at a time into a buffer of a few kilobytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace nj93::storage {

// Gives the next bytes of a file into room: how many (0 at the end of the file), or -1 when they cannot
// be read.
using ByteSource = std::function<long(std::span<uint8_t> room)>;

class RecordFrames {
 public:
  enum class Next { record, end, damaged };

  // Frames of bytes in memory: what they give stays valid as long as the bytes.
  explicit RecordFrames(std::span<const uint8_t> bytes);
  // Frames of the bytes of a source: what they give stays valid until the next call.
  explicit RecordFrames(ByteSource source);
  RecordFrames(const RecordFrames&) = delete;
  RecordFrames& operator=(const RecordFrames&) = delete;

  // The content of the next record.  end: the bytes ended where a record would begin; damaged: they end
  // inside the length or the content, or L - 2 lies outside least..most.
  Next next(size_t least, size_t most, std::span<const uint8_t>& content);
  // The n bytes that follow a record outside its length (n at most a few kilobytes); false when fewer
  // are left.
  bool take(size_t n, std::span<const uint8_t>& out);
  // Passes over n bytes; false when fewer are left.
  bool skip(size_t n);
  // The source could not be read: the bytes ended early.
  bool unreadable() const { return unreadable_; }

 private:
  // At least n bytes from the position in the buffer, unless the bytes end first.
  bool have(size_t n) { return end_ - at_ >= n || refill(n); }
  bool refill(size_t n);

  ByteSource source_;
  std::vector<uint8_t> buffer_;
  const uint8_t* bytes_ = nullptr;
  size_t at_ = 0;
  size_t end_ = 0;
  bool ended_ = true;  // nothing more comes from the source
  bool unreadable_ = false;
};

}  // namespace nj93::storage
