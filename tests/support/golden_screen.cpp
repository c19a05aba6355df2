/*
 * Turns a console screen into readable text and back, and describes how two screens differ. The
 * writer derives a legend from the attributes a screen uses and emits cursor, text, attribute
 * letters and legend in that order; the parser demands the same order and can fill the cells only
 * once the legend is known. Writer and parser share the row labels and the glyph mapping, so a
 * change to either changes the format on both sides and no longer fits files already recorded.
 * Differences are worked out on the cells themselves, not on the file text.
 */
#include "support/golden_screen.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "platform/cp437.h"

namespace nj93::test {

using platform::Cell;
using platform::kScreenCols;
using platform::kScreenRows;

namespace {

constexpr char32_t kNullGlyph = 0x2400;
constexpr char32_t kFfGlyph = 0x2423;
// The letters of a legend: '.' stands for the attribute most cells have, the others take these in the
// order of their attributes.
constexpr std::string_view kLegendLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789#$%&*+=?@^~";

const char* const kColourNames[16] = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light gray",    "dark gray", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white",
};

// The buffer holds two digits and the terminator; the mask keeps the value within two digits.
std::string hex2(unsigned v) {
  char buf[3];
  std::snprintf(buf, sizeof buf, "%02X", v & 0xFF);
  return buf;
}

// The label is three characters long for each of the 25 rows, " 3|" or "25|", which keeps the
// columns aligned under the ruler. The parser builds the same label to recognise a row.
std::string rowLabel(int row) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%2d|", row);
  return buf;
}

std::string glyphText(uint8_t ch) {
  std::string out;
  platform::appendUtf8(out, goldenGlyph(ch));
  return out;
}

std::string rowText(const GoldenScreen& s, int row) {
  std::string out;
  for (int c = 0; c < kScreenCols; ++c) out += glyphText(s.at(row, c).ch);
  return out;
}

// The views point into the text, which must outlive them. A newline at the very end adds no empty
// line: "a\nb\n" gives two lines, while "a\n\nb" gives three.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The legend of a screen: attribute -> letter.
std::map<uint8_t, char> legendOf(const GoldenScreen& s) {
  std::map<uint8_t, int> counts;
  for (const Cell& c : s.cells) ++counts[c.attr];
  uint8_t most = counts.begin()->first;
  // The map runs in ascending order and only a larger count replaces the choice, so on a tie the
  // lowest attribute gets the dot: with 1000 cells each of 07 and 1F it is 07. The same screen
  // therefore gives the same text each time.
  for (const auto& [attr, n] : counts) {
    if (n > counts[most]) most = attr;
  }
  std::map<uint8_t, char> legend;
  size_t next = 0;
  for (const auto& [attr, n] : counts) {
    if (attr == most) {
      legend[attr] = '.';
    } else {
      // There are 73 letters besides the dot, so a screen may hold 74 different attributes; one
      // more throws rather than using a letter twice.
      if (next >= kLegendLetters.size()) throw std::runtime_error("a screen with too many attributes");
      legend[attr] = kLegendLetters[next++];
    }
  }
  return legend;
}

// Rows and columns are written counted from 1. The parser's sscanf pattern must match this
// wording, and describeDifferences cuts off the first eight characters, "cursor: ".
std::string cursorLine(const GoldenScreen& s) {
  return "cursor: row " + std::to_string(s.cursorRow + 1) + ", column " + std::to_string(s.cursorCol + 1) +
         (s.cursorVisible ? ", shown" : ", hidden");
}

// Reads the lines from top to bottom, with i_ as the index of the next unread line. Error messages
// give line i_ + 1, so code that has already taken the offending line through next() steps back
// before it fails. The lines are views into the caller's text, which must stay alive during
// parsing.
class Parser {
 public:
  explicit Parser(std::string_view text) : lines_(splitLines(text)) {}

