/*
 * Turns the text of a screen-file or form source into a BlockSource: screens holding texts and
 * fields in source order. splitSourceLines first yields non-empty lines of tokens; BlockReader
 * then matches 'repeat' lines with their 'end' and walks the lines, expanding repeats by recursion
 * so that the result holds the copies themselves. Quoted strings stay raw until a text or a frame
 * title is read, because {n} depends on the repetition being expanded. Most errors do not end the
 * reading, so one run can report several; after a false result the output may be partly filled.
 */
#include "njdc/source.h"

#include <cctype>

#include "forms/block_codec.h"
#include "forms/definitions.h"
#include "njdc/cp437.h"

namespace nj93::datac {

namespace {

// Counting '\r' as blank lets sources with CRLF line ends tokenize like those with LF. '\n' is not
// needed here, since the lines are already split at it.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Gives -1 for anything that is not a hex digit, which decodeCharSpec tests before it computes
// with the result.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Extends the last piece when it already holds characters, so that neighbouring characters,
// escapes and named characters end up in one Chars piece. A run or a frame in between starts a new
// piece. Empty input adds no piece at all.
void appendChars(std::vector<TextPiece>& pieces, std::string_view chars) {
  if (chars.empty()) return;
  if (pieces.empty() || pieces.back().kind != TextPiece::Kind::Chars) {
    TextPiece p;
    p.kind = TextPiece::Kind::Chars;
    pieces.push_back(std::move(p));
  }
  pieces.back().chars.append(chars);
}

}  // namespace

// Tries the single character first, then the code, then the name, so with allowSingle a lone 'x'
// or 'n' means itself. In a code the 'x' is lower case and exactly two hex digits follow in either
// case: xFB gives 15 * 16 + 11 = 251. The error text is set only on failure.
bool decodeCharSpec(std::string_view spec, bool allowSingle, uint8_t& out, std::string& error) {
  if (allowSingle && spec.size() == 1) {
    out = static_cast<uint8_t>(spec[0]);
    return true;
  }
  if (spec.size() == 3 && spec[0] == 'x' && hexDigit(spec[1]) >= 0 && hexDigit(spec[2]) >= 0) {
    out = static_cast<uint8_t>(hexDigit(spec[1]) * 16 + hexDigit(spec[2]));
    return true;
  }
  int code = cp437Code(spec);
  if (code < 0) {
    error = "unknown character name {" + std::string(spec) + "}";
    return false;
  }
  out = static_cast<uint8_t>(code);
  return true;
}

// At most six digits are taken, so the value stays at or below 999999 and cannot overflow an int.
// Signs and blanks are refused. After a failure value may already be changed: "12a" leaves 12 in
// it, while an empty or too long text leaves it untouched.
bool parseNumber(std::string_view text, int& value) {
  if (text.empty() || text.size() > 6) return false;
  value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// Each byte of a Chars piece counts as one column, so "{3*x2A}AB" measures 3 + 2 = 5. Padding,
// centring and the column 80 check in BlockReader all rest on this length.
int paintedLength(const std::vector<TextPiece>& pieces) {
  int n = 0;
  for (const TextPiece& p : pieces) {
    if (p.kind == TextPiece::Kind::Chars) n += static_cast<int>(p.chars.size());
    if (p.kind == TextPiece::Kind::Run) n += p.count;
  }
  return n;
}

// Each stored line has at least one token, which lets BlockReader look at tokens[0] without a
// test. A faulty line is reported and left out, but the lines after it are still split, so their
// errors show up in the same run.
bool splitSourceLines(const SourceFile& file, std::vector<SourceLine>& out, Diagnostics& diag) {
  out.clear();
  const std::string& s = file.text;
  size_t i = 0;
  int lineNo = 0;
  bool ok = true;
  while (i < s.size()) {
    ++lineNo;
    size_t end = s.find('\n', i);
    // The last line may lack its newline; i then moves one past the end of the text and the loop
    // stops.
    if (end == std::string::npos) end = s.size();
    std::string_view line(s.data() + i, end - i);
    i = end + 1;
    SourceLine sl;
    sl.line = lineNo;
    size_t k = 0;
    bool lineOk = true;
    while (k < line.size()) {
      while (k < line.size() && isBlank(line[k])) ++k;
      // This is tested only where a token would start, so a '#' inside a word or a quoted string
      // is ordinary text.
      if (k >= line.size() || line[k] == '#') break;
      Token t;
      // A word, possibly key=, possibly followed by a quoted value.
      size_t start = k;
      if (line[k] != '"') {
        while (k < line.size() && !isBlank(line[k]) && line[k] != '"') ++k;
        std::string_view word = line.substr(start, k - start);
        size_t eq = word.find('=');
        // An '=' at the start of a word makes no key: "=x" stays a plain token. Only the first '='
        // splits, so "edit==A" has the key "edit" and the text "=A".
        if (eq != std::string_view::npos && eq > 0) {
          t.key = std::string(word.substr(0, eq));
          t.text = std::string(word.substr(eq + 1));
        } else {
          t.text = std::string(word);
        }
        if (k >= line.size() || line[k] != '"') {
          sl.tokens.push_back(std::move(t));
          continue;
        }
        // A quote may follow a word only directly after "key=". Both ab"c" and key=ab"c" are
        // refused, since the word and the string would compete for the same token text.
        if (t.key.empty() || !t.text.empty()) {
          diag.error(file.name, lineNo, "a quoted string must stand apart or follow key=");
          lineOk = false;
          break;
        }
      }
      // A quoted string from line[k] == '"'; its raw content keeps the escapes.
      ++k;
      std::string raw;
      bool closed = false;
      while (k < line.size()) {
        char c = line[k];
        // The backslash and the character after it are copied as a pair, so that \" does not close
        // the string. decodeTextLiteral resolves the escape later; decoding it here would make \{
        // look like the start of a brace group.
        if (c == '\\' && k + 1 < line.size()) {
          raw.push_back(c);
          raw.push_back(line[k + 1]);
          k += 2;
          continue;
        }
        if (c == '"') {
          closed = true;
          ++k;
          break;
        }
        raw.push_back(c);
        ++k;
      }
      if (!closed) {
        diag.error(file.name, lineNo, "unclosed quoted string");
        lineOk = false;
        break;
      }
      t.text = std::move(raw);
      t.quoted = true;
      sl.tokens.push_back(std::move(t));
    }
    if (!lineOk) {
      ok = false;
      continue;
    }
    if (!sl.tokens.empty()) out.push_back(std::move(sl));
  }
  return ok;
}

// Appends to pieces without clearing them, so several quoted strings of one line join into one
// text, and a frame title follows its Frame piece. On failure the pieces decoded so far remain,
// and the callers in BlockReader then drop the whole entry.
bool decodeTextLiteral(std::string_view raw, int repetition, std::vector<TextPiece>& pieces,
                       std::string& error) {
  size_t i = 0;
  while (i < raw.size()) {
    char c = raw[i];
    if (c == '\\') {
      if (i + 1 >= raw.size()) {
        error = "a backslash ends the string";
        return false;
      }
      char e = raw[i + 1];
      if (e != '\\' && e != '"' && e != '{' && e != '}') {
        error = std::string("unknown escape \\") + e + " (write \\\\, \\\", \\{ or \\})";
        return false;
      }
      appendChars(pieces, std::string_view(&raw[i + 1], 1));
      i += 2;
      continue;
    }
    if (c == '{') {
      size_t close = raw.find('}', i + 1);
      // A run of a single character may repeat '}' itself only in hex; everything else ends at '}'.
      if (close == std::string_view::npos) {
        error = "unclosed '{'";
        return false;
      }
      std::string_view inner = raw.substr(i + 1, close - i - 1);
      i = close + 1;
      size_t star = inner.find('*');
      int count = 0;
      // Only a number before the '*' makes a run: "40*h2" gives count 40 and the character spec
      // "h2". With nothing or a non-number before the '*', the whole inner text is looked up as a
      // character name instead.
      if (star != std::string_view::npos && star > 0 && parseNumber(inner.substr(0, star), count)) {
        if (count < 1) {
          error = "a run repeats its character at least once";
          return false;
        }
        uint8_t ch = 0;
        // Single characters are allowed here, so {3*n} is three letters n and not the repetition
        // number.
        if (!decodeCharSpec(inner.substr(star + 1), true, ch, error)) return false;
        TextPiece p;
        p.kind = TextPiece::Kind::Run;
        p.count = count;
        p.ch = ch;
        pieces.push_back(std::move(p));
        continue;
      }
      if (inner == "n") {
        if (repetition <= 0) {
          error = "{n} stands for the repetition number and is allowed only inside a repeat";
          return false;
        }
        // The number takes as many columns as it has digits, so the text grows by one column
        // between repetitions 9 and 10. pad= in readText evens this out.
        appendChars(pieces, std::to_string(repetition));
        continue;
      }
      uint8_t ch = 0;
      if (!decodeCharSpec(inner, false, ch, error)) return false;
      char b = static_cast<char>(ch);
      appendChars(pieces, std::string_view(&b, 1));
      continue;
    }
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u > 0x7E) {
      error = "write characters outside printable ASCII by name or code, e.g. {tick} or {xFB}";
      return false;
    }
    appendChars(pieces, std::string_view(&raw[i], 1));
    ++i;
  }
  return true;
}

// --- Reading a screen-file or form source ------------------------------------------------------------

namespace {

// The index is the style number: readStyle accepts either the name or the index, and readFrame and
// readText use 3 and 2 directly as their defaults. Reordering the names would change what these
// numbers mean.
constexpr const char* kStyleNames[4] = {"text", "emphasis", "menu", "hot"};

// Reads one source once. It keeps references to the source, the result and the diagnostics, so all
// three must outlive it.
class BlockReader {
 public:
  BlockReader(const SourceFile& file, SourceKind kind, BlockSource& out, Diagnostics& diag)
      : file_(file), kind_(kind), out_(out), diag_(diag) {}

