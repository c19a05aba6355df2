#include "screen/field_captions.h"

#include <array>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "forms/definitions.h"
#include "screen/context.h"

namespace nj93::screen {

namespace {

constexpr int kRows = 25;
constexpr int kCols = 80;
// Headings are looked for this many rows above a field, and lie within this many columns of it.
constexpr int kHeadingRows = 3;
constexpr int kHeadingReach = 12;
// The rows of a table (or empty rows) passed over to find the heading of a column.
constexpr int kTableRows = 17;

// A run of text on one row: its columns, its characters, and how it is shown.
struct Segment {
  int from = 0, to = 0;  // columns, inclusive
  std::string text;
  bool emphasis = false;
  bool title = false;  // drawn with box characters: a screen's title bar
  int centre2() const { return from + to; }
};

struct FieldPlace {
  int index, row, from, to;
};

bool boxCharacter(uint8_t c) {
  return c >= 0xB0 && c <= 0xDF;
}

// The texts of one painted screen, row by row, cut where a field stands or two blanks part them.
class PaintedScreen {
 public:
  // starts: the row and column where each text of the screen begins (a text ends where the next one
  // begins, even a blank after it).
  PaintedScreen(const uint8_t* cells, uint8_t emphasisAttr, const std::vector<FieldPlace>& fields,
                const std::vector<std::pair<int, int>>& starts)
      : fields_(fields) {
    for (const auto& [row, column] : starts) {
      if (row >= 1 && row <= kRows && column >= 1 && column <= kCols)
        textStart_[static_cast<size_t>(row)][static_cast<size_t>(column)] = true;
    }
    for (const FieldPlace& f : fields)
      for (int c = f.from; c <= f.to && c <= kCols; ++c)
        fieldCell_[static_cast<size_t>(f.row)][static_cast<size_t>(c)] = true;
    for (int r = 2; r < kRows; ++r) cut(r, cells + (r - 1) * kCols * 2, emphasisAttr);
  }

  const std::vector<Segment>& segments(int row) const { return rows_[static_cast<size_t>(row)]; }

  bool hasField(int row) const {
    for (const FieldPlace& f : fields_) {
      if (f.row == row) return true;
    }
    return false;
  }

 private:
  void cut(int row, const uint8_t* cells, uint8_t emphasisAttr) {
    auto ch = [&](int c) { return cells[(c - 1) * 2]; };
    int c = 1;
    while (c <= kCols) {
      if (ch(c) == ' ' || fieldCell_[static_cast<size_t>(row)][static_cast<size_t>(c)]) {
        ++c;
        continue;
      }
      Segment s;
      s.from = c;
      s.emphasis = cells[(c - 1) * 2 + 1] == emphasisAttr;
      while (c <= kCols && !fieldCell_[static_cast<size_t>(row)][static_cast<size_t>(c)] &&
             !(ch(c) == ' ' && (c == kCols || ch(c + 1) == ' ')) &&
             !(c > s.from && textStart_[static_cast<size_t>(row)][static_cast<size_t>(c)])) {
        s.title = s.title || boxCharacter(ch(c));
        s.text += static_cast<char>(ch(c));
        ++c;
      }
      while (!s.text.empty() && s.text.back() == ' ') s.text.pop_back();
      s.to = s.from + static_cast<int>(s.text.size()) - 1;
      rows_[static_cast<size_t>(row)].push_back(std::move(s));
    }
  }

  const std::vector<FieldPlace>& fields_;
  std::array<std::array<bool, kCols + 2>, kRows + 1> fieldCell_{};
  std::array<std::array<bool, kCols + 2>, kRows + 1> textStart_{};
  std::array<std::vector<Segment>, kRows + 1> rows_{};
};

// A caption without its dot leader ("Wages, salaries, tips, etc. ......" is "Wages, salaries, tips,
// etc.").
std::string withoutLeader(std::string text) {
  for (;;) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    size_t dots = 0;
    while (dots < text.size() && text[text.size() - 1 - dots] == '.') ++dots;
    if (dots < 2) return text;
    text.resize(text.size() - dots);
  }
}

// The line code a caption begins with ("13", "14a", "H1", "Q4", a table row's "1"): digits with a
// letter after them, or a capital with digits; the rest of the caption follows it after blanks.
bool splitLineCode(std::string_view text, std::string& code, std::string& rest) {
  const size_t end = text.find(' ');
  const std::string_view token = text.substr(0, end);
  // A letter alone, set apart from its caption, numbers the lines of a schedule ("a   Net gains").
  if (token.size() == 1 && token[0] >= 'a' && token[0] <= 'z' && end == std::string_view::npos) {
    code = std::string(token);
    rest.clear();
    return true;
  }
  size_t k = 0;
  if (!token.empty() && token[0] >= 'A' && token[0] <= 'Z') ++k;
  const size_t digitsFrom = k;
  while (k < token.size() && k - digitsFrom < 2 && token[k] >= '0' && token[k] <= '9') ++k;
  if (k == digitsFrom) return false;
  if (k < token.size() && token[k] >= 'a' && token[k] <= 'f') ++k;
  if (k != token.size()) return false;
  code = std::string(token);
  rest.clear();
  if (end != std::string_view::npos) {
    size_t from = end;
    while (from < text.size() && text[from] == ' ') ++from;
    rest = std::string(text.substr(from));
  }
  return true;
}

// A text that says nothing of a field by itself: the 'C' that tells a line may be overridden, a figure
// printed on the form (a limit, a rate).
bool noCaption(std::string_view text) {
  if (text == "C") return true;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == ',' || c == '$' || c == '%')) return false;
  }
  return true;
}

