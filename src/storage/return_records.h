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

#include "core/message.h"
#include "forms/tax_return.h"
#include "storage/record_frames.h"

namespace nj93::storage {

inline constexpr int kHeaderRecordBytes = 39;    // the type, date, time and taxpayer's name
inline constexpr int kInstanceRecordBytes = 38;  // the FormInstance after the type byte
inline constexpr int kSupportBytes = 22;         // the supporting results after the 'S' record
inline constexpr int kSkippedBlockBytes = 7920;  // after an 'I' or 'B' record, never read
inline constexpr int kFieldRecordValue = 5;      // a field value after the type, index, kind and mark

// One record, with its bytes.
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

// Reads the records of a saved return one at a time, in file order.
class ReturnRecordReader {
 public:
  // From the file's bytes in memory; the records stay valid as long as the bytes.
  explicit ReturnRecordReader(std::span<const uint8_t> bytes) : frames_(bytes) {}
  // From the file's bytes as a source gives them; a record stays valid until the next call.
  explicit ReturnRecordReader(ByteSource source) : frames_(std::move(source)) {}

  // The next record; false after the last one, or at a damage.
  bool next(ReturnRecord& r);
  // After next gave false: nothing when every byte was read and the file held its main form; else
  // errorLoadingReturn (28), the file is damaged after the records given (the loader has loaded them,
  // so that a failure they met while loading is the one told, as when reading stops at the first
  // fault).  A source that cannot be read is damaged where it stopped.
  std::optional<Message> message() const { return message_; }

 private:
  RecordFrames frames_;
  int instances_ = 0;  // the instance records given
  bool done_ = false;
  std::optional<Message> message_;
};

// The instance and supporting-results layouts of the records, for writing them.
void packInstance(const forms::FormInstance& in, uint8_t* out);
void packSupport(const forms::SupportResults& r, uint8_t* out);

}  // namespace nj93::storage
