// Listing the saved files of a directory and letting the user pick them: the directory list with its
// reuse test and sort orders, the full-screen return picker with marks, paging and the incremental file
// search, and the loop every caller uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace nj93 {
class Session;
}

namespace nj93::files {

// Fills (or reuses) the directory list with the files of one extension (".NJ3") in path.
int readDirectory(Session& s, const char* path, const char* extension);
// Shows the list and lets the user mark files: 0 confirmed with Enter, 27 Esc, 190 F10, 183 after F3
// changed the directory (path, of capacity bytes, is edited in place).
int returnPicker(Session& s, int count, char* path, size_t capacity, char mode);
// The loop of the callers: 1 confirmed (marks in the directory list; none marked when F3 led to an
// empty directory, the path put back), 27 left, 0 when the directory holds no matching file.
int chooseReturns(Session& s, char* path, size_t capacity, const char* extension, char mode);

std::string formatFileDate(uint16_t dateWord);
std::string formatFileTime(uint16_t timeWord);

}  // namespace nj93::files
