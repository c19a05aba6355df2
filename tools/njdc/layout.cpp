/*
 * Turns the readable source of a printed form into the bytes of a layout, or one of its pages into
 * the text of a printer overlay. LayoutReader parses the lines into pages of items, and Placer
 * then gives each item its column and width from the fields of the forms. For a layout, Emitter
 * writes the same pages three times, once for each section, and Checker reads the bytes back by
 * the program's own rules. The steps depend on this order, since Emitter and the overlay writer
 * use the positions without testing them again. Problems gather in one shared Diagnostics, and the
 * caller's bytes are replaced only on success.
 */
#include "njdc/layout.h"

#include <map>
#include <set>
#include <string_view>

#include "njdc/text_encoder.h"
#include "print/field_substitution.h"
#include "print/layout_commands.h"

namespace nj93::datac {

namespace {

using namespace print;  // the layout file's commands

// Columns are 1 to 80 in the source and 0 to 79 in the code; the reader keeps the source's number
// and Placer converts it.
constexpr int kLineWidth = 80;
// The repeat command holds its count less one in a single byte, so this must not go above 256.
constexpr int kLongestRepeat = 200;
constexpr int kLaserShift = 2;  // laser mode prints two columns left of data-only mode
// The order of the sections in the output. Section 1 takes texts and values, section 2 only values
// and overlay names, and section 4 is section 1 with its rules drawn as line characters.
constexpr char kSections[] = {'1', '2', '4'};

// The command that sends a control code, by the code's letter; 0 for a code no command sends.
uint8_t codeCommand(char letter) {
  // The place of the letter in the string is added to the first command, so the letters must stand
  // in the order of the command bytes.
  const size_t k = kCodeCommandLetters.find(letter);
  return k == std::string_view::npos ? 0 : static_cast<uint8_t>(kFirstCodeCommand + k);
}

// Characters the blank-page test of the program would take for a command when they follow a repeat.
bool misreadByPageTest(uint8_t c) {
  // A repeat of one is no way round this: the test reads byte by byte and would still meet the
  // character. checkChar therefore refuses these in the source.
  return c == kField || c == kCheckBox || c == kNamedField || c == kPageEnd || c == kFieldAlt ||
         c == kNamedFieldAlt;
}

// Characters that cannot stand in a layout as themselves: dictionary codes and commands.  They are
// written as a repeat of one.
bool needsRepeat(uint8_t c) {
  // Bytes from 0xB0 to 0xDB stand for themselves, among them the line characters 0xC4 and 0xCD
  // that emitText puts in.
  return (c >= 0x7F && c <= 0xAF) || c >= 0xDC;
}

// One field of a form. Its index in the form's vector is the number written in {fN} and {box N C}.
struct FieldInfo {
  char letter;
  int width;
};
using FormTable = std::map<int, std::vector<FieldInfo>>;

// A stretch of text: either a run, described by count and ch, or plain characters in chars. One
// character is one column in both.
struct Piece {
  bool run = false;
  bool rule = false;  // a run of '-' or '=': a single or double line in the graphic section
  int count = 0;
  uint8_t ch = 0;
  std::string chars;
};

// Text, Field, Box and Named items take up columns. Column only moves to a place, and the code and
// underline items have no width.
enum class Kind { Text, Column, Field, Box, Named, Code, UnderlineOn, UnderlineOff };

// One element of a line. The reader fills in what the source says and Placer adds pos and width; a
// column item with a fill character is turned into a Text item there.
struct Item {
  // Text has to be the default, as appendChar, the run branch and Placer all make a text item with
  // a bare Item{}.
  Kind kind = Kind::Text;
  std::vector<Piece> pieces;
  int number = 0;          // Column: the column; Field, Box: the field
  uint8_t boxChar = 0;     // Box: the character; Column: the fill character, or 0
  bool unchecked = false;  // a field or check box the blank-page test passes over
  std::string name;        // Named: the code
  char code = 0;           // Code: the letter
  // Worked out by the placing pass.
  int pos = 0;  // the column (0-79) where it is printed
  int width = 0;
  // When false, Emitter stops trusting its column count after this item and sends a column command
  // before the next one that is placed.
  bool fixedWidth = true;
};

// A line without items is an empty line and still counts for the line ends.
struct Line {
  int source = 0;
  std::vector<Item> items;
};

// An empty overlay name means that the page has none, which also frees its texts from the laser
// margin rule.
struct Page {
  int source = 0;
  char pageChar = '1';
  std::string overlay;
  std::vector<Line> lines;
};

// An empty name also means that no 'layout' line has been read yet.
struct Layout {
  std::string name;
  int form = 0;
  int formLine = 0;
  std::vector<Page> pages;
};

int textWidth(const Item& item) {
  int n = 0;
  for (const Piece& p : item.pieces) n += p.run ? p.count : int(p.chars.size());
  return n;
}

// The column of a text's first character that is not a blank (its end when it is all blanks).
int firstInk(const Item& item) {
  // For an item at column 0 with the text "  Name" the result is 2. A run of two blanks followed
  // by "Name" gives the same, as the blanks of the run are added before the next piece is looked
  // at.
  int n = item.pos;
  for (const Piece& p : item.pieces) {
    std::string_view chars = p.run ? std::string_view(reinterpret_cast<const char*>(&p.ch), 1) : p.chars;
    int count = p.run ? p.count : int(p.chars.size());
    if (p.run && p.ch != ' ') return n;
    if (!p.run) {
      size_t k = chars.find_first_not_of(' ');
      if (k != std::string_view::npos) return n + int(k);
    }
    n += count;
  }
  return n;
}

// --- Reading the source ---------------------------------------------------------------------------------

class LayoutReader {
 public:
  LayoutReader(const SourceFile& file, Layout& out, Diagnostics& diag)
      : file_(file), out_(out), diag_(diag) {}

