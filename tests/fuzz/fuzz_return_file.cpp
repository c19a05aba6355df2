// A saved return (.NJ3) from raw bytes, read by the parser of its records alone: no session, no disk,
// nothing kept from one input to the next.  Every record it gives lies inside the bytes and reads as
// its type says; the instances are at most the table's 100, the main form first.
#include <cstddef>
#include <cstdint>
#include <span>

#include "storage/return_records.h"

namespace {

// What the accessors decoded, kept so that no read of them is left out.
volatile uint32_t decoded = 0;

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nj93::storage;
  const std::span<const uint8_t> bytes(data, size);
  const ReturnRecords parsed = parseReturnRecords(bytes);
  check(!parsed.message || *parsed.message == nj93::Message::errorLoadingReturn);
  int instances = 0;
  uint32_t sum = 0;  // the accessors read every byte they decode
  for (const ReturnRecord& r : parsed.records) {
    check(r.bytes.data() >= data && r.bytes.data() + r.bytes.size() <= data + size);
    switch (r.type) {
      case ReturnRecord::Type::header:
        check(r.bytes.size() + 1 == kHeaderRecordBytes);
        sum += r.recalculate() + static_cast<uint8_t>(r.taxpayerName()[24]);
        break;
      case ReturnRecord::Type::instance: {
        const int f = r.instance().formNumber;
        check(f >= 1 && f <= 12 && (f <= 2) == (instances == 0));
        ++instances;
        break;
      }
      case ReturnRecord::Type::field:
        check(instances > 0 && (r.mark() & 0x7F) < 100);
        sum += r.field() + r.kind() + static_cast<uint32_t>(r.value().size());
        for (uint8_t b : r.value()) sum += b;
        break;
      case ReturnRecord::Type::support:
        check(r.bytes.size() == kSupportBytes);
        sum += static_cast<uint32_t>(r.support().retirementExclusionResult);
        break;
      case ReturnRecord::Type::skipped:
        break;
    }
  }
  check(instances <= 100);
  check(parsed.message || instances > 0);
  decoded = sum;
  return 0;
}