  bool run() {
    out_ = BlockSource{};
    out_.file = file_.name;
    if (!splitSourceLines(file_, lines_, diag_)) return false;
    // Reading must not go on with unpaired repeats: an unmatched 'repeat' keeps 0 in repeatEnd_,
    // and process would jump back to the start of the source instead of forward.
    if (!matchRepeats()) return false;
    process(0, lines_.size(), 0, 0);
    // Reported straight to the diagnostics and not through error(), so the message carries no
    // repetition note and does not depend on the error count. line_ still names the last line that
    // process looked at.
    if (entries_ > kMostEntries) {
      diag_.error(file_.name, line_, "more texts and fields than a block can hold; reading stops here");
      ok_ = false;
    }
    if (kind_ == SourceKind::Form && out_.form == 0) {
      diag_.error(file_.name, 0, "a form source begins with 'form N'");
      ok_ = false;
    }
    return ok_;
  }

 private:
  const SourceFile& file_;
  SourceKind kind_;
  BlockSource& out_;
  Diagnostics& diag_;
  std::vector<SourceLine> lines_;
  std::vector<size_t> repeatEnd_;  // for a 'repeat' line: the index of its 'end'
  bool ok_ = true;
  // Number of the last screen accepted. Starting at 0 lets the first screen have any number from 1
  // up.
  int lastScreen_ = 0;
  // Default style for the 'text' lines of the current screen, set by its style= option. Items and
  // frames have defaults of their own.
  int screenStyle_ = 0;

