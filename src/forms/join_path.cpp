/*
 * Joins the parts of a file name, dropping blanks from the directory before its length is tested,
 * so a blank-padded "B:" still gets no backslash.
 */
#include "forms/join_path.h"

namespace nj93::forms {

namespace {
std::string withoutSpaces(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c != ' ') out += c;
  }
  return out;
}
}  // namespace

std::string joinPath(std::string_view directory, std::string_view name, std::string_view extension) {
  std::string dir = withoutSpaces(directory);
  if (dir.size() > 3) dir += '\\';
  return withoutSpaces(withoutSpaces(dir + std::string(name)) + std::string(extension));
}

}  // namespace nj93::forms
