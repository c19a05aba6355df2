// Reading a return saved by the federal program (.R93): records of a 16-bit length L, counting its own
// two bytes, and L - 2 content bytes (0 to 255) whose first byte names the record.  'H' is the header
// with the taxpayer's name, 'F' starts the fields of one federal form copy, 'S', 'I' and 'B' end what
// is read, and every other record is a field value of the form copy begun last.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace nj93::platform {
class DosFileSystem;
}

namespace nj93::import {

inline constexpr int kMaxRecordContent = 255;
inline constexpr int kHeaderNameOffset = 14;  // after the type, the 8-character date and the 5-character time
inline constexpr int kHeaderNameWidth = 25;
inline constexpr int kFieldValueOffset = 5;  // after the type, the field index, the kind and the mark

struct FederalRecord {
  uint8_t type = 0;                  // the first content byte; 0 for a record without content
  std::span<const uint8_t> content;  // L - 2 bytes, the type byte first
};

enum class ReadResult { record, end, damaged };

// Reads the records of an open file one at a time; a record stays valid until the next read.
class FederalFileReader {
 public:
  FederalFileReader(platform::DosFileSystem& dos, int handle) : dos_(dos), handle_(handle) {}
  // end: the file ended where a record would begin; damaged: a length outside 2..257, or a file that
  // ends inside a record.
  ReadResult next(FederalRecord& record);

 private:
  platform::DosFileSystem& dos_;
  int handle_;
  std::array<uint8_t, kMaxRecordContent> buffer_{};
};

// True for the records at which reading stops.
inline bool endsReading(uint8_t type) {
  return type == 'S' || type == 'I' || type == 'B';
}

// The taxpayer's name of an 'H' record; false when the record is too short to hold it.
bool headerName(const FederalRecord& record, std::string_view& name);

// The federal form number and copy number of an 'F' record; false when the record is too short.
bool formStart(const FederalRecord& record, int& form, int& copy);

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
// False when the record is too short for the field index, the kind and the mark.
bool fieldValue(const FederalRecord& record, FederalValue& value);

}  // namespace nj93::import