  std::optional<std::vector<GoldenScreen>> parse(std::string& error) {
    std::vector<GoldenScreen> screens;
    while (i_ < lines_.size()) {
      std::string_view line = lines_[i_];
      // Blank lines and lines starting with # are passed over only here, between screens; among
      // the rows of a screen they are errors.
      if (line.empty() || line[0] == '#') {
        ++i_;
        continue;
      }
      if (line.substr(0, 11) != "=== screen ") return fail("a line \"=== screen NAME\" expected", error);
      GoldenScreen s;
      s.name = std::string(line.substr(11));
      ++i_;
      if (!readScreen(s, error)) return std::nullopt;
      screens.push_back(std::move(s));
    }
    return screens;
  }

 private:
  std::optional<std::vector<GoldenScreen>> fail(const std::string& what, std::string& error) {
    error = "line " + std::to_string(i_ + 1) + ": " + what;
    return std::nullopt;
  }
  bool failed(const std::string& what, std::string& error) {
    fail(what, error);
    return false;
  }
  // Past the end this gives a line that matches nothing expected, and i_ stays put. The caller's
  // step back then lands on the last line, so a text that breaks off is reported there.
  std::string_view next() { return i_ < lines_.size() ? lines_[i_++] : std::string_view("\x01"); }

  // Reads the 25 rows " N|...|" of one part; each row's content between the bars goes to out.
  bool readRows(std::vector<std::vector<char32_t>>& out, std::string& error) {
    while (i_ < lines_.size() && lines_[i_].substr(0, 3) == "  |") ++i_;  // the column ruler
    // The ruler skipped above cannot be mistaken for a row, since a row label always has a digit
    // before its bar.
    for (int r = 1; r <= kScreenRows; ++r) {
      std::string_view line = next();
      std::string label = rowLabel(r);
      // The length test keeps a bare label such as " 1|" from passing its own bar off as the
      // closing one, which would make the content length below wrap around. It also comes before
      // back(), which must not be called on an empty line.
      if (line.substr(0, label.size()) != label || line.size() < label.size() + 1 || line.back() != '|') {
        --i_;
        return failed("row " + std::to_string(r) + " expected as \"" + label + "...|\"", error);
      }
      std::vector<char32_t> glyphs;
      // The width is counted in decoded characters, not bytes, because most glyphs outside ASCII
      // take two or three bytes.
      if (!decodeUtf8(line.substr(label.size(), line.size() - label.size() - 1), glyphs) ||
          glyphs.size() != size_t(kScreenCols)) {
        --i_;
        return failed("row " + std::to_string(r) + " does not hold 80 characters of UTF-8", error);
      }
      out.push_back(std::move(glyphs));
    }
    return true;
  }

  bool readScreen(GoldenScreen& s, std::string& error) {
    std::string_view line = next();
    int row = 0, col = 0;
    char shown[16] = {};
    std::string cursor(line);
    // The width 15 leaves room for the terminator in shown. The ranges are checked before the
    // numbers are turned into indexes counted from 0.
    if (std::sscanf(cursor.c_str(), "cursor: row %d, column %d, %15s", &row, &col, shown) != 3 || row < 1 ||
        row > kScreenRows || col < 1 || col > kScreenCols ||
        (std::string(shown) != "shown" && std::string(shown) != "hidden")) {
      --i_;
      return failed("\"cursor: row R, column C, shown\" (or hidden) expected", error);
    }
    s.cursorRow = row - 1;
    s.cursorCol = col - 1;
    s.cursorVisible = std::string(shown) == "shown";

    if (next() != "text:") {
      --i_;
      return failed("\"text:\" expected", error);
    }
    std::vector<std::vector<char32_t>> text;
    if (!readRows(text, error)) return false;
    if (next() != "attributes:") {
      --i_;
      return failed("\"attributes:\" expected", error);
    }
    std::vector<std::vector<char32_t>> letters;
    if (!readRows(letters, error)) return false;
    if (next() != "legend:") {
      --i_;
      return failed("\"legend:\" expected", error);
    }
    std::map<char32_t, uint8_t> legend;
    // The legend has no end mark: it runs while lines start with two blanks, so a blank line, a
    // comment or the next screen's heading closes it.
    while (i_ < lines_.size() && lines_[i_].substr(0, 2) == "  ") {
      std::string entry(lines_[i_]);
      char letter = 0;
      unsigned attr = 0;
      // The blanks in the pattern skip white space, so a blank could not serve as a letter. The
      // colour name after the two hex digits is for the reader only and is ignored.
      if (std::sscanf(entry.c_str(), "  %c %2x", &letter, &attr) != 2) {
        return failed("a legend line \"  L HH name\" expected", error);
      }
      legend[static_cast<unsigned char>(letter)] = static_cast<uint8_t>(attr);
      ++i_;
    }
    // By now i_ stands past the legend, so these messages also name the row of the screen.
    for (int r = 0; r < kScreenRows; ++r) {
      for (int c = 0; c < kScreenCols; ++c) {
        std::optional<uint8_t> ch = byteOfGoldenGlyph(text[size_t(r)][size_t(c)]);
        if (!ch) return failed("row " + std::to_string(r + 1) + " holds a character of no byte", error);
        auto a = legend.find(letters[size_t(r)][size_t(c)]);
        if (a == legend.end()) {
          return failed(
              "row " + std::to_string(r + 1) + " of the attributes holds a letter not in the legend", error);
        }
        s.cells[size_t(r * kScreenCols + c)] = Cell{*ch, a->second};
      }
    }
    return true;
  }

