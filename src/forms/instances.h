// The form instances of the return: chains of copies, the resident copy of each form, attaching copies
// to parent lines through the attachment table, deleting instances with everything below them, and
// clearing a form's values.
#pragma once

#include <span>

namespace nj93 {
class Session;
}

namespace nj93::forms {

// Empties every field of form n (the form must be loaded and selected) and its marks.  The main forms
// clear every member of the main-form record and start with filing status '1' and the taxpayer's
// exemption box checked.
void clearFormData(Session& s, int n);

}  // namespace nj93::forms
