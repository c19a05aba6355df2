// Checks of a form's screens as the program paints them, for the tests of the shipped forms.
#pragma once

#include <string>
#include <vector>

#include "forms/definitions.h"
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

// The cell, counted from 0 through video memory, three columns left of a field: where the painter
// writes the field's mark and F9 looks for a C (for a field in column 2 or 3, at the end of the row
// above).
int markCell(const forms::FieldDefinition& f);

// Paints screen sc with its texts, then its fields again with a form attached to every line that
// opens one: each such line's mark cell must turn to '*' and no other cell change.  Returns the cells
// that went wrong, one line each (empty when none); the marks are cleared again afterwards.
std::vector<std::string> cellsChangedByAttachments(TestMachine& m, int form, int sc);

}  // namespace nj93::test
