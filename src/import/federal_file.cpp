/*
 * Turns the bytes of a saved federal return into a list of records. Each frame's content is
 * classified by its first byte and cut into fields; reading stops at an ending record, at the end
 * of the bytes or at the first damage, and the records before that point are kept. Names and
 * values are views into the caller's bytes, not copies.
 */
#include "import/federal_file.h"

#include "core/bytes.h"
#include "storage/record_frames.h"

namespace nj93::import {

namespace {

// True for the records at which reading stops.
bool endsReading(uint8_t type) {
  return type == 'S' || type == 'I' || type == 'B';
}

// The record of a content; false when it is too short for what its type holds.
bool readRecord(std::span<const uint8_t> content, FederalRecord& r) {
  // Needs at least one byte; parseFederalFile skips empty contents before it calls this.
  switch (content[0]) {
    case 'H':
      // The name takes bytes 14 to 38, so a header needs at least 39.
      if (content.size() < kHeaderNameOffset + kHeaderNameWidth) return false;
      r.type = FederalRecord::Type::header;
      r.name = std::string_view(reinterpret_cast<const char*>(content.data()) + kHeaderNameOffset,
                                kHeaderNameWidth);
      return true;
    case 'F':
      if (content.size() < 3) return false;
      r.type = FederalRecord::Type::formStart;
      r.form = content[1];
      r.copy = content[2];
      return true;
    default:
      if (content.size() < kFieldValueOffset) return false;
      r.type = FederalRecord::Type::field;
      r.value.field = getU16(&content[1]);
      r.value.kind = content[3];
      r.value.mark = content[4];
      // A content of 9 bytes leaves a value of 4; one of exactly 5 is accepted with an empty
      // value, which holds() then reports as too short.
      r.value.value = content.subspan(kFieldValueOffset);
      return true;
  }
}

}  // namespace

// The length is not tested here: holds(2) must be true before the call, as holds(4) must be for
// amount().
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

FederalFile parseFederalFile(std::span<const uint8_t> bytes) {
  FederalFile out;
  storage::RecordFrames frames(bytes);
  for (;;) {
    std::span<const uint8_t> content;
    const storage::RecordFrames::Next got = frames.next(0, kMaxRecordContent, content);
    if (got == storage::RecordFrames::Next::end) break;
    if (got == storage::RecordFrames::Next::damaged) {
      out.damaged = true;
      break;
    }
    if (content.empty()) continue;  // an empty record holds nothing to import
    // Tested before readRecord, so an ending record needs no more than its type byte and is not
    // added to the list.
    if (endsReading(content[0])) break;
    FederalRecord r;
    if (!readRecord(content, r)) {
      out.damaged = true;
      break;
    }
    out.records.push_back(r);
  }
  return out;
}

}  // namespace nj93::import