  // Line of the current directive, and the repetition being expanded (for messages).
  int line_ = 0;
  int repetition_ = 0;

  // A source this wrong is not read further: its first errors say enough.
  static constexpr int kMostErrors = 50;
  // More entries than any block may hold (255 fields and 255 texts) need not be read.
  static constexpr size_t kMostEntries = 2 * 255 + 1;
  int errors_ = 0;
  // Counts entries after expansion, over all screens: a field inside 'repeat 20' counts 20 times.
  size_t entries_ = 0;

  // Tested before each line at every depth of process, so a stop inside nested repeats also ends
  // the outer levels.
  bool stopped() const { return errors_ >= kMostErrors || entries_ > kMostEntries; }

  // Error number 50 is the last one printed and says that reading stops; later ones are only
  // counted. ok_ turns false in either case, so run() cannot report success after a suppressed
  // message.
  void error(std::string message) {
    if (repetition_ > 0) message += " (in repetition " + std::to_string(repetition_) + ")";
    if (++errors_ == kMostErrors) message += "; reading stops here";
    if (errors_ <= kMostErrors) diag_.error(file_.name, line_, std::move(message));
    ok_ = false;
  }

  // Pairs lines with a stack, so an 'end' closes the innermost open 'repeat'. For the lines
  // repeat, repeat, end, end at indexes 0 to 3, repeatEnd_[1] becomes 2 and repeatEnd_[0] becomes
  // 3. A line that starts with a quoted string or a key is not a keyword and is passed over.
  bool matchRepeats() {
    repeatEnd_.assign(lines_.size(), 0);
    std::vector<size_t> open;
    bool ok = true;
    for (size_t i = 0; i < lines_.size(); ++i) {
      const std::string& kw = lines_[i].tokens[0].text;
      if (!lines_[i].tokens[0].key.empty() || lines_[i].tokens[0].quoted) continue;
      if (kw == "repeat") open.push_back(i);
      if (kw == "end") {
        if (open.empty()) {
          diag_.error(file_.name, lines_[i].line, "'end' without 'repeat'");
          ok = false;
          continue;
        }
        repeatEnd_[open.back()] = i;
        open.pop_back();
      }
    }
    for (size_t i : open) {
      diag_.error(file_.name, lines_[i].line, "'repeat' without 'end'");
      ok = false;
    }
    return ok;
  }

