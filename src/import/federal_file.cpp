/*
 * Splits an open federal file into records and reads the typed parts of each one.
 * FederalFileReader::next fills its single buffer, and headerName, formStart and fieldValue then
 * give views into or numbers from that content without copying text.
 */
#include "import/federal_file.h"

#include "core/bytes.h"
#include "platform/dos_fs.h"

namespace nj93::import {

ReadResult FederalFileReader::next(FederalRecord& record) {
  uint8_t length[2];
  const long got = dos_.read(handle_, length, 2);
  if (got == 0) return ReadResult::end;
  if (got != 2) return ReadResult::damaged;
  // A length of 2 gives an empty record and 257 gives the full 255 bytes; 0 or 1 turns negative
  // here and is refused.
  const int size = getU16(length) - 2;
  if (size < 0 || size > kMaxRecordContent) return ReadResult::damaged;
  if (size > 0 && dos_.read(handle_, buffer_.data(), size) != size) return ReadResult::damaged;
  record.content = std::span<const uint8_t>(buffer_.data(), static_cast<size_t>(size));
  record.type = size > 0 ? buffer_[0] : 0;
  return ReadResult::record;
}

bool headerName(const FederalRecord& record, std::string_view& name) {
  if (record.content.size() < kHeaderNameOffset + kHeaderNameWidth) return false;
  name = std::string_view(reinterpret_cast<const char*>(record.content.data()) + kHeaderNameOffset,
                          kHeaderNameWidth);
  return true;
}

bool formStart(const FederalRecord& record, int& form, int& copy) {
  if (record.content.size() < 3) return false;
  form = record.content[1];
  copy = record.content[2];
  return true;
}

// Reads two bytes without a length test, so call holds(2) first; amount() likewise needs holds(4).
int16_t FederalValue::count() const {
  return getI16(value.data());
}

int32_t FederalValue::amount() const {
  return getI32(value.data());
}

std::string_view FederalValue::text() const {
  size_t n = 0;
  while (n < value.size() && value[n] != 0) ++n;
  return std::string_view(reinterpret_cast<const char*>(value.data()), n);
}

bool fieldValue(const FederalRecord& record, FederalValue& value) {
  // Exactly five bytes pass and leave an empty value.
  if (record.content.size() < kFieldValueOffset) return false;
  value.field = getU16(&record.content[1]);
  value.kind = record.content[3];
  value.mark = record.content[4];
  value.value = record.content.subspan(kFieldValueOffset);
  return true;
}

}  // namespace nj93::import