  std::vector<std::string_view> lines_;
  size_t i_ = 0;
};

}  // namespace

bool decodeUtf8(std::string_view s, std::vector<char32_t>& out) {
  for (size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte tell how many bytes follow; -1 marks a byte that cannot start
    // a character. 0xE2 0x90 0x80 has two to follow: 0x02 becomes 0x90 with the second byte and
    // 0x2400 with the third.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    // Characters decoded up to that point stay in out.
    if (extra < 0 || s.size() - i <= static_cast<size_t>(extra)) return false;
    char32_t u = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k <= extra; ++k) {
      unsigned char c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((c >> 6) != 2) return false;
      u = (u << 6) | (c & 0x3F);
    }
    out.push_back(u);
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

GoldenScreen captureScreen(const platform::Console& console, std::string name) {
  GoldenScreen s;
  s.name = std::move(name);
  // The cells are copied, so later painting does not alter the captured screen.
  s.cells = console.cells();
  s.cursorRow = console.cursorRow;
  s.cursorCol = console.cursorCol;
  s.cursorVisible = console.cursorVisible();
  return s;
}

char32_t goldenGlyph(uint8_t ch) {
  if (ch == 0x00) return kNullGlyph;
  if (ch == 0xFF) return kFfGlyph;
  return platform::cp437ToUnicode(ch);
}

std::optional<uint8_t> byteOfGoldenGlyph(char32_t glyph) {
  // The inverse of goldenGlyph, built from it on the first call so that the two cannot drift
  // apart. If two bytes shared a character, reading back could not tell them apart, hence the
  // exception.
  static const std::map<char32_t, uint8_t> bytes = [] {
    std::map<char32_t, uint8_t> m;
    for (int b = 0; b < 256; ++b) {
      bool fresh = m.emplace(goldenGlyph(static_cast<uint8_t>(b)), static_cast<uint8_t>(b)).second;
      if (!fresh) throw std::logic_error("two bytes are written as one character");
    }
    return m;
  }();
  auto it = bytes.find(glyph);
  if (it == bytes.end()) return std::nullopt;
  return it->second;
}

std::string attributeName(uint8_t attr) {
  // The low four bits choose the text colour, the next three the background and the top bit
  // blinking: 0x1E is yellow on blue, 0xCF is white on red, blinking.
  std::string name = std::string(kColourNames[attr & 0x0F]) + " on " + kColourNames[(attr >> 4) & 0x07];
  if (attr & 0x80) name += ", blinking";
  return name;
}

std::string formatGoldenScreens(const std::vector<GoldenScreen>& screens) {
  std::string out;
  std::string tens = "  |", units = "  |";
  for (int c = 1; c <= kScreenCols; ++c) {
    // The upper ruler line has a digit at each tenth column only: column 40 shows 4 over 0, column
    // 37 a blank over 7.
    tens += c % 10 == 0 ? char('0' + c / 10) : ' ';
    units += char('0' + c % 10);
  }
  tens += "|\n";
  units += "|\n";
  for (const GoldenScreen& s : screens) {
    out += "=== screen " + s.name + "\n";
    out += cursorLine(s) + "\n";
    out += "text:\n" + tens + units;
    for (int r = 0; r < kScreenRows; ++r) out += rowLabel(r + 1) + rowText(s, r) + "|\n";
    std::map<uint8_t, char> legend = legendOf(s);
    out += "attributes:\n";
    for (int r = 0; r < kScreenRows; ++r) {
      out += rowLabel(r + 1);
      // The lookup adds no entry, because legendOf has given a letter to each attribute found in
      // the cells.
      for (int c = 0; c < kScreenCols; ++c) out += legend[s.at(r, c).attr];
      out += "|\n";
    }
    out += "legend:\n";
    std::vector<std::pair<char, uint8_t>> entries;
    for (const auto& [attr, letter] : legend) entries.emplace_back(letter, attr);
    // The dot's line comes first, whatever its attribute; the others follow in ascending order of
    // attribute, which is also the order of their letters.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
      return (a.first == '.') != (b.first == '.') ? a.first == '.' : a.second < b.second;
    });
    for (const auto& [letter, attr] : entries) {
      out += std::string("  ") + letter + " " + hex2(attr) + " " + attributeName(attr) + "\n";
    }
  }
  return out;
}