  // Goes on after most errors so that one pass reports as many as it can. Only lines that cannot
  // be split and a missing 'layout' line stop it at once.
  bool run() {
    std::vector<SourceLine> lines;
    if (!splitSourceLines(file_, lines, diag_)) return false;
    Page* page = nullptr;
    for (const SourceLine& sl : lines) {
      line_ = sl.line;
      // The first token is read without a test, so a SourceLine must hold at least one.
      const std::string& word = sl.tokens[0].text;
      if (!sl.tokens[0].key.empty() || sl.tokens[0].quoted) {
        error("a line begins with a directive: layout, page, line, blank or end");
        continue;
      }
      if (out_.name.empty() && word != "layout") {
        error("the source begins with 'layout NAME form=N'");
        return false;
      }
      if (word == "layout") {
        readLayout(sl);
      } else if (word == "page") {
        if (page != nullptr) error("a page begins before the one before it ended ('end')");
        // Adding a page may move the others in memory, so the pointer has to be taken again from
        // the vector here and not kept from before.
        out_.pages.emplace_back();
        page = &out_.pages.back();
        readPage(sl, *page);
      } else if (word == "line" || word == "blank") {
        if (page == nullptr) {
          error("a line stands outside a page");
          continue;
        }
        if (word == "line") {
          readLine(sl, *page);
        } else {
          readBlank(sl, *page);
        }
      } else if (word == "end") {
        if (page == nullptr) {
          error("'end' without a page");
        } else if (page->lines.empty()) {
          error("a page holds at least one line");
        }
        if (sl.tokens.size() > 1) error("'end' takes nothing after it");
        // Cleared even when 'end' was faulty, so that the next 'page' is not reported as well.
        page = nullptr;
      } else {
        error("unknown directive '" + word + "'");
      }
    }
    line_ = 0;
    if (page != nullptr) error("the last page has no 'end'");
    if (out_.pages.empty() && !out_.name.empty()) error("a layout holds at least one page");
    // The diagnostics are shared, so an error reported before this reader ran also makes it fail.
    return !diag_.hasErrors();
  }

 private:
  void error(std::string message) { diag_.error(file_.name, line_, std::move(message)); }

