// The HP printers of the print setup as they read a byte stream: PCL, with the printer's default
// page (US Letter, portrait, half-inch top margin, 60 lines of 6 per inch, the PC-8 symbol set, 10
// characters per inch).  The result is the sheets the printer would put out.
#pragma once

#include <string_view>

#include "platform/printed_page.h"

namespace nj93::platform {

// A command the printer does not act on is skipped whole (with the data bytes it announces) and
// counted; nothing of it is printed.
PrintedDocument interpretPcl(std::string_view bytes);

}  // namespace nj93::platform
