// The federal import ("Prime"): the user picks a return saved by the federal program (.R93 in the
// federal data directory), its names, address, filing status, exemptions and amounts fill the lines of
// the New Jersey return through the import tables, its wage statements become copies of form 4, and
// the return is recalculated.
#pragma once

#include "import/prime_tables.h"

namespace nj93::files {
struct Context;
}

namespace nj93::import {

inline constexpr int kImported = 1;
inline constexpr int kNothingChosen = 27;
inline constexpr int kImportFailed = 0;

// Run from the form editor: the return picker on the federal data directory, then the import of the
// chosen file, whose name the New Jersey return takes.  1 imported, 27 nothing chosen, 0 after an error
// (diskDriveError when the file cannot be opened, errorLoadingReturn for a damaged record).
int importFederalReturn(files::Context& s);

// The import of the federal return named by the return's file name from the federal data directory,
// through the given tables.  Same results as importFederalReturn but 27.  An action that a table does
// not define is a fault of the table: a line on the standard output and exit status 3.
int importReturnFile(files::Context& s, const PrimeTables& tables = primeTables());

}  // namespace nj93::import