  void readLayout(const SourceLine& sl) {
    if (!out_.name.empty()) {
      error("'layout' is given twice");
      return;
    }
    if (sl.tokens.size() != 3 || !sl.tokens[1].key.empty() || sl.tokens[2].key != "form") {
      error("expected 'layout NAME form=N'");
      // Any name that is not empty will do: it lets the lines after a malformed 'layout' be read
      // and checked instead of stopping at the next one.
      out_.name = "?";
      return;
    }
    out_.name = sl.tokens[1].text;
    out_.formLine = sl.line;
    if (out_.name.empty() || out_.name.size() > 8)
      error("a layout name is a DOS base name of 1 to 8 characters");
    for (char c : out_.name) {
      if (!(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9')) {
        error("a layout name holds capital letters and digits");
        break;
      }
    }
    if (!parseNumber(sl.tokens[2].text, out_.form) || out_.form < 1 || out_.form > 12)
      error("form= names a form of the return, 1 to 12");
  }

  void readPage(const SourceLine& sl, Page& page) {
    page.source = sl.line;
    // After this error the page stays open with its default character '1', so its lines are still
    // checked.
    if (sl.tokens.size() < 2 || sl.tokens[1].text.size() != 1 || !sl.tokens[1].key.empty()) {
      error("expected 'page C' with the page's character");
      return;
    }
    char c = sl.tokens[1].text[0];
    if (!(c >= '1' && c <= '9') && !(c >= 'A' && c <= 'Z'))
      error("a page character is a digit or a capital letter");
    page.pageChar = c;
    for (size_t k = 2; k < sl.tokens.size(); ++k) {
      const Token& t = sl.tokens[k];
      if (t.key != "overlay") {
        error("a page takes only overlay=NAME");
        continue;
      }
      bool ok = !t.text.empty() && t.text.size() <= 8;
      for (char ch : t.text) ok = ok && ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'));
      if (!ok) error("an overlay name is a DOS base name of capital letters and digits, at most 8");
      page.overlay = t.text;
    }
  }

  void readBlank(const SourceLine& sl, Page& page) {
    // 'blank' alone means one empty line.
    int n = 1;
    if (sl.tokens.size() > 2 ||
        (sl.tokens.size() == 2 && (!parseNumber(sl.tokens[1].text, n) || n < 1 || n > 66))) {
      error("expected 'blank' or 'blank N' (1-66 empty lines)");
      return;
    }
    // All the lines of one 'blank N' carry the same source line for later messages.
    for (int k = 0; k < n; ++k) page.lines.push_back(Line{sl.line, {}});
  }

  // Quoted texts on one line are joined without a gap: "Na" "me" gives a single text item "Name".
  // A line with an error in it is dropped whole, so half-read items never reach a page.
  void readLine(const SourceLine& sl, Page& page) {
    Line line{sl.line, {}};
    if (sl.tokens.size() < 2) error("a line gives its text in double quotes");
    for (size_t k = 1; k < sl.tokens.size(); ++k) {
      const Token& t = sl.tokens[k];
      if (!t.quoted || !t.key.empty()) {
        error("a line holds only quoted texts");
        return;
      }
      std::string problem;
      if (!readText(t.text, line.items, problem)) {
        error(problem);
        return;
      }
    }
    page.lines.push_back(std::move(line));
  }

  // Continues the last text item when there is one, and opens a new piece after a run, so
  // "AB{3*-}CD" becomes one item with three pieces and a width of 7.
  static void appendChar(std::vector<Item>& items, uint8_t c) {
    if (items.empty() || items.back().kind != Kind::Text) items.push_back(Item{});
    std::vector<Piece>& pieces = items.back().pieces;
    if (pieces.empty() || pieces.back().run) pieces.emplace_back();
    pieces.back().chars += static_cast<char>(c);
  }

  // Dictionary codes and the other commands pass this test, because literal() can write them as a
  // repeat of one.
  static bool checkChar(uint8_t c, std::string& problem) {
    if (c < 0x20) {
      problem = "a control character cannot be printed as text: send printer codes with {code X}";
      return false;
    }
    if (misreadByPageTest(c)) {
      problem = "the character x" + std::string(1, "0123456789ABCDEF"[c >> 4]) + "0123456789ABCDEF"[c & 15] +
                " cannot be printed: the program's blank-page test would take it for a command";
      return false;
    }
    return true;
  }

  static bool readNumber(std::string_view text, int& n) { return parseNumber(text, n); }

  // One {...} of a text.
  static bool readBraces(std::string_view inner, std::vector<Item>& items, std::string& problem) {
    // The first word selects the kind. What no branch claims is read at the end as a character or
    // a run, and from the unsplit text, so that blanks within the braces are kept.
    auto words = splitWords(inner);
    if (words.empty()) {
      problem = "empty braces {}";
      return false;
    }
    Item item;
    const std::string_view w0 = words[0];
    // A lone '@' or 'f', or an 'f' without a digit after it, is not taken here or in the next
    // branch but goes on to the character branch.
    if (w0.size() > 1 && w0[0] == '@') {
      item.kind = Kind::Column;
      if (words.size() > 2 || !readNumber(w0.substr(1), item.number)) {
        problem = "expected {@N}, the column N, or {@N C}, filled with C up to column N";
        return false;
      }
      // Without a second word boxChar stays 0, which means no fill. A real fill character cannot
      // be 0, as checkChar refuses control characters.
      if (words.size() == 2) {
        if (!decodeCharSpec(words[1], true, item.boxChar, problem) || !checkChar(item.boxChar, problem))
          return false;
      }
    } else if (w0.size() > 1 && w0[0] == 'f' && w0[1] >= '0' && w0[1] <= '9') {
      item.kind = Kind::Field;
      item.unchecked = words.size() == 2 && words[1] == "unchecked";
      if (!readNumber(w0.substr(1), item.number) || words.size() > 2 ||
          (words.size() == 2 && !item.unchecked)) {
        problem = "expected {fN} or {fN unchecked}, the field N of the form";
        return false;
      }
    } else if (w0 == "box") {
      item.kind = Kind::Box;
      item.unchecked = words.size() == 4 && words[3] == "unchecked";
      uint8_t c = 0;
      std::string charProblem;
      if ((words.size() != 3 && !item.unchecked) || !readNumber(words[1], item.number) ||
          !decodeCharSpec(words[2], true, c, charProblem) || c < 0x21 || c > 0x7E) {
        problem = "expected {box N C} or {box N C unchecked}: an X when field N begins with the character C";
        return false;
      }
      // Emitter puts this character into the command as a bare byte, with no repeat around it. The
      // limits 0x21 to 0x7E keep it clear of dictionary codes and commands.
      item.boxChar = c;
    } else if (w0 == "name") {
      item.kind = Kind::Named;
      if (words.size() != 2) {
        problem = "expected {name CODE}";
        return false;
      }
      item.name = std::string(words[1]);
      // Because unknown codes end here, Placer can use the result of the same lookup without
      // testing for null.
      if (print::findNamedFieldCode(item.name) == nullptr) {
        problem = "unknown field code '" + item.name + "' (the program would print 8 blanks)";
        return false;
      }
    } else if (w0 == "code") {
      item.kind = Kind::Code;
      if (words.size() != 2 || words[1].size() != 1 || codeCommand(words[1][0]) == 0) {
        problem = "expected {code X} with X one of A B E F G I J L M";
        return false;
      }
      item.code = words[1][0];
    } else if (w0 == "ul" || w0 == "/ul") {
      if (words.size() != 1) {
        problem = "{ul} and {/ul} take nothing more";
        return false;
      }
      item.kind = w0 == "ul" ? Kind::UnderlineOn : Kind::UnderlineOff;
    } else {
      // A character by name or code, or a run.
      size_t star = inner.find('*');
      // {5*-} has its star at index 1 and gives a count of 5 and the character '-'. A star in
      // first place has no count before it, so that text is left to the character decoder below.
      int count = 0;
      if (star != std::string_view::npos && star > 0 && parseNumber(inner.substr(0, star), count)) {
        uint8_t c = 0;
        if (count < 1 || !decodeCharSpec(inner.substr(star + 1), true, c, problem)) {
          // With a count below 1 the decoder is not called and leaves no message, so one is
          // supplied here.
          if (problem.empty()) problem = "a run repeats its character at least once";
          return false;
        }
        if (!checkChar(c, problem)) return false;
        if (items.empty() || items.back().kind != Kind::Text) items.push_back(Item{});
        Piece p;
        p.run = true;
        p.count = count;
        p.ch = c;
        // Only a run becomes a drawn line in section 4; hyphens and equals signs typed one by one
        // stay characters.
        p.rule = c == '-' || c == '=';
        items.back().pieces.push_back(p);
        // The piece already belongs to a text item, so the push at the end, meant for items of
        // their own, must be skipped.
        return true;
      }
      uint8_t c = 0;
      if (!decodeCharSpec(inner, false, c, problem) || !checkChar(c, problem)) return false;
      appendChar(items, c);
      return true;
    }
    items.push_back(std::move(item));
    return true;
  }

  // The words are views into s and last only as long as the text behind it; what is kept in an
  // item is copied.
  static std::vector<std::string_view> splitWords(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
      while (i < s.size() && s[i] == ' ') ++i;
      size_t start = i;
      while (i < s.size() && s[i] != ' ') ++i;
      if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
  }

  // Stops at the first problem and may leave items half filled, so the caller must discard them on
  // false.
  static bool readText(std::string_view raw, std::vector<Item>& items, std::string& problem) {
    size_t i = 0;
    while (i < raw.size()) {
      char c = raw[i];
      if (c == '\\') {
        if (i + 1 >= raw.size() ||
            (raw[i + 1] != '\\' && raw[i + 1] != '"' && raw[i + 1] != '{' && raw[i + 1] != '}')) {
          problem = "unknown escape (write \\\\, \\\", \\{ or \\})";
          return false;
        }
        appendChar(items, static_cast<uint8_t>(raw[i + 1]));
        i += 2;
      } else if (c == '{') {
        // The first '}' closes the braces, since escapes are not known inside them; the character
        // '}' itself therefore cannot stand there.
        size_t close = raw.find('}', i + 1);
        if (close == std::string_view::npos) {
          problem = "unclosed '{'";
          return false;
        }
        if (!readBraces(raw.substr(i + 1, close - i - 1), items, problem)) return false;
        i = close + 1;
      } else {
        auto u = static_cast<uint8_t>(c);
        if (u < 0x20 || u > 0x7E) {
          problem = "write characters outside printable ASCII by name or code, e.g. {h1} or {x82}";
          return false;
        }
        appendChar(items, u);
        ++i;
      }
    }
    return true;
  }

  const SourceFile& file_;
  Layout& out_;
  Diagnostics& diag_;
  int line_ = 0;
};

// --- The forms' fields -------------------------------------------------------------------------------------

bool readForms(const std::vector<SourceFile>& forms, FormTable& table, Diagnostics& diag) {
  // Numbers the fields through all the screens of a form in source order, and other entries are
  // not counted. With 10 fields on the first screen, the first field of the second is field 10.
  for (const SourceFile& f : forms) {
    BlockSource block;
    if (!readBlockSource(f, SourceKind::Form, block, diag)) return false;
    std::vector<FieldInfo>& fields = table[block.form];
    for (const SourceScreen& screen : block.screens) {
      for (const SourceEntry& e : screen.entries) {
        if (const auto* field = std::get_if<SourceField>(&e)) fields.push_back({field->letter, field->width});
      }
    }
  }
  return true;
}

// The width of a field as printed, and whether it always takes that width.
void printWidth(const FieldInfo& f, int& width, bool& fixed) {
  // For 'Y' the width is that of the longest answer, so the check against column 80 leaves room
  // for YES even though NO takes only two columns.
  fixed = true;
  switch (f.letter) {
    case 'B':
      width = 1;
      break;
    case 'Y':
      width = 3;  // YES, NO or two blanks
      fixed = false;
      break;
    case '$':
    case 'Z':
    case 'X':
      // These letters print one column more than the field's own width: a width of 8 counts as 9.
      width = f.width + 1;
      break;
    default:
      width = f.width;
      break;
  }
}

// --- Placing: the column of every item, checked against the forms and the line --------------------------

class Placer {
 public:
  Placer(const SourceFile& file, Layout& layout, const FormTable& forms, Diagnostics& diag)
      : file_(file), layout_(layout), forms_(forms), diag_(diag) {}

