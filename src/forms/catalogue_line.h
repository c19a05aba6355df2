// One line of the forms catalogue NJFORMS.S93: five fields, each ended by a comma (layout name, title,
// print flag, copy limit, pick-list text).  Shared by the catalogue loader and the data tools.
#pragma once

#include <cstdint>
#include <string_view>

namespace nj93::forms {

struct CatalogueLine {
  std::string_view layoutName;
  std::string_view title;
  char printFlag = ' ';   // the first character of the third field, a blank when it is empty
  uint8_t maxCopies = 0;  // the fourth field as a decimal number: leading blanks, a sign, its low 8 bits
  std::string_view listText;
};

// Splits a line (without its line end); false when it has fewer than five comma-ended fields.  The
// views point into line.
bool splitCatalogueLine(std::string_view line, CatalogueLine& out);

}  // namespace nj93::forms
