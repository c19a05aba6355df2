// A federal return (.R93) from raw bytes, read by its parser and checked against the program's import
// tables alone: no session, no disk, nothing kept from one input to the next.  Every record lies inside
// the bytes, and the check never meets an action the tables do not define.
#include <cstddef>
#include <cstdint>
#include <span>

#include "import/federal_check.h"
#include "import/federal_file.h"
#include "import/prime_tables.h"

namespace {

// What the records' accessors read, kept so that no read of them is left out.
volatile uint32_t decoded = 0;

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nj93::import;
  const FederalFile file = parseFederalFile(std::span<const uint8_t>(data, size));
  uint32_t sum = 0;
  auto inside = [&](const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    return n == 0 || (b >= data && b + n <= data + size);
  };
  for (const FederalRecord& r : file.records) {
    switch (r.type) {
      case FederalRecord::Type::header:
        check(r.name.size() == kHeaderNameWidth && inside(r.name.data(), r.name.size()));
        sum += static_cast<uint8_t>(r.name.back());
        break;
      case FederalRecord::Type::formStart:
        check(r.form >= 0 && r.form <= 255 && r.copy >= 0 && r.copy <= 255);
        break;
      case FederalRecord::Type::field:
        check(inside(r.value.value.data(), r.value.value.size()));
        sum += static_cast<uint32_t>(r.value.text().size());
        if (r.value.holds(4)) sum += static_cast<uint32_t>(r.value.amount());
        break;
    }
  }
  const PrimeTables& tables = primeTables();
  for (int mainForm : {1, 2}) {
    const FederalCheck checked = checkFederalFile(file, tables.forMainForm(mainForm), tables.general);
    check(checked.result == FederalCheck::Result::sound || checked.result == FederalCheck::Result::refused);
    check(checked.result == FederalCheck::Result::refused || !file.damaged);
  }
  decoded = sum;
  return 0;
}
