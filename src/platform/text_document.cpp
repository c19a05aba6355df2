/*
 * Places each page's glyphs in a grid of rows that grows on demand, then writes the rows as UTF-8
 * lines.
 */
#include "platform/text_document.h"

#include <vector>

#include "platform/cp437.h"

namespace nj93::platform {

namespace {

// Cells beyond these are not part of any sheet a printer puts out.
constexpr int kMostRows = 512;
constexpr int kMostColumns = 512;

}  // namespace

std::string renderText(const PrintedDocument& document) {
  std::string out;
  bool first = true;
  for (const PrintedPage& page : document.pages) {
    if (!first) out += '\f';
    first = false;
    std::vector<std::u32string> lines;
    for (const PrintedGlyph& g : page.glyphs) {
      // Blanks are skipped, so they neither lengthen a line nor wipe out a character already in
      // the cell.
      if (g.ch == U' ' || g.row < 0 || g.row >= kMostRows || g.column < 0 || g.column >= kMostColumns)
        continue;
      // The grid reaches only as far as its glyphs: a lone one at row 2, column 3 gives two empty
      // lines, then three blanks and the character.
      if (lines.size() <= size_t(g.row)) lines.resize(size_t(g.row) + 1);
      std::u32string& line = lines[size_t(g.row)];
      if (line.size() <= size_t(g.column)) line.resize(size_t(g.column) + 1, U' ');
      line[size_t(g.column)] = g.ch;
    }
    for (const std::u32string& line : lines) {
      for (char32_t ch : line) appendUtf8(out, ch);
      out += '\n';
    }
  }
  return out;
}

}  // namespace nj93::platform
