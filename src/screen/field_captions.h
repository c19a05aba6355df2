// What the screens of a form say of each of its fields, read off the screens as the painter paints
// them: the line the field is on (the code before the caption of its row: "13", "14a", "H1", the row
// of a table) and its label (the caption of its row, the texts just before it, the heading of its
// column), so that the values of a form can be told with the form's own words.
#pragma once

#include <string>
#include <vector>

namespace nj93::screen {

struct Context;

struct FieldCaption {
  std::string line;   // empty when the field is on no numbered line
  std::string label;  // code page 437, as the screen shows it
};

// The captions of the fields of form (1-12), by field index.  Loads the form's definition and paints
// the texts of each of its screens on the video to read them, clearing it after; the caller makes its
// own form current again.  Empty when the form cannot be loaded.
std::vector<FieldCaption> fieldCaptions(Context& s, int form);

}  // namespace nj93::screen