  void run() {
    // Shared by all the pages: a named field that belongs to another form changes it for every
    // later {fN} and {box}, on following lines and pages too, until another name changes it again.
    int form = layout_.form;
    if (!forms_.count(form)) warnUnchecked(form);
    for (Page& page : layout_.pages) {
      // This page is printed without the laser shift, so it is free of the margin rule.
      // compileOverlay has the same condition and the two must agree.
      bool voucherPage = layout_.form == 3 && page.pageChar == '3';
      for (Line& line : page.lines) {
        place(line, form);
        if (page.overlay.empty() || voucherPage) continue;
        for (const Item& item : line.items) {
          // Tests for ink in the first two columns. "  A" at the line's start has its ink at 2 and
          // passes, while "A" at column 1 (0-based) would land at -1 after the shift. One message
          // for a line is enough.
          if (item.kind == Kind::Text && firstInk(item) < kLaserShift) {
            diag_.error(file_.name, line.source,
                        "a page with an overlay prints its texts from column 3 on: laser mode prints two "
                        "columns to the left");
            break;
          }
        }
      }
    }
  }

 private:
  void warnUnchecked(int form) {
    // insert() reports true only the first time, so a form is warned about once however many
    // fields use it.
    if (warned_.insert(form).second)
      diag_.warning(
          file_.name, layout_.formLine,
          "form " + std::to_string(form) + " has no source among the inputs: its fields are not checked");
  }

