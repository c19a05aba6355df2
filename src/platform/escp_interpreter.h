// The dot-matrix printers of the print setup as they read a byte stream: the Epson models speak ESC/P
// (the 24-pin models its ESC/P2 form), the IBM models the Proprinter's codes.  The result is the sheets
// they would print, on US Letter paper, with the head starting at the top of the first sheet.
#pragma once

#include <string_view>

#include "platform/printed_page.h"

namespace nj93::platform {

// model: one of the Epson or IBM models.  A code the model does not know is skipped (up to its last
// byte where its form tells it) and counted; nothing of it is printed.
PrintedDocument interpretEscp(PrinterModel model, std::string_view bytes);

}  // namespace nj93::platform