void append(std::string& label, const std::string& part) {
  if (part.empty() || label.find(part) != std::string::npos) return;
  if (!label.empty()) label += ", ";
  label += part;
}

class Captions {
 public:
  explicit Captions(const PaintedScreen& screen) : screen_(screen) {}

  FieldCaption of(const FieldPlace& f, const std::vector<FieldPlace>& all) const {
    FieldCaption out;
    // The fields of the row, and where the field before this one ends.
    int firstOnRow = f.from, before = 0, onRow = 0;
    for (const FieldPlace& g : all) {
      if (g.row != f.row) continue;
      ++onRow;
      if (g.from < firstOnRow) firstOnRow = g.from;
      if (g.to < f.from && g.to > before) before = g.to;
    }
    // The caption of the row: its texts before its first field, led by the line's code when it has one.
    std::vector<const Segment*> caption;
    for (const Segment& s : screen_.segments(f.row)) {
      // A figure leading the row is its line's code; later ones say nothing of the fields.
      if (s.to < firstOnRow && !s.title && (caption.empty() || !noCaption(s.text))) caption.push_back(&s);
    }
    std::string code, rest;
    bool numbered = !caption.empty() && splitLineCode(caption[0]->text, code, rest);
    size_t fromPart = 1;
    if (!numbered && !caption.empty() && continuesLineAbove(f.row, *caption[0], code, rest)) {
      // The second row of a numbered caption ("9   Are you eligible ..." over "    benefits? (Y/N)").
      numbered = true;
      fromPart = 0;
    }
    out.line = numbered ? code : lineAbove(f.row);
    // A numbered caption is the caption of every field of its line; so is the first text of a row that
    // has more texts before its first field (a question before its boxes).  Each field has the other
    // texts just before it.
    std::string label;
    size_t sharedParts = 0;
    if (numbered) {
      // The line's caption may be cut in parts by wide gaps ("20  1st  April 15, 1994").
      std::string text = rest;
      for (size_t k = fromPart; k < caption.size(); ++k) text += (text.empty() ? "" : " ") + caption[k]->text;
      append(label, withoutLeader(text));
      sharedParts = caption.size();
    } else if (caption.size() >= 2) {
      append(label, withoutLeader(caption[0]->text));
      sharedParts = 1;
    }
    bool ownText = false;
    for (const Segment& s : screen_.segments(f.row)) {
      if (s.from <= before || s.to >= f.from || s.title || noCaption(s.text)) continue;
      bool isShared = false;
      for (size_t k = 0; k < sharedParts; ++k) isShared = isShared || caption[k] == &s;
      if (isShared) continue;
      append(label, withoutLeader(s.text));
      ownText = true;
    }
    if (!numbered) {
      const std::string section = sectionAbove(f);
      if (!section.empty() && !label.empty()) label = section + ": " + label;
    }
    // The heading of its column tells a field apart from the others of its row, or names a field of a
    // table, whose rows have no captions.
    if (!ownText && (!numbered || onRow > 1)) append(label, heading(f));
    out.label = label;
    return out;
  }

 private:
  // A caption set in from the start of the numbered caption on the row above it, which has no field,
  // goes on with that caption: its code and its text come first.
  bool continuesLineAbove(int row, const Segment& first, std::string& code, std::string& rest) const {
    if (row <= 2 || screen_.hasField(row - 1)) return false;
    const std::vector<Segment>& above = screen_.segments(row - 1);
    if (above.empty() || above[0].title || above[0].from >= first.from) return false;
    if (!splitLineCode(above[0].text, code, rest)) return false;
    for (size_t k = 1; k < above.size(); ++k) rest += (rest.empty() ? "" : " ") + above[k].text;
    return true;
  }

  // The line of a row without texts of its own: that of the row above it (a line of two rows).
  std::string lineAbove(int row) const {
    for (int r = row - 1; r >= 2; --r) {
      const std::vector<Segment>& above = screen_.segments(r);
      if (above.empty()) {
        if (!screen_.hasField(r)) return {};
        continue;
      }
      std::string code, rest;
      if (!above[0].title && splitLineCode(above[0].text, code, rest) && screen_.segments(row).empty())
        return code;
      return {};
    }
    return {};
  }