  // Reads the lines from begin up to but not including end, with rowOffset added to the rows of
  // texts and fields. The offsets of nested repeats add up, while repetition is the number of the
  // innermost one only.
  void process(size_t begin, size_t end, int rowOffset, int repetition) {
    for (size_t i = begin; i < end && !stopped(); ++i) {
      const SourceLine& sl = lines_[i];
      line_ = sl.line;
      // Set again for each line because a nested call leaves its own line and repetition behind,
      // and error() would otherwise name the wrong place.
      repetition_ = repetition;
      const Token& head = sl.tokens[0];
      if (!head.key.empty() || head.quoted) {
        error("a line begins with a keyword, not with a string or an option");
        continue;
      }
      const std::string& kw = head.text;
      if (kw == "repeat") {
        size_t close = repeatEnd_[i];
        int count = 0;
        int step = 1;
        if (readRepeat(sl, count, step) && inScreen()) {
          // With 'repeat 3 step=2' the body is read at offsets 0, 2 and 4, with {n} standing for
          // 1, 2 and 3.
          for (int k = 0; k < count; ++k) process(i + 1, close, rowOffset + k * step, k + 1);
        }
        // Jumps to the 'end' line, and the loop's ++i then passes it, so 'end' does not reach the
        // keyword tests below. The body is skipped even when the repeat line is wrong; its own
        // errors then stay unreported.
        i = close;
        continue;
      }
      if (kw == "form") {
        readForm(sl, repetition);
      } else if (kw == "screen") {
        if (repetition > 0) {
          error("a screen cannot begin inside a repeat");
          continue;
        }
        readScreen(sl);
      } else if (kw == "frame") {
        // readFrame takes no row offset, so copies of a frame would all land on the same rows.
        if (repetition > 0) {
          error("a frame cannot stand inside a repeat");
          continue;
        }
        if (inScreen()) readFrame(sl);
      } else if (kw == "text" || kw == "item") {
        if (inScreen()) readText(sl, kw == "item", rowOffset, repetition);
      } else if (kw == "field") {
        if (inScreen()) readField(sl, rowOffset);
      } else {
        error("unknown keyword '" + kw + "' (form, screen, frame, text, item, field, repeat, end)");
      }
    }
  }

