// The file utilities: copying and moving saved returns to another directory, deleting them, and
// restoring a return from its backup.
#pragma once

#include <string>

namespace nj93::files {

struct Context;

// The menu on screen 14 of the menu screen file (main-menu item 5, Alt-F in the form editor).
void fileUtilitiesMenu(Context& s);
// kind 'C' copy or 'M' move.
void copyOrMoveReturns(Context& s, char kind);
void deleteReturns(Context& s);
void restoreFromBackup(Context& s);

// True when the two DOS names lead to one file: the same text, the same file once both are made
// absolute (a relative or blank directory on one side), or one file on the host reached through two
// drives mapped to one folder.
bool sameFile(Context& s, const std::string& from, const std::string& to);

}  // namespace nj93::files
