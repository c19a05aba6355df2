/*
 * Compiles a readable driver source into the fifteen lines of a printer driver file. Each source
 * line is stripped of its comment, matched to its letter and turned into bytes, which wait in a
 * table indexed by letter. Errors are gathered over the whole source, and output is written only
 * after the table is complete and free of them. The letters may therefore come in any order in the
 * source, while the output runs from A to O.
 */
#include "njdc/driver.h"

#include <cctype>
#include <sstream>
#include <string>

namespace nj93::datac {

namespace {

// Bytes a code cannot hold: the zero that ends it, the quote that closes it, and what the program's
// text-mode reading of the file would take away or end at (LF, CR, 0x1A).
bool forbidden(int b) {
  return b == 0 || b == '"' || b == '\n' || b == '\r' || b == 0x1A;
}

}  // namespace

bool compileDriver(const SourceFile& file, std::vector<uint8_t>& bytes, Diagnostics& diag) {
  std::istringstream in(file.text);
  std::string line;
  std::string codes[15];
  bool given[15] = {};
  for (int number = 1; std::getline(in, line); ++number) {
    // A comment starts at a '#' outside quotes; inside them it is a byte of a code.
    bool quoted = false;
    for (size_t k = 0; k < line.size(); ++k) {
      if (line[k] == '"') quoted = !quoted;
      if (line[k] == '#' && !quoted) {
        line.resize(k);
        break;
      }
    }
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) continue;
    char key = line[start];
    if (key < 'A' || key > 'O') {
      diag.error(file.name, number, "a line begins with the letter of a control code, A to O");
      continue;
    }
    size_t eq = line.find('=', start);
    // The first character after the letter that is not a blank must be this '='. "A  = 27" passes,
    // "AB = 27" does not.
    if (eq == std::string::npos || line.find_first_not_of(" \t", start + 1) != eq) {
      diag.error(file.name, number, "expected '=' after the code's letter");
      continue;
    }
    int index = key - 'A';
    if (given[index]) diag.error(file.name, number, std::string("code ") + key + " is given twice");
    // Set before the bytes are read, so that a line with a faulty value is not also reported as
    // missing.
    given[index] = true;
    std::string value;
    size_t i = eq + 1;
    bool ok = true;
    while (ok && i < line.size()) {
      char c = line[i];
      if (c == ' ' || c == '\t') {
        ++i;
      } else if (c == '"') {
        size_t end = line.find('"', i + 1);
        if (end == std::string::npos) {
          diag.error(file.name, number, "a text without its closing quote");
          ok = false;
          break;
        }
        value += line.substr(i + 1, end - i - 1);
        i = end + 1;
      } else if (std::isdigit(static_cast<unsigned char>(c))) {
        int b = 0;
        // A run of digits is one number: 27 45 gives two bytes, 2745 is a single number and is
        // refused.
        while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])))
          b = b * 10 + (line[i++] - '0');
        if (b > 255 || forbidden(b)) {
          diag.error(file.name, number, "byte " + std::to_string(b) + " cannot be part of a control code");
          ok = false;
          break;
        }
        value += static_cast<char>(b);
      } else {
        diag.error(file.name, number, "expected a decimal byte or a quoted text");
        ok = false;
      }
    }
    if (!ok) continue;
    if (value.empty()) diag.error(file.name, number, std::string("code ") + key + " has no bytes");
    codes[index] = value;
  }
  for (int k = 0; k < 15; ++k) {
    if (!given[k])
      diag.error(file.name, 0, std::string("code ") + char('A' + k) + " is missing: a driver defines A to O");
  }
  // The test covers errors already in diag when the call began, too. On failure bytes keeps its
  // former content.
  if (diag.hasErrors()) return false;
  bytes.clear();
  for (int k = 0; k < 15; ++k) {
    // The source line C = 27 "-" "1" becomes nine bytes: C, =, a quote, the bytes 27, 45 and 49, a
    // quote, CR and LF.
    std::string out = std::string(1, char('A' + k)) + "=\"" + codes[k] + "\"\r\n";
    bytes.insert(bytes.end(), out.begin(), out.end());
  }
  return true;
}

}  // namespace nj93::datac
