// Printer drivers (.DRV): one line per control code A to O, "X=" and the code's bytes in double
// quotes, compiled from a source in which the bytes are written readably, as decimal codes and quoted
// texts: C = 27 "-" "1".
#pragma once

#include <cstdint>
#include <vector>

#include "njdc/diagnostics.h"
#include "njdc/source.h"

namespace nj93::datac {

bool compileDriver(const SourceFile& file, std::vector<uint8_t>& bytes, Diagnostics& diag);

}  // namespace nj93::datac
