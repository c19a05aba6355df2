// Typed members of fixed-layout data records (the main-form record, the supporting forms' records):
// each member is its offset with its kind, and a record view reads and writes it little-endian.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/bytes.h"

namespace nj93 {

// An amount in cents.
using Money = int32_t;

enum class MemberKind : uint8_t { Text, Char, Count, Money, Int32 };

template <MemberKind K>
struct Member {
  uint16_t offset;
  uint8_t width;  // Text: characters (the member holds width + 1 bytes); Char: bytes taken
};

using TextMember = Member<MemberKind::Text>;
using CharMember = Member<MemberKind::Char>;
using CountMember = Member<MemberKind::Count>;
using MoneyMember = Member<MemberKind::Money>;
using Int32Member = Member<MemberKind::Int32>;

class RecordView {
 public:
  explicit RecordView(uint8_t* bytes) : p_(bytes) {}

  Money get(MoneyMember m) const { return getI32(p_ + m.offset); }
  void set(MoneyMember m, int64_t v) { putI32(p_ + m.offset, v); }
  int32_t get(Int32Member m) const { return getI32(p_ + m.offset); }
  void set(Int32Member m, int64_t v) { putI32(p_ + m.offset, v); }
  int16_t get(CountMember m) const { return getI16(p_ + m.offset); }
  void set(CountMember m, int32_t v) { putI16(p_ + m.offset, v); }
  char get(CharMember m) const { return static_cast<char>(p_[m.offset]); }
  void set(CharMember m, char c) { p_[m.offset] = static_cast<uint8_t>(c); }
  // The text's width characters (a zero byte before them ends it early).
  std::string_view get(TextMember m) const {
    const char* s = reinterpret_cast<const char*>(p_ + m.offset);
    const void* zero = std::memchr(s, 0, m.width);
    return std::string_view(
        s, zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - s) : m.width);
  }
  // Stores a text blank-padded to its width, with its zero byte.
  void set(TextMember m, std::string_view text) {
    size_t n = text.size() < m.width ? text.size() : m.width;
    std::memcpy(p_ + m.offset, text.data(), n);
    std::memset(p_ + m.offset + n, ' ', m.width - n);
    p_[m.offset + m.width] = 0;
  }
  uint8_t* bytes() const { return p_; }

 private:
  uint8_t* p_;
};

}  // namespace nj93