std::optional<std::vector<GoldenScreen>> parseGoldenScreens(std::string_view text, std::string& error) {
  // error is written only on failure; after a success it keeps what it held before.
  return Parser(text).parse(error);
}

std::string describeDifferences(const GoldenScreen& expected, const GoldenScreen& actual) {
  std::string out;
  for (int r = 0; r < kScreenRows; ++r) {
    // Each byte has its own character, so equal strings mean equal character bytes.
    std::string expectedText = rowText(expected, r), actualText = rowText(actual, r);
    if (expectedText != actualText) {
      out += "row " + std::to_string(r + 1) + " text:\n";
      out += "  expected |" + expectedText + "|\n";
      out += "  shown    |" + actualText + "|\n";
    }
    // Attributes: runs of columns with the same pair of recorded and shown attributes.
    for (int c = 0; c < kScreenCols;) {
      uint8_t want = expected.at(r, c).attr, got = actual.at(r, c).attr;
      if (want == got) {
        ++c;
        continue;
      }
      int first = c;
      while (c < kScreenCols && expected.at(r, c).attr == want && actual.at(r, c).attr == got) ++c;
      out += "row " + std::to_string(r + 1) + ", column";
      // c now stands one past the run counted from 0, which is the run's last column counted from
      // 1. A run over indexes 4 to 8 has first = 4 and c = 9 and reads "columns 5-9"; a single
      // cell at index 4 reads "column 5".
      out += c - 1 > first ? "s " + std::to_string(first + 1) + "-" : std::string(" ");
      out += std::to_string(c);
      out += ": attribute " + hex2(want) + " (" + attributeName(want) + ") expected, " + hex2(got) + " (" +
             attributeName(got) + ") shown\n";
    }
  }
  if (expected.cursorRow != actual.cursorRow || expected.cursorCol != actual.cursorCol ||
      expected.cursorVisible != actual.cursorVisible) {
    out += "cursor: expected " + cursorLine(expected).substr(8) + "; shown " + cursorLine(actual).substr(8) +
           "\n";
  }
  return out;
}

std::string describeDifferences(const std::vector<GoldenScreen>& expected,
                                const std::vector<GoldenScreen>& actual) {
  std::string out;
  auto names = [](const std::vector<GoldenScreen>& v) {
    std::string s;
    for (const GoldenScreen& g : v) s += (s.empty() ? "" : ", ") + g.name;
    return s;
  };
  if (names(expected) != names(actual)) {
    out += "screens recorded: " + names(expected) + "\nscreens taken:    " + names(actual) + "\n";
  }
  // Screens are paired by position, not by name: with A, B, C recorded and A, C taken, B is
  // compared with C. Screens beyond the shorter list appear only in the lists of names.
  for (size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) {
    std::string d = describeDifferences(expected[i], actual[i]);
    if (!d.empty()) out += "--- screen " + actual[i].name + "\n" + d;
  }
  return out;
}

}  // namespace nj93::test
