// The saved return: one .NJ3 file of length-prefixed records (a header, each form instance with the
// values of its fields, the supporting results), written and read back into the return in memory.  The
// save procedure with its backup and the dialogs are the files layer's (files/save_and_load.h).
#pragma once

#include <string>

#include "core/result.h"

namespace nj93::storage {

struct Context;

// Writes every record of the return to path, telling the activity of saving.  Done, or the message that
// tells why not: 6 (10 after a critical error) the file cannot be created, 11 a form's definition cannot
// be read, 28 a copy cannot be brought back, 5 the drive did not take the whole file.
Result writeReturnFile(Context& s, const std::string& path);
// Reads the saved return path into the return in memory.  Done, or the message that tells why not: 10
// the file cannot be opened, 28 a damaged file, 19 the temporary storage failed.  recalculate tells
// whether the file's header asks for the return to be computed again (the federal program wrote it);
// the caller recalculates.
Result readReturnFile(Context& s, const std::string& path, bool& recalculate);

}  // namespace nj93::storage
