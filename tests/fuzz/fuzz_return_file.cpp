// A saved return (.NJ3) from raw bytes, read by the parser of its records alone: no session, no disk,
// nothing kept from one input to the next.  Every record it gives lies inside the bytes and reads as
// its type says; the instances are at most the table's 100, the main form first; and the same bytes
// given a few at a time by a source give the same records and the same end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
  ReturnRecordReader reader(bytes);
  // The source gives pieces of 1 to 64 bytes, as the first byte says.
  size_t at = 0;
  const size_t piece = size > 0 ? 1 + data[0] % 64 : 1;
  ReturnRecordReader pieces([&](std::span<uint8_t> room) -> long {
    const size_t n = std::min({piece, room.size(), size - at});
    std::memcpy(room.data(), data + at, n);
    at += n;
    return static_cast<long>(n);
  });
  int instances = 0;
  uint32_t sum = 0;  // the accessors read every byte they decode
  for (ReturnRecord r; reader.next(r);) {
    ReturnRecord same;
    check(pieces.next(same) && same.type == r.type && same.bytes.size() == r.bytes.size() &&
          std::equal(r.bytes.begin(), r.bytes.end(), same.bytes.begin()));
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
  ReturnRecord more;
  check(!pieces.next(more) && pieces.message() == reader.message());
  check(!reader.message() || *reader.message() == nj93::Message::errorLoadingReturn);
  check(instances <= 100);
  check(reader.message() || instances > 0);
  decoded = sum;
  return 0;
}