  bool inScreen() {
    if (out_.screens.empty()) {
      error("texts and fields belong to a screen: write 'screen N' first");
      return false;
    }
    return true;
  }

  // "repeat N [step=S]": N copies of the lines up to the matching "end", each S rows below the last.
  bool readRepeat(const SourceLine& sl, int& count, int& step) {
    bool good = sl.tokens.size() >= 2 && sl.tokens[1].key.empty() && parseNumber(sl.tokens[1].text, count) &&
                count >= 1 && count <= 255;
    for (size_t k = 2; good && k < sl.tokens.size(); ++k) {
      good = sl.tokens[k].key == "step" && parseNumber(sl.tokens[k].text, step);
    }
    if (!good) error("'repeat N [step=S]' with N from 1 to 255");
    return good;
  }

  bool readStyle(const std::string& text, int& style) {
    for (int s = 0; s < 4; ++s) {
      if (text == kStyleNames[s] || text == std::to_string(s)) {
        style = s;
        return true;
      }
    }
    error("style is text, emphasis, menu or hot (or 0-3)");
    return false;
  }

  // Form number 0 means that no form line has been accepted yet. readScreen and run() rely on
  // this, which is why n must be at least 1.
  void readForm(const SourceLine& sl, int repetition) {
    int n = 0;
    if (kind_ != SourceKind::Form) {
      error("'form' belongs to form sources; a screen file's screens are form 0");
    } else if (repetition > 0 || !out_.screens.empty() || out_.form != 0) {
      error("'form N' stands once, before the first screen");
    } else if (sl.tokens.size() != 2 || !parseNumber(sl.tokens[1].text, n) || n < 1 ||
               n > forms::kFormFileForms) {
      error("'form N' with N from 1 to 13");
    } else {
      out_.form = n;
      out_.formLine = sl.line;
    }
  }

  void readScreen(const SourceLine& sl) {
    int n = 0;
    if (kind_ == SourceKind::Form && out_.form == 0) {
      error("a form source begins with 'form N'");
      return;
    }
    if (sl.tokens.size() < 2 || !sl.tokens[1].key.empty() || !parseNumber(sl.tokens[1].text, n)) {
      error("'screen N [name] [style=S]'");
      return;
    }
    if (n < 1 || n > forms::kMaxScreenNumber) {
      error("screen number " + std::to_string(n) + " is outside 1-30");
      return;
    }
    // Ascending order also rules out duplicates, so no search through the earlier screens is
    // needed. lastScreen_ moves only once the whole line is accepted.
    if (n <= lastScreen_) {
      error("screen " + std::to_string(n) + " follows screen " + std::to_string(lastScreen_) +
            ": screens come in ascending order, each once");
      return;
    }
    SourceScreen screen;
    screen.line = sl.line;
    screen.number = n;
    screenStyle_ = 0;
    for (size_t k = 2; k < sl.tokens.size(); ++k) {
      const Token& t = sl.tokens[k];
      if (t.key == "style") {
        if (!readStyle(t.text, screenStyle_)) return;
      } else if (!t.key.empty()) {
        error("unknown option '" + t.key + "' of 'screen'");
        return;
      } else {
        // Unkeyed words after the number form the name, joined by single blanks: 'screen 3 Main
        // menu style=1' is named "Main menu".
        if (!screen.name.empty()) screen.name += ' ';
        screen.name += t.text;
      }
    }
    lastScreen_ = n;
    out_.screens.push_back(std::move(screen));
  }