  // Walks the line from left to right with pos as the next free column. form is a reference so
  // that a change made by a named field outlives the line.
  void place(Line& line, int& form) {
    int pos = 0;
    bool placeNext = false;  // the last value's width is not known
    for (Item& item : line.items) {
      auto error = [&](const std::string& m) { diag_.error(file_.name, line.source, m); };
      if (item.kind == Kind::Column) {
        if (item.number < 1 || item.number > kLineWidth) {
          error("a column is 1 to 80");
        } else if (item.number - 1 < pos && !placeNext) {
          error("{@" + std::to_string(item.number) +
                "} goes back over what the line already holds (it is at column " + std::to_string(pos + 1) +
                ")");
        }
        // The source counts columns from 1: {@10} gives 9.
        const int target = item.number - 1;
        // With 20 columns used, {@31 .} has target 30 and becomes a run of ten dots in columns 21
        // to 30; what follows starts in column 31.
        if (item.boxChar != 0 && target > pos) {
          // The gap filled with the character: a run of text.
          const uint8_t c = item.boxChar;
          // The reset turns the item into text and clears boxChar, which is why the character was
          // copied first.
          item = Item{};
          item.pieces.push_back(Piece{true, c == '-' || c == '=', target - pos, c, {}});
          item.pos = pos;
          item.width = target - pos;
        }
        pos = target;
        placeNext = false;
        continue;
      }
      // Handled before the test of placeNext, so that an underline may be closed right after a
      // field whose width is unknown.
      if (item.kind == Kind::Code || item.kind == Kind::UnderlineOn || item.kind == Kind::UnderlineOff) {
        item.pos = pos;
        continue;
      }
      if (placeNext) {
        error("the width of the field before is not known: place what follows it with {@N}");
        // Cleared so that one missing {@N} gives one message and not one for each item after it.
        placeNext = false;
      }
      item.pos = pos;
      switch (item.kind) {
        case Kind::Text:
          item.width = textWidth(item);
          break;
        case Kind::Field:
        case Kind::Box: {
          auto f = forms_.find(form);
          if (f == forms_.end()) {
            warnUnchecked(form);
            // A box is one column wide whatever the form. A field's width is unknown, so it counts
            // as 0 and the next printed item has to be placed with {@N}.
            item.width = item.kind == Kind::Box ? 1 : 0;
            item.fixedWidth = false;
            placeNext = item.kind == Kind::Field;
            break;
          }
          if (item.number >= int(f->second.size())) {
            error("form " + std::to_string(form) + " has no field " + std::to_string(item.number) +
                  " (its fields are 0 to " + std::to_string(int(f->second.size()) - 1) + ")");
            break;
          }
          if (item.kind == Kind::Box) {
            item.width = 1;
            // Makes Emitter send a column command for what follows instead of relying on the box
            // having been printed.
            item.fixedWidth = false;
          } else {
            printWidth(f->second[size_t(item.number)], item.width, item.fixedWidth);
            // A blank form prints no values: what follows a field is placed, not left to its width.
            item.fixedWidth = false;
          }
          break;
        }
        case Kind::Named: {
          const print::NamedFieldCode* code = print::findNamedFieldCode(item.name);
          item.width = code->width;
          item.fixedWidth = false;
          if (code->form != 0) {
            // The change takes effect with the next item; the named field's own width comes from
            // its code.
            form = code->form;
            if (!forms_.count(form)) warnUnchecked(form);
          }
          break;
        }
        default:
          break;
      }
      pos += item.width;
      // A pos of 80 is allowed: it means that the last column is filled.
      if (pos > kLineWidth) error("the line runs past column 80 (to column " + std::to_string(pos) + ")");
    }
  }

  const SourceFile& file_;
  Layout& layout_;
  const FormTable& forms_;
  Diagnostics& diag_;
  std::set<int> warned_;
};

// --- Writing the sections ---------------------------------------------------------------------------------

struct Op {
  // The offset of the command's first byte in the output. Checker expects each command to end
  // where the next one starts.
  size_t start;
  int source;  // the source line it comes from
};

// Writes the placed layout into out and records where each command, page and section marker lies,
// which is what Checker compares its own reading with.
class Emitter {
 public:
  Emitter(const Layout& layout, std::vector<uint8_t>& out) : layout_(layout), out_(out) {}

  void section(char s) {
    section_ = s;
    ops_[s].clear();
    line_ = layout_.formLine;
    op({'/', '/', static_cast<uint8_t>(s)});
    // The marker has just been added, so it began three bytes before the end.
    markers_.push_back(out_.size() - 3);
    // The graphic section talks to the printer directly: it first brings the printer to its defaults
    // (reset, emphasis, underlining and condensed print off, the page length), so that one left in
    // another mode, or with another character table, prints the form as it is meant.  It does so
    // before the first page starts, where the user's initialisation string follows it.  The buffered
    // sections could send the codes only after the page's start (with the page's first line), over the
    // initialisation string, and in laser mode after the overlay, which a reset would eject.
    if (s == '4') op({kPrinterDefaults});
    for (const Page& page : layout_.pages) {
      line_ = page.source;
      // Page starts and ends are kept as indexes into the section's commands, not as byte offsets.
      pageStarts_[s].push_back(ops_[s].size());
      op({kPageStart, static_cast<uint8_t>(page.pageChar)});
      // Only the values section calls for an overlay. The '*' ends the name, and readPage has made
      // sure that the name holds only capitals and digits.
      if (s == '2' && !page.overlay.empty()) {
        std::vector<uint8_t> b{kOverlay};
        b.insert(b.end(), page.overlay.begin(), page.overlay.end());
        b.push_back('*');
        op(b);
      }
      // A page starts at a known column 0, so an item in column 1 of the first line needs no
      // column command.
      column_ = 0;
      known_ = true;
      for (size_t li = 0; li < page.lines.size(); ++li) {
        const Line& line = page.lines[li];
        line_ = line.source;
        for (const Item& item : line.items) emitItem(item);
        // Line ends stand between lines: a page of three lines gets two, and the page end follows
        // the last line directly.
        if (li + 1 < page.lines.size()) {
          op({kLineEnd});
          // From the second line on the column counts as unknown, so the first item placed on such
          // a line gets a column command, even at the left margin.
          known_ = false;
        }
      }
      // The graphic section's last line has no line end: the head goes back to the margin before the
      // form feed, as a printer that keeps its column over a form feed (the HP printers) would
      // otherwise begin the next page there and lose what its first line prints at the left.
      if (s == '4') op({kCarriageReturn});
      pageEnds_[s].push_back(ops_[s].size());
      op({kPageEnd});
    }
  }

