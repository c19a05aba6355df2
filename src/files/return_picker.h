// Letting the user pick saved files from a directory: the full-screen return picker with marks, paging
// and the incremental file search, and the loop every caller uses.  The list itself and reading a
// directory into it are in directory_list.h.
#pragma once

#include <cstddef>

#include "files/directory_list.h"

namespace nj93::files {

struct Context;

// Pick modes: 'C' load a return, 'M' federal import, 'P' print, 'O' copy or move (source side),
// 'D' delete, 'R' restore from backup.  P, O, D and R mark several files; F9 marks all but in D.
//
// Shows the count entries of the directory list and lets the user mark them (the marks of the
// directory list): 0 confirmed with Enter (at least one entry marked), 27 Esc, 190 F10, 183 after F3
// let the user edit path (capacity bytes) in place.
int returnPicker(Context& s, int count, char* path, size_t capacity, char mode);

// The loop of the callers: 1 confirmed (the chosen entries marked in the directory list; none marked
// when F3 led to a directory without matching files, path then put back as it was), 27 left with Esc
// or F10, 0 when the directory as first given holds no matching file.
int chooseReturns(Context& s, char* path, size_t capacity, const char* extension, char mode);

}  // namespace nj93::files
