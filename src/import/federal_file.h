// A return saved by the federal program (.R93) read from the file's bytes, without the return in memory
// and without the disk: records of a 16-bit length L, counting its own two bytes, and L - 2 content
// bytes (0 to 255) whose first byte names the record.  'H' is the header with the taxpayer's name, 'F'
// starts the fields of one federal form copy, 'S', 'I' and 'B' end what is read, and every other record
// is a field value of the form copy begun last.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace nj93::import {

inline constexpr int kMaxRecordContent = 255;
inline constexpr int kHeaderNameOffset = 14;  // after the type, the 8-character date and the 5-character time
inline constexpr int kHeaderNameWidth = 25;
inline constexpr int kFieldValueOffset = 5;  // after the type, the field index, the kind and the mark

// A field record: the federal field index, the field's kind (its low four bits the type code), its
// mark and the value bytes.
struct FederalValue {
  uint16_t field = 0;
  uint8_t kind = 0;
  uint8_t mark = 0;
  std::span<const uint8_t> value;

  bool holds(size_t bytes) const { return value.size() >= bytes; }
  char character() const { return static_cast<char>(value[0]); }
  int16_t count() const;
  int32_t amount() const;
  // The text: the value bytes up to the first zero byte.
  std::string_view text() const;
};

// One record that is read; its texts and values lie in the file's bytes.
struct FederalRecord {
  enum class Type : uint8_t { header, formStart, field };
  Type type = Type::field;
  std::string_view name;  // header: the taxpayer's name, 25 characters
  int form = 0;           // formStart: the federal form number and the copy number
  int copy = 0;
  FederalValue value;  // field
};

struct FederalFile {
  // In file order, up to the record that ends the reading; records without content are left out.
  std::vector<FederalRecord> records;
  // The bytes after the records are damaged: a length outside 2..257, a file that ends inside a
  // record, a header too short for the name, a form record without its copy number, a field record
  // without its mark.
  bool damaged = false;
};

// Reads the records of the file's bytes, which must outlive them.
FederalFile parseFederalFile(std::span<const uint8_t> bytes);

}  // namespace nj93::import
