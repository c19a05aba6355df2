// DOS 8.3 names as the DOS file system handles them: the characters a name may hold, upper case, the
// 11-character directory-entry form and DOS wildcard matching.  Used inside the platform layer.
#pragma once

#include <string>
#include <string_view>

namespace nj93::platform::dosnames {

inline char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string upper(std::string s);
// A name of at most 8 characters with an extension of at most 3 after a dot; '?' and '*' allowed when
// wildcards is set (a find-first pattern).
bool valid83(std::string_view name, bool wildcards);
// The length of a zero-terminated valid 8.3 name (no wildcards), with its characters upper case in
// out[0..length) (out holds at least 12); 0 when it is not one.  One pass over the name.
size_t upper83(const char* name, char* out);
// The 11-character directory-entry form of a name or pattern: name and extension blank-padded to 8 and
// 3, upper case; '*' fills the rest of its part with '?', and what follows it in that part is ignored
// (as DOS does).
std::string entryForm(std::string_view name);
// DOS wildcard matching of entry forms: '?' matches any character, a blank included, so "TEST?.NJ3"
// finds TEST.NJ3 and TEST1.NJ3.
bool formMatches(std::string_view pattern11, std::string_view form11);

}  // namespace nj93::platform::dosnames