  // The emphasised heading of the part of the screen a field without a line number is in.
  std::string sectionAbove(const FieldPlace& f) const {
    for (int r = f.row - 1; r >= 2; --r) {
      if (screen_.segments(r).empty() && !screen_.hasField(r)) return {};  // the part ends at an empty row
      for (const Segment& s : screen_.segments(r)) {
        if (s.emphasis && !s.title && s.from <= f.from) return withoutLeader(s.text);
      }
    }
    return {};
  }

  // A text above a field that may head its column: over its columns and not wider than them by much.
  const Segment* headingOver(int row, const FieldPlace& f) const {
    const Segment* best = nullptr;
    const int centre = f.from + f.to;
    for (const Segment& s : screen_.segments(row)) {
      std::string code, rest;
      if (s.title || s.emphasis || s.to < f.from || s.from > f.to || noCaption(s.text) ||
          splitLineCode(s.text, code, rest))
        continue;
      if (s.from < f.from - kHeadingReach || s.to > f.to + kHeadingReach) continue;
      if (best == nullptr || std::abs(s.centre2() - centre) < std::abs(best->centre2() - centre)) best = &s;
    }
    return best;
  }

  // The text of row that continues a heading part: about as centred as it.
  const Segment* continuing(int row, const Segment& part) const {
    for (const Segment& s : screen_.segments(row)) {
      if (!s.title && !s.emphasis && std::abs(s.centre2() - part.centre2()) <= 6 && s.from <= part.to &&
          part.from <= s.to && s.from >= part.from - kHeadingReach && s.to <= part.to + kHeadingReach)
        return &s;
    }
    return nullptr;
  }

  // The heading of a field's column: above the rows of its table (the fields in its columns) and the
  // empty rows, in the rows without fields, the text nearest the centre of its columns, with the parts
  // of the heading above and below it.
  std::string heading(const FieldPlace& f) const {
    int r = f.row - 1;
    while (r >= 2 && r > f.row - kTableRows && (screen_.hasField(r) || screen_.segments(r).empty())) --r;
    const Segment* best = nullptr;
    int bestRow = 0;
    for (int k = r; k >= 2 && k > r - kHeadingRows && !screen_.hasField(k); --k) {
      const Segment* s = headingOver(k, f);
      if (s != nullptr && (best == nullptr || std::abs(s->centre2() - (f.from + f.to)) <
                                                  std::abs(best->centre2() - (f.from + f.to)))) {
        best = s;
        bestRow = k;
      }
    }
    if (best == nullptr) return {};
    std::string out = withoutLeader(best->text);
    const Segment* part = best;
    for (int k = bestRow - 1; k >= 2 && !screen_.hasField(k) && (part = continuing(k, *part)) != nullptr; --k)
      out = withoutLeader(part->text) + " " + out;
    part = best;
    for (int k = bestRow + 1; k < f.row && !screen_.hasField(k) && (part = continuing(k, *part)) != nullptr;
         ++k)
      out += " " + withoutLeader(part->text);
    return out;
  }

  const PaintedScreen& screen_;
};

}  // namespace

std::vector<FieldCaption> fieldCaptions(Context& s, int form) {
  if (!s.forms.loadForm(form)) return {};
  s.forms.selectForm(form);
  std::vector<FieldCaption> out(static_cast<size_t>(s.forms.fieldCount()));
  Video& v = s.video;
  std::vector<uint8_t> cells(kRows * kCols * 2);
  for (int sc = 1; sc <= s.forms.lastScreen(); ++sc) {
    v.attr = v.colours.textColour;
    v.clearWindow(0, 1, 1, kRows, kCols);
    s.painter.paintTexts(form, sc);
    v.saveRect(1, 1, kRows, kCols, cells.data());
    std::vector<FieldPlace> fields;
    auto [first, end] = s.forms.screenFields(sc);
    for (int i = first; i < end; ++i) {
      const forms::FieldDefinition& f = s.forms.field(i);
      fields.push_back({i, f.row, f.column, f.column + (f.width > 0 ? f.width : 1) - 1});
    }
    std::vector<std::pair<int, int>> starts;
    auto [firstText, endText] = s.forms.screenTexts(sc);
    for (int i = firstText; i < endText; ++i)
      starts.emplace_back(s.forms.text(i).row(), s.forms.text(i).column);
    const PaintedScreen screen(cells.data(), v.colours.emphasisColour, fields, starts);
    const Captions captions(screen);
    for (const FieldPlace& f : fields) {
      if (f.index >= 0 && static_cast<size_t>(f.index) < out.size())
        out[static_cast<size_t>(f.index)] = captions.of(f, fields);
    }
  }
  v.attr = v.colours.textColour;
  v.clearWindow(0, 1, 1, kRows, kCols);
  return out;
}

}  // namespace nj93::screen