  bool checkRow(int row) {
    if (row < 1 || row > 25) {
      error("row " + std::to_string(row) + " is outside 1-25");
      return false;
    }
    return true;
  }
  bool checkColumn(int column) {
    if (column < 1 || column > 80) {
      error("column " + std::to_string(column) + " is outside 1-80");
      return false;
    }
    return true;
  }

  void readFrame(const SourceLine& sl) {
    SourceScreen& screen = out_.screens.back();
    if (!screen.entries.empty()) {
      error("a frame is the first text of its screen");
      return;
    }
    int v[4] = {};
    if (sl.tokens.size() < 5) {
      error("'frame TOP LEFT BOTTOM RIGHT [\"title\"] [style=S]'");
      return;
    }
    for (int k = 0; k < 4; ++k) {
      const Token& t = sl.tokens[1 + k];
      if (!t.key.empty() || t.quoted || !parseNumber(t.text, v[k])) {
        error("'frame TOP LEFT BOTTOM RIGHT [\"title\"] [style=S]'");
        return;
      }
    }
    if (!checkRow(v[0]) || !checkColumn(v[1]) || !checkRow(v[2]) || !checkColumn(v[3])) return;
    if (v[0] >= v[2] || v[1] >= v[3]) {
      error("a frame's top row lies above its bottom row and its left column left of its right column");
      return;
    }
    SourceText text;
    text.line = sl.line;
    text.row = v[0];
    // Frames default to style 3, whatever style the screen has. The style covers frame and title
    // together, as both are pieces of one text.
    text.style = 3;
    TextPiece frame;
    frame.kind = TextPiece::Kind::Frame;
    frame.top = v[0];
    frame.left = v[1];
    frame.bottom = v[2];
    frame.right = v[3];
    text.pieces.push_back(frame);
    for (size_t k = 5; k < sl.tokens.size(); ++k) {
      const Token& t = sl.tokens[k];
      if (t.key == "style") {
        if (!readStyle(t.text, text.style)) return;
      } else if (t.key.empty() && t.quoted) {
        std::string why;
        // Passing repetition 0 makes {n} in a title an error.
        if (!decodeTextLiteral(t.text, 0, text.pieces, why)) {
          error(why);
          return;
        }
      } else {
        error("a frame takes a quoted title and style=S");
        return;
      }
    }
    // The title sits centred in the top border.
    int len = paintedLength(text.pieces);
    int inner = v[3] - v[1] + 1;
    // For a frame from column 10 to 49, inner is 40; an 11 character title starts at 10 + 29 / 2 =
    // 24 and ends at 34. When the spare columns are odd in number, the extra one falls on the
    // right. Without a title the text starts at the left border.
    text.column = len > 0 ? v[1] + (inner - len) / 2 : v[1];
    // Leaves at least one column at each side, so the title cannot cover the frame's corners.
    if (len > inner - 2) {
      error("the frame's title is wider than the frame");
      return;
    }
    screen.entries.push_back(std::move(text));
    ++entries_;
  }

