// The sheets of the virtual printer as plain text: each character in its cell (the lines fed since the
// top of the sheet and the characters since the left margin), lines without trailing blanks, a form
// feed between two sheets, the PC's graphic characters as their Unicode characters in UTF-8.  What
// is printed over another character in the same cell takes its place.
#pragma once

#include <string>

#include "platform/printed_page.h"

namespace nj93::platform {

std::string renderText(const PrintedDocument& document);

}  // namespace nj93::platform
