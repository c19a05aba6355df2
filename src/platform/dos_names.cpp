#include "platform/dos_names.h"

#include <array>

#include "platform/dos_fs.h"

namespace nj93::platform {

namespace dosnames {

namespace {

// The characters of DOS names: letters, digits and these marks.
constexpr std::array<bool, 256> kNameChars = [] {
  std::array<bool, 256> t{};
  for (int c = 'A'; c <= 'Z'; ++c) t[size_t(c)] = t[size_t(c - 'A' + 'a')] = true;
  for (int c = '0'; c <= '9'; ++c) t[size_t(c)] = true;
  for (const char* p = "!#$%&'()-@^_`{}~"; *p; ++p) t[static_cast<unsigned char>(*p)] = true;
  return t;
}();

bool isNameChar(char c) {
  return kNameChars[static_cast<unsigned char>(c)];
}

// Each character of a name as it stands in the upper-case name, '.' for the dot, 0 for a character
// no name may hold.
constexpr std::array<char, 256> kUpperNameChars = [] {
  std::array<char, 256> t{};
  for (size_t c = 0; c < 256; ++c) {
    if (kNameChars[c]) t[c] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  t['.'] = '.';
  return t;
}();

// A name or an extension of 1..max characters; wildcards allowed when asked.
bool validPart(std::string_view part, size_t max, bool wildcards) {
  if (part.empty() || part.size() > max) return false;
  for (char c : part) {
    if (!isNameChar(c) && !(wildcards && (c == '?' || c == '*'))) return false;
  }
  return true;
}

}  // namespace

std::string upper(std::string s) {
  for (char& c : s) c = upper(c);
  return s;
}

bool valid83(std::string_view name, bool wildcards) {
  size_t dot = name.find('.');
  if (dot == std::string_view::npos) return validPart(name, 8, wildcards);
  return validPart(name.substr(0, dot), 8, wildcards) && validPart(name.substr(dot + 1), 3, wildcards);
}

size_t upper83(const char* name, char* out) {
  auto at = [name](size_t i) { return kUpperNameChars[static_cast<unsigned char>(name[i])]; };
  // The name: one to eight characters, up to the end or the dot.
  size_t i = 0;
  for (char c; i < 8 && (c = at(i)) != '\0' && c != '.'; ++i) out[i] = c;
  if (i == 0) return 0;
  if (name[i] == '\0') return i;
  if (name[i] != '.') return 0;  // a character no name holds, or a ninth one
  out[i++] = '.';
  // The extension: one to three characters, up to the end.
  const size_t extension = i;
  for (char c; i < extension + 3 && (c = at(i)) != '\0' && c != '.'; ++i) out[i] = c;
  return i > extension && name[i] == '\0' ? i : 0;
}

std::string entryForm(std::string_view name) {
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  auto pad = [](std::string_view part, size_t width) {
    std::string out;
    for (char c : part) {
      if (c == '*') break;
      out += c;
    }
    out.resize(width, part.find('*') == std::string_view::npos ? ' ' : '?');
    return out;
  };
  return upper(pad(base, 8) + pad(ext, 3));
}

bool formMatches(std::string_view pattern11, std::string_view form11) {
  for (size_t i = 0; i < 11; ++i) {
    if (pattern11[i] != '?' && pattern11[i] != form11[i]) return false;
  }
  return true;
}

}  // namespace dosnames

bool isValid83Name(const std::string& name) {
  char upperName[12];
  return !name.empty() && dosnames::upper83(name.c_str(), upperName) == name.size();
}

}  // namespace nj93::platform
