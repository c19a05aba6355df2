/*
 * Cuts a catalogue line at its first five commas into views, and converts the copy limit by hand;
 * text after the fifth comma is ignored.
 */
#include "forms/catalogue_line.h"

namespace nj93::forms {

bool splitCatalogueLine(std::string_view line, CatalogueLine& out) {
  std::string_view fields[5];
  size_t pos = 0;
  for (std::string_view& f : fields) {
    size_t comma = line.find(',', pos);
    if (comma == std::string_view::npos) return false;
    f = line.substr(pos, comma - pos);
    pos = comma + 1;
  }
  out.layoutName = fields[0];
  out.title = fields[1];
  out.printFlag = fields[2].empty() ? ' ' : fields[2][0];
  std::string_view num = fields[3];
  size_t i = 0;
  while (i < num.size() && num[i] == ' ') ++i;
  bool negative = false;
  if (i < num.size() && (num[i] == '-' || num[i] == '+')) negative = num[i++] == '-';
  uint32_t value = 0;
  while (i < num.size() && num[i] >= '0' && num[i] <= '9') value = value * 10 + uint32_t(num[i++] - '0');
  // Only the low 8 bits stay: "300" gives 44 and "-1" gives 255. A field without digits gives 0.
  out.maxCopies = static_cast<uint8_t>(negative ? 0u - value : value);
  out.listText = fields[4];
  return true;
}

}  // namespace nj93::forms
