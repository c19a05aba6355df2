// Checking a field's value as the cursor leaves it, by its edit code: the form check of the tax forms
// and the screen check of the plain data screens of form 0.  A refusal shows its message; some checks
// normalise the value (a default answer, upper case, a drive made a root path).
#pragma once

namespace nj93::entry {

struct Context;

// Field i of the current (tax) form; true when the value is accepted.
bool checkFormField(Context& s, int i);
// Field i of the current screen of form 0 (screen is its screen number); true when accepted.
bool checkScreenField(Context& s, int i, int screen);

}  // namespace nj93::entry
