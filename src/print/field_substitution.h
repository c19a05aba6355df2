// The printed texts that are not one field of the form being printed: the name lines of the return,
// the city-state-ZIP line, the elections-fund and contribution check boxes, the paid preparer's block,
// and the switch to the other schedules of the shared Schedule A, B and C page.  A layout names them by
// a field code.
#pragma once

#include <string>
#include <string_view>

namespace nj93::print {

struct Context;

// A field code a layout may name, with the most characters its text takes.  form: the form the code
// makes current (the codes of the shared schedules page), else 0.
struct NamedFieldCode {
  const char* code;
  int width;
  int form;
};
// The code's entry, or nullptr for a code that is in neither table (it prints 8 blanks).
const NamedFieldCode* findNamedFieldCode(std::string_view code);

// The nameLine, taxpayerNameLine and spouseNameLine of the return, from the main-form record.
void buildNameLines(Context& s);
// The text of a field code; a code not in the tables gives 8 blanks.  "NJA", "NJB" and "NJC" make form 5,
// 6 or 7 current with its first copy's values (or emptied when the return has none) and give no text.
std::string resolveNamedField(Context& s, std::string_view code);

}  // namespace nj93::print