  // at() throws for a section that was not written, so section() must have run for s before this
  // and the page lists below are asked for.
  const std::vector<Op>& ops(char s) const { return ops_.at(s); }
  const std::vector<size_t>& markers() const { return markers_; }
  const std::vector<size_t>& pageStarts(char s) const { return pageStarts_.at(s); }
  const std::vector<size_t>& pageEnds(char s) const { return pageEnds_.at(s); }

 private:
  void op(std::initializer_list<uint8_t> bytes) { op(std::vector<uint8_t>(bytes)); }
  // The only place where bytes are added. The recorded commands therefore cover the output without
  // gaps, and Checker relies on that.
  void op(const std::vector<uint8_t>& bytes) {
    ops_[section_].push_back({out_.size(), line_});
    out_.insert(out_.end(), bytes.begin(), bytes.end());
  }
  int lastByte() const { return out_.empty() ? -1 : out_.back(); }

  void place(int pos) {
    if (known_ && column_ == pos) return;
    // The command counts columns from 1, so pos 9 is sent as 10.
    op({kColumn, static_cast<uint8_t>(pos + 1)});
    column_ = pos;
    known_ = true;
  }

  void literal(uint8_t c) {
    // Two slashes would read as a section marker. "//" is written as '/' followed by a repeat of
    // one '/', whose count byte is 0.
    if (needsRepeat(c) || (c == '/' && lastByte() == '/')) {
      op({kRepeat, c, 0});
    } else {
      op({c});
    }
  }

  // The count byte holds the count less one. A run of 48 would give 47, the code of '/', so it is
  // written as a repeat of 47 and one single character.
  void repeat(uint8_t c, int count) {
    while (count > 0) {
      int take = count < kLongestRepeat ? count : kLongestRepeat;
      if (take == '/' + 1) --take;  // a count byte of '/' could pair with a '/' after it
      // A repeat takes three bytes, so up to three ordinary characters are written plainly. For a
      // character that needs a repeat anyway, one for the whole run is shorter than one for each
      // character.
      if (take < 4 && !needsRepeat(c)) {
        for (int k = 0; k < take; ++k) literal(c);
      } else {
        op({kRepeat, c, static_cast<uint8_t>(take - 1)});
      }
      count -= take;
    }
  }

  // Plain characters: runs of four or more become repeats, the rest goes through the dictionary.
  void chars(std::string_view text) {
    size_t i = 0;
    // Collects the text between runs so that the dictionary sees whole words. It must be flushed
    // before anything else is written, or the order of the text would change.
    std::string plain;
    auto flush = [&] {
      std::string coded = applyDictionary(plain);
      // Bytes of 0x7F to 0xAF can be taken for dictionary codes here, because characters of the
      // text with those values are kept out of plain below.
      for (size_t k = 0; k < coded.size(); ++k) {
        auto b = static_cast<uint8_t>(coded[k]);
        if (b >= 0x7F && b <= 0xAE) {
          op({b});
        } else if (b == 0xAF && k + 1 < coded.size()) {
          // Both bytes form one command, matching the length of 2 that itemLength gives for 0xAF.
          op({b, static_cast<uint8_t>(coded[k + 1])});
          ++k;
        } else {
          literal(b);
        }
      }
      plain.clear();
    };
    while (i < text.size()) {
      size_t j = i + 1;
      while (j < text.size() && text[j] == text[i]) ++j;
      auto c = static_cast<uint8_t>(text[i]);
      // In "A    B" the A is flushed, the four blanks become one repeat with the count byte 3, and
      // the B starts a new stretch.
      if (j - i >= 4) {
        flush();
        repeat(c, int(j - i));
      } else if (needsRepeat(c) || c == '/') {
        flush();
        // Going through literal() one by one lets each slash be tested against the byte written
        // just before it.
        for (size_t k = i; k < j; ++k) literal(c);
      } else {
        plain.append(text.substr(i, j - i));
      }
      i = j;
    }
    flush();
  }

  void emitText(const Item& item) {
    for (const Piece& p : item.pieces) {
      if (p.run) {
        uint8_t c = p.ch;
        // The run keeps its length, so the columns worked out by Placer hold for the drawn line
        // too.
        if (p.rule && section_ == '4') c = c == '-' ? 0xC4 : 0xCD;
        repeat(c, p.count);
      } else {
        chars(p.chars);
      }
    }
  }