  // Options and strings may stand anywhere among the positional words; only the order of row
  // before column counts. Length, padding and column are worked out after the whole line is read,
  // since each depends on the one before.
  void readText(const SourceLine& sl, bool menu, int rowOffset, int repetition) {
    SourceText text;
    text.line = sl.line;
    text.menu = menu;
    text.style = menu ? 2 : screenStyle_;
    int row = 0;
    std::string columnSpec;
    int positional = 0;
    int pad = 0;
    bool sawString = false;
    for (size_t k = 1; k < sl.tokens.size(); ++k) {
      const Token& t = sl.tokens[k];
      if (t.key.empty() && t.quoted) {
        std::string why;
        if (!decodeTextLiteral(t.text, repetition, text.pieces, why)) {
          error(why);
          return;
        }
        sawString = true;
      } else if (t.key == "style") {
        if (!readStyle(t.text, text.style)) return;
      } else if (t.key == "pad") {
        if (!parseNumber(t.text, pad) || pad > 80) {
          error("pad=N with N up to 80");
          return;
        }
      } else if (t.key.empty() && positional == 0) {
        if (!parseNumber(t.text, row)) {
          error("a text's row is a number");
          return;
        }
        ++positional;
      } else if (t.key.empty() && positional == 1) {
        columnSpec = t.text;
        ++positional;
      } else {
        error(std::string("'") + (menu ? "item" : "text") + " ROW COLUMN \"text\" [style=S] [pad=N]'");
        return;
      }
    }
    if (positional != 2 || !sawString) {
      error(std::string("'") + (menu ? "item" : "text") + " ROW COLUMN \"text\" [style=S] [pad=N]'");
      return;
    }
    int len = paintedLength(text.pieces);
    // pad is a least width, not a limit: with pad=7, "Slot 9" gets one blank and "Slot 10" none,
    // so both cover the same columns. The blanks are added before the column is resolved, so a
    // centred text is centred with its padding.
    if (len < pad) {
      TextPiece blanks;
      blanks.kind = TextPiece::Kind::Chars;
      blanks.chars.assign(static_cast<size_t>(pad - len), ' ');
      if (!text.pieces.empty() && text.pieces.back().kind == TextPiece::Kind::Chars) {
        text.pieces.back().chars += blanks.chars;
      } else {
        text.pieces.push_back(std::move(blanks));
      }
      len = pad;
    }
    if (!resolveColumn(columnSpec, len, text.column)) return;
    text.row = row + rowOffset;
    // The row is checked after the offset is added. Row 20 repeated 4 times with step=2 gives 20,
    // 22, 24 and 26, and the error names repetition 4.
    if (!checkRow(text.row) || !checkColumn(text.column)) return;
    if (text.column + len - 1 > 80) {
      error("the text runs past column 80 (it is " + std::to_string(len) + " characters from column " +
            std::to_string(text.column) + ")");
      return;
    }
    out_.screens.back().entries.push_back(std::move(text));
    ++entries_;
  }

  // COLUMN is a number, "center" (on the 80 columns) or "center:L-R" (between columns L and R).
  bool resolveColumn(const std::string& spec, int len, int& column) {
    // A failed attempt may leave a value in column, but the paths below either overwrite it or
    // return false.
    if (parseNumber(spec, column)) return true;
    int left = 1;
    int right = 80;
    if (spec.rfind("center:", 0) == 0) {
      std::string range = spec.substr(7);
      size_t dash = range.find('-');
      if (dash == std::string::npos || !parseNumber(range.substr(0, dash), left) ||
          !parseNumber(range.substr(dash + 1), right) || left < 1 || right > 80 || left > right) {
        error("center:L-R with 1 <= L <= R <= 80");
        return false;
      }
    } else if (spec != "center") {
      error("a column is a number, center or center:L-R");
      return false;
    }
    // Rounds towards the left: plain center puts 11 characters at 1 + 69 / 2 = 35. A text wider
    // than its range gives a start before left and is moved back to it: 14 characters in
    // center:10-19 start at 10 and run to 23, past the range, which is accepted as long as column
    // 80 holds.
    column = left + (right - left + 1 - len) / 2;
    if (column < left) column = left;
    return true;
  }

