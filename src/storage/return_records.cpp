/*
 * Walks the framed records of a saved return one call at a time and turns raw bytes into typed
 * views and structures. The reader pulls a frame, has its type byte and size checked together with
 * the number of instances given so far, and stops for good at the first end or fault. Accessors
 * then decode the bytes of the current record at fixed offsets without checks of their own, so
 * they depend on that earlier check. The two pack functions write the same offsets and must change
 * together with their readers.
 */
#include "storage/return_records.h"

#include <cstring>

#include "core/bytes.h"
#include "forms/field_marks.h"
#include "forms/form_numbers.h"
#include "storage/record_frames.h"

namespace nj93::storage {

namespace {

using forms::FormInstance;

// Given to the frame reader together with a lower limit of 1, on which the unchecked read of
// content[0] rests.
constexpr size_t kMaxContent = 256;

// The record of a content; false when the record is damaged.  instances counts the instance records
// before it.
bool readRecord(std::span<const uint8_t> content, RecordFrames& frames, int instances, ReturnRecord& r) {
  const uint8_t type = content[0];
  const size_t size = content.size();
  r.bytes = content.subspan(1);
  switch (type) {
    case 'H':
      r.type = ReturnRecord::Type::header;
      return size == kHeaderRecordBytes;
    case 'S':
      r.type = ReturnRecord::Type::support;
      // The results lie behind the record, so r.bytes is replaced by the 22 bytes taken from
      // there.
      return frames.take(kSupportBytes, r.bytes);
    case 'I':
    case 'B':
      r.type = ReturnRecord::Type::skipped;
      r.bytes = {};
      return frames.skip(kSkippedBlockBytes);
    case 'F': {
      if (size != 1 + kInstanceRecordBytes || instances >= forms::kMaxInstances) return false;
      r.type = ReturnRecord::Type::instance;
      // The main form comes first and only first; every form is one the program knows.
      const int f = content[1];
      // The equality refuses both a first instance that is no main form and a later one that is.
      return forms::isReturnForm(f) && forms::isMainForm(f) == (instances == 0);
    }
    default:
      // A field value of the form of the last 'F' record, its mark naming an instance or not.
      r.type = ReturnRecord::Type::field;
      // The size test must come before content[4] is read; a size of exactly 5 leaves an empty
      // value.
      return instances > 0 && size >= kFieldRecordValue &&
             forms::attachedInstance(content[4]) < forms::kMaxInstances;
  }
}

}  // namespace

bool ReturnRecordReader::next(ReturnRecord& r) {
  if (done_) return false;
  std::span<const uint8_t> content;
  const RecordFrames::Next got = frames_.next(1, kMaxContent, content);
  if (got == RecordFrames::Next::record && readRecord(content, frames_, instances_, r)) {
    if (r.type == ReturnRecord::Type::instance) ++instances_;
    return true;
  }
  // Set at the end and at damage alike, so a later call never resumes in the middle of a broken
  // file.
  done_ = true;
  // A file without its main form holds no return.
  if (got != RecordFrames::Next::end || frames_.unreadable() || instances_ == 0)
    message_ = Message::errorLoadingReturn;
  return false;
}

bool ReturnRecord::recalculate() const {
  return std::memcmp(bytes.data(), "TAX", 3) == 0;
}

std::string_view ReturnRecord::taxpayerName() const {
  // 13 + 25 = 38, the last of the 39 header bytes once the type byte is gone.
  return std::string_view(reinterpret_cast<const char*>(bytes.data()) + 13, 25);
}

FormInstance ReturnRecord::instance() const {
  const uint8_t* in = bytes.data();
  FormInstance out;
  out.formNumber = in[0];
  out.copyNumber = in[1];
  out.parentForm = in[2];
  out.parentCopy = in[3];
  out.parentField = in[4];
  out.parentField2 = in[5];
  std::memcpy(out.lineCode, in + 6, 4);
  // The file's own last byte is not relied on: both texts are terminated here whatever was saved.
  out.lineCode[3] = '\0';
  out.nextCopy = in[10];
  out.depth = in[11];
  std::memcpy(out.description, in + 12, 21);
  out.description[20] = '\0';
  out.spare = in[33];
  out.storeOffset = getI32(in + 34);
  return out;
}

uint16_t ReturnRecord::field() const {
  return getU16(bytes.data());
}

forms::SupportResults ReturnRecord::support() const {
  const uint8_t* in = bytes.data();
  forms::SupportResults r;
  r.retirementExclusionResult = getI32(in);
  r.copyExcessUiHc = {getI32(in + 4), getI32(in + 8)};
  r.copyExcessDisability = {getI32(in + 12), getI32(in + 16)};
  r.copyMark = {static_cast<char>(in[20]), static_cast<char>(in[21])};
  return r;
}

// Fills 38 bytes, the store offset in the last four; the type byte is left to the caller.
void packInstance(const FormInstance& in, uint8_t* out) {
  out[0] = in.formNumber;
  out[1] = in.copyNumber;
  out[2] = in.parentForm;
  out[3] = in.parentCopy;
  out[4] = in.parentField;
  out[5] = in.parentField2;
  std::memcpy(out + 6, in.lineCode, 4);
  out[10] = in.nextCopy;
  out[11] = in.depth;
  std::memcpy(out + 12, in.description, 21);
  out[33] = in.spare;
  putI32(out + 34, in.storeOffset);
}

void packSupport(const forms::SupportResults& r, uint8_t* out) {
  putI32(out, r.retirementExclusionResult);
  putI32(out + 4, r.copyExcessUiHc[0]);
  putI32(out + 8, r.copyExcessUiHc[1]);
  putI32(out + 12, r.copyExcessDisability[0]);
  putI32(out + 16, r.copyExcessDisability[1]);
  out[20] = static_cast<uint8_t>(r.copyMark[0]);
  out[21] = static_cast<uint8_t>(r.copyMark[1]);
}

}  // namespace nj93::storage