  void emitItem(const Item& item) {
    const bool values = section_ == '2';
    switch (item.kind) {
      case Kind::Column:
        // Nothing is written for a move itself: the position is already in the items after it, and
        // place() sends the command when one of them needs it.
        return;
      case Kind::Text:
        // Section 2 leaves out the texts, which is what lets a page with an overlay take them from
        // there.
        if (values) return;
        place(item.pos);
        emitText(item);
        column_ += item.width;
        return;
      case Kind::Code:
      case Kind::UnderlineOn:
      case Kind::UnderlineOff:
        // A code takes no place on paper, but it acts where it stands in the line: it is put at its
        // column, so that an underline starts under what it is meant for.  Underlining ends where the
        // value before it ended: moving on to the column first would, in graphic mode, send the
        // head back to the line's start and underline the blanks that bring it there.
        if (values) return;
        if (item.kind != Kind::UnderlineOff) place(item.pos);
        if (item.kind == Kind::Code) {
          op({codeCommand(item.code)});
        } else {
          op({item.kind == Kind::UnderlineOn ? kUnderlineOn : kUnderlineOff});
        }
        return;
      case Kind::Field:
        place(item.pos);
        // The unchecked variants print the same field under a command that the blank-page test
        // does not look at.
        op({item.unchecked ? kFieldUnchecked : kField, static_cast<uint8_t>(item.number)});
        break;
      case Kind::Box:
        place(item.pos);
        op({item.unchecked ? kCheckBoxUnchecked : kCheckBox, static_cast<uint8_t>(item.number), ' ',
            item.boxChar});
        break;
      case Kind::Named: {
        place(item.pos);
        std::vector<uint8_t> b{kNamedField};
        b.insert(b.end(), item.name.begin(), item.name.end());
        b.push_back('*');
        op(b);
        break;
      }
    }
    // Reached only by fields, boxes and names. Placer marks their widths as not fixed, so the item
    // after them is placed by command.
    column_ += item.width;
    if (!item.fixedWidth) known_ = false;
  }

  const Layout& layout_;
  std::vector<uint8_t>& out_;
  char section_ = '1';
  int line_ = 0;
  int column_ = 0;
  bool known_ = true;
  std::map<char, std::vector<Op>> ops_;
  std::map<char, std::vector<size_t>> pageStarts_, pageEnds_;
  std::vector<size_t> markers_;
};

// --- Reading the result back as the program does --------------------------------------------------------

// The length of the item of a selected section that starts at k, as the layout interpreter reads it.
size_t itemLength(const std::vector<uint8_t>& b, size_t k) {
  // Gives the length from k up to and including the '*': a command byte, two letters and the '*'
  // make 4. Without a '*' the item runs to the end of the bytes.
  auto nameEnd = [&](size_t from) {
    while (from < b.size() && b[from] != '*') ++from;
    return from < b.size() ? from + 1 - k : b.size() - k;
  };
  uint8_t c = b[k];
  if (c == '/') return k + 1 < b.size() && b[k + 1] == '/' ? 3 : 1;
  if (c == 0xAF) return 2;
  // Covers ordinary characters and one-byte dictionary codes. The tests for '/' and 0xAF have to
  // come first, as this one would count them as a single byte.
  if (c < kCarriageReturn) return 1;
  // The default counts a command as one byte, so a new command with arguments needs its own case
  // here to pass Checker.
  switch (c) {
    case kColumn:
    case kField:
    case kPageStart:
    case kFieldAlt:
    case kQuietField:
    case kFieldUnchecked:
      return 2;
    case kRepeat:
      return 3;
    case kCheckBox:
    case kQuietCheckBox:
    case kCheckBoxUnchecked:
      return 4;
    case kNamedField:
    case kOverlay:
    case kQuietName:
    case kNamedFieldAlt:
      return nameEnd(k + 1);
    default:
      return 1;
  }
}

// Reads the finished bytes in three ways, for a skipped section, a selected section and the
// blank-page test, and reports an error wherever the reading differs from what Emitter recorded.
class Checker {
 public:
  Checker(const SourceFile& file, const std::vector<uint8_t>& bytes, const Emitter& e, Diagnostics& diag)
      : file_(file), b_(bytes), e_(e), diag_(diag) {}

  void run() {
    droppedSections();
    for (char s : kSections) {
      selectedSection(s);
      blankPageTests(s);
    }
  }

 private:
  void misread(int line, std::string what) {
    diag_.error(file_.name, line, "the program would misread the layout here: " + what);
  }

  // Where another section is selected, bytes are dropped one by one and only section markers count.
  void droppedSections() {
    std::vector<size_t> found;
    for (size_t k = 0; k < b_.size();) {
      // A '/' takes the byte after it along even when that is not a second '/'. Stepping by two
      // reproduces this, so a slash directly before a marker would shift the pairing and show up
      // in the comparison.
      if (b_[k] == '/' && k + 1 < b_.size()) {
        if (b_[k + 1] == '/') {
          found.push_back(k);
          k += 3;
        } else {
          k += 2;
        }
      } else {
        ++k;
      }
    }
    if (found != e_.markers()) misread(0, "a '/' pairs with another into a section marker");
  }

  void selectedSection(char s) {
    const std::vector<Op>& ops = e_.ops(s);
    size_t end = ops.empty() ? 0 : ops.front().start;
    for (size_t n = 0; n < ops.size(); ++n) {
      // The last command of a section ends at the next section's marker, or at the end of the
      // bytes for the last section.
      size_t expectedEnd = n + 1 < ops.size() ? ops[n + 1].start : nextMarkerAfter(ops[n].start);
      size_t length = itemLength(b_, ops[n].start);
      end = ops[n].start + length;
      // One report for a section is enough: once a length is wrong, the reading after it is out of
      // step.
      if (end != expectedEnd) {
        misread(ops[n].source, std::string("section ") + s + " reads a command's bytes differently");
        return;
      }
    }
  }

  size_t nextMarkerAfter(size_t pos) const {
    for (size_t m : e_.markers()) {
      if (m > pos) return m;
    }
    return b_.size();
  }