  // In a repeat only the row changes from copy to copy; column, width, edit code and member name
  // are the same in each, as {n} is not decoded here.
  void readField(const SourceLine& sl, int rowOffset) {
    SourceField f;
    f.line = sl.line;
    int positional = 0;
    int row = 0;
    for (size_t k = 1; k < sl.tokens.size(); ++k) {
      const Token& t = sl.tokens[k];
      if (t.quoted && t.key.empty()) {
        error("a field has no text");
        return;
      }
      if (t.key.empty()) {
        bool good = false;
        switch (positional) {
          case 0:
            good = parseNumber(t.text, row);
            break;
          case 1:
            good = parseNumber(t.text, f.column);
            break;
          case 2:
            good = t.text.size() == 1 && forms::entryKindOf(t.text[0]) >= 0 &&
                   forms::entryKindOf(t.text[0]) < forms::kEntryText;
            if (good) f.letter = t.text[0];
            break;
          case 3:
            good = parseNumber(t.text, f.width);
            break;
          default:
            // The flags count only after the four positional words, in either order. positional
            // stays at 4 from then on, so further words are tested as flags too.
            if (t.text == "ro") f.displayOnly = good = true;
            if (t.text == "hi") f.highlight = good = true;
            break;
        }
        if (!good) {
          error(fieldUsage());
          return;
        }
        if (positional < 4) ++positional;
      } else if (t.key == "support") {
        if (!parseNumber(t.text, f.supportForm)) {
          error("support=N with a form number");
          return;
        }
        // Keeps support=0 apart from a field without the option, as supportForm is 0 in both
        // cases.
        f.hasSupport = true;
      } else if (t.key == "edit") {
        f.editCode = t.text;
        f.hasEditCode = true;
        if (t.quoted || f.editCode.empty()) {
          error("edit=CODE, a code without blanks");
          return;
        }
        for (char c : f.editCode) {
          auto u = static_cast<unsigned char>(c);
          if (u < 0x21 || u > 0x7E) {
            error("an edit code is printable ASCII without blanks");
            return;
          }
        }
      } else if (t.key == "member") {
        f.member = t.text;
        bool good = !f.member.empty() && !t.quoted;
        for (char c : f.member) good = good && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
        if (!good) {
          error("member=NAME with a member name of letters, digits and '_'");
          return;
        }
      } else {
        error("unknown option '" + t.key + "' of 'field' (support, edit, member)");
        return;
      }
    }
    if (positional < 4) {
      error(fieldUsage());
      return;
    }
    f.row = row + rowOffset;
    if (!checkRow(f.row) || !checkColumn(f.column)) return;
    if (f.width > forms::kMaxFieldWidth) {
      error("width " + std::to_string(f.width) + " is above 127");
      return;
    }
    // The last column used is column + width - 1: a field of width 10 may start at column 71 at
    // the latest.
    if (f.column + f.width - 1 > 80) {
      error("the field runs past column 80");
      return;
    }
    // support=0 passes in both kinds of source; the limits here and below concern a form that is
    // really named.
    if (kind_ == SourceKind::ScreenFile && f.hasSupport && f.supportForm != 0) {
      error("fields of a menu screen file open no supporting form");
      return;
    }
    if (kind_ == SourceKind::Form && f.hasSupport && f.supportForm != 0 &&
        (f.supportForm < 3 || f.supportForm > 12)) {
      error("a supporting form is one of forms 3-12");
      return;
    }
    // Without a supporting form the edit code may be longer. With support=5, edit=AB1 is accepted
    // and edit=AB12 refused.
    if (f.hasSupport && f.supportForm != 0 &&
        f.editCode.size() > static_cast<size_t>(forms::kLineCodeWidth)) {
      error(
          "the edit code of a line with a supporting form becomes the copy's line code: 3 characters at "
          "most");
      return;
    }
    out_.screens.back().entries.push_back(std::move(f));
    ++entries_;
  }

  static std::string fieldUsage() {
    return "'field ROW COLUMN TYPE WIDTH [ro] [hi] [support=N] [edit=CODE] [member=NAME]' with TYPE one of "
           "A B Y I N $ % Z @ X";
  }
};

}  // namespace

// out is emptied before anything is read, so earlier content is lost even when the source fails.
bool readBlockSource(const SourceFile& file, SourceKind kind, BlockSource& out, Diagnostics& diag) {
  BlockReader reader(file, kind, out, diag);
  return reader.run();
}

}  // namespace nj93::datac
