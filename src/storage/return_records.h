// The records of a saved return (.NJ3) read from the file's bytes, without the return in memory and
// without the disk: the header, each form instance, the field values of each instance, the supporting
// results.  Everything the bytes alone can tell is checked here; what needs the forms' definitions (a
// field's index, its letter, the size of its value, the copies a form allows) is checked as the records
// are loaded into the return (storage/return_file.h).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/message.h"
#include "forms/tax_return.h"

namespace nj93::storage {

inline constexpr int kHeaderRecordBytes = 39;    // the type, date, time and taxpayer's name
inline constexpr int kInstanceRecordBytes = 38;  // the FormInstance after the type byte
inline constexpr int kSupportBytes = 22;         // the supporting results after the 'S' record
inline constexpr int kSkippedBlockBytes = 7920;  // after an 'I' or 'B' record, never read
inline constexpr int kFieldRecordValue = 5;      // a field value after the type, index, kind and mark

// One record; its bytes lie in the file's bytes.
struct ReturnRecord {
  enum class Type : uint8_t { header, instance, field, support, skipped };
  Type type = Type::skipped;
  // The content after the type byte; for the supporting results the bytes after the record.
  std::span<const uint8_t> bytes;

  // header: whether the date begins with "TAX" (another program wrote the return: it is computed
  // again after loading), and the taxpayer's name (25 characters).
  bool recalculate() const;
  std::string_view taxpayerName() const;
  // instance: as saved (its store offset and identity are the run's own).
  forms::FormInstance instance() const;
  // field: of the instance read last.
  uint16_t field() const;
  uint8_t kind() const { return bytes[2]; }
  uint8_t mark() const { return bytes[3]; }
  std::span<const uint8_t> value() const { return bytes.subspan(kFieldRecordValue - 1); }
  // support
  forms::SupportResults support() const;
};

struct ReturnRecords {
  // In file order; the field records follow the instance record they belong to.
  std::vector<ReturnRecord> records;
  // Nothing when every byte was read; else errorLoadingReturn (28), the file is damaged after the records
  // above (the loader loads them first, so that a failure they meet while loading is the one told, as
  // when reading stops at the first fault).
  std::optional<Message> message;
};

// Reads every record of the file's bytes.  The records refer to the bytes, which must outlive them.
ReturnRecords parseReturnRecords(std::span<const uint8_t> bytes);

// The instance and supporting-results layouts of the records, for writing them.
void packInstance(const forms::FormInstance& in, uint8_t* out);
void packSupport(const forms::SupportResults& r, uint8_t* out);

}  // namespace nj93::storage