  // The program's blank-page test reads a page from its start to its end command, testing the fields
  // of the field and check-box commands.
  void blankPageTests(char s) {
    const std::vector<Op>& ops = e_.ops(s);
    const std::vector<size_t>& starts = e_.pageStarts(s);
    const std::vector<size_t>& ends = e_.pageEnds(s);
    for (size_t p = 0; p < starts.size(); ++p) {
      // Built from the recorded command starts, so it lists just the fields that are meant to be
      // tested, in their order.
      std::vector<std::string> expected;
      for (size_t n = starts[p] + 1; n < ends[p]; ++n) {
        size_t at = ops[n].start;
        uint8_t c = b_[at];
        if (c == kField || c == kFieldAlt || c == kCheckBox)
          expected.push_back("f" + std::to_string(b_[at + 1]));
        if (c == kNamedField || c == kNamedFieldAlt)
          expected.push_back(
              std::string(b_.begin() + long(at) + 1, b_.begin() + long(at + itemLength(b_, at)) - 1));
      }
      std::vector<std::string> tested;
      // Skips the page start command and the page's character.
      size_t k = ops[starts[p]].start + 2;
      bool stoppedAtEnd = false;
      while (k < b_.size()) {
        // This walk knows nothing of the arguments of other commands. The number after an
        // unchecked field, or a column or count byte, is read like any other byte, and one with
        // the value of a command changes the list or the end found.
        uint8_t c = b_[k++];
        if (c == kPageEnd) {
          // k has already moved on, hence k - 1. A page-end byte found anywhere but at the
          // recorded command means that the walk stopped too early.
          stoppedAtEnd = k - 1 == ops[ends[p]].start;
          break;
        }
        // Coming to a marker first leaves stoppedAtEnd false, which is reported below.
        if (c == '/' && k < b_.size() && b_[k] == '/') break;
        if ((c == kField || c == kFieldAlt || c == kCheckBox) && k < b_.size())
          tested.push_back("f" + std::to_string(b_[k++]));
        if (c == kNamedField || c == kNamedFieldAlt) {
          std::string name;
          while (k < b_.size() && b_[k] != '*') name += static_cast<char>(b_[k++]);
          ++k;
          tested.push_back(name);
        }
      }
      if (!stoppedAtEnd || tested != expected)
        misread(ops[starts[p]].source,
                std::string("the blank-page test of section ") + s + " reads this page wrongly");
    }
  }

  const SourceFile& file_;
  const std::vector<uint8_t>& b_;
  const Emitter& e_;
  Diagnostics& diag_;
};

// The forms are read first because Placer needs their fields, and Placer runs only on a source
// that was read without errors.
bool readLayout(const SourceFile& file, const std::vector<SourceFile>& forms, Layout& layout,
                Diagnostics& diag) {
  FormTable table;
  if (!readForms(forms, table, diag)) return false;
  if (!LayoutReader(file, layout, diag).run()) return false;
  Placer(file, layout, table, diag).run();
  return !diag.hasErrors();
}

}  // namespace

bool compileLayout(const SourceFile& file, const std::vector<SourceFile>& forms,
                   const std::string& expectedName, std::vector<uint8_t>& bytes, Diagnostics& diag) {
  Layout layout;
  if (!readLayout(file, forms, layout, diag)) return false;
  // Compilation goes on after this error so that Checker's messages appear in the same run; the
  // result is still refused below.
  if (!expectedName.empty() && layout.name != expectedName)
    diag.error(file.name, layout.formLine,
               "the layout is named " + layout.name + " but is compiled into " + expectedName + ".P93");
  std::vector<uint8_t> out;
  Emitter emitter(layout, out);
  // All the sections must be written before Checker runs, as it compares the markers of the whole
  // output.
  for (char s : kSections) emitter.section(s);
  Checker(file, out, emitter, diag).run();
  if (diag.hasErrors()) return false;
  bytes = std::move(out);
  return true;
}

// Builds the overlay from the texts of one page. The layout's section 2 names the overlay and
// prints the values over it.
bool compileOverlay(const SourceFile& file, const std::vector<SourceFile>& forms,
                    const std::string& overlayName, std::vector<uint8_t>& bytes, Diagnostics& diag) {
  Layout layout;
  if (!readLayout(file, forms, layout, diag)) return false;
  const Page* page = nullptr;
  for (const Page& p : layout.pages) {
    // When several pages name the overlay, the last of them is used.
    if (p.overlay == overlayName) page = &p;
  }
  if (page == nullptr) {
    diag.error(file.name, 0, "no page names the overlay " + overlayName);
    return false;
  }
  // Must match the exception Placer makes for the same page. With the shift, a text at {@10} moves
  // from index 9 to 7 and so prints in column 8.
  const int shift = layout.form == 3 && page->pageChar == '3' ? 0 : kLaserShift;
  std::string out = "\x1b&f0S";  // keep the cursor where the page starts
  for (size_t li = 0; li < page->lines.size(); ++li) {
    // Texts are written into a row of blanks, so the places of fields and boxes stay empty for the
    // values.
    std::string row(size_t(kLineWidth), ' ');
    for (const Item& item : page->lines[li].items) {
      // Leaves out printer codes and underlines as well as the values.
      if (item.kind != Kind::Text) continue;
      int at = item.pos - shift;
      for (const Piece& p : item.pieces) {
        // Runs keep their own character here: a run of '-' is not turned into a drawn line as it
        // is in section 4.
        std::string text = p.run ? std::string(size_t(p.count), static_cast<char>(p.ch)) : p.chars;
        for (char c : text) {
          // On a shifted page only blanks can fall off the left edge, since Placer refuses ink in
          // the first two columns.
          if (at >= 0 && at < int(row.size())) row[size_t(at)] = c;
          ++at;
        }
      }
    }
    while (!row.empty() && row.back() == ' ') row.pop_back();
    // Blanks at the end have been cut off, so an empty line adds nothing but its line end.
    out += row;
    if (li + 1 < page->lines.size()) out += "\r\n";
  }
  out += "\x1b&f1S";  // back to the page's start for the values
  bytes.assign(out.begin(), out.end());
  return true;
}

}  // namespace nj93::datac
