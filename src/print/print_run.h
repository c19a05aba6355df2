// The print runs: the return in memory printed through its forms' layouts in the fixed print order,
// with the copies and the attached statements; blank forms chosen from the forms pick list; and the
// print command of the form editor.
#pragma once

namespace nj93::print {

struct Context;

// The form editor's print command for the return in memory; editedInstance is made current again at
// the end.
void printCurrentReturn(Context& s, int editedInstance);
// Prints the return in memory by printJob "1" (every form) or "2" (the forms the user marks); 27 when
// cancelled or failed.  The caller closes the output.
int printReturn(Context& s);
// The blank-forms job: the forms the user ticks, each copyCount times.
void printBlankForms(Context& s);
// The number of copies copyCount asks for, 1 to 9.
int copiesWanted(const Context& s);

}  // namespace nj93::print
