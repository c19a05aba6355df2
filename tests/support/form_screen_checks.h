// Checks of a form's screens as the program paints them, for the tests of the shipped forms.
#pragma once

#include <string>
#include <vector>

#include "support/test_machine.h"

namespace nj93::test {

// The entries of screen sc of a form that stand or paint where they must not, one line each (empty
// when none does).  Each text and each field is painted alone over cells that no painting produces:
// it must stand on rows 2 to 23 (row 1 is the editor's title, rows 24 and 25 its result line and
// keys), write something, and write only on its own row from its column on; a text or field running
// past column 80 goes on into the next row, as it does in video memory.  Screen 1 also paints the
// header row, which is not looked at.  The form must be loaded and selected.
std::vector<std::string> misplacedEntries(TestMachine& m, int form, int sc);

// Clears the screen and paints screen sc of the form with its texts and its fields' values.
void paintWithTexts(TestMachine& m, int form, int sc);

}  // namespace nj93::test
