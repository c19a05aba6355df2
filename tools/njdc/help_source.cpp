/*
 * Turns help sources and the message source into the bytes the program reads. For a help file,
 * HelpReader builds sections holding topics holding lines, with encodeHelpLine encoding each text
 * line as it is read; compileHelpFile then checks the whole against the text pool and the help
 * menu, and appendSection writes it out. compileMessageFile works on its own: it checks key lines
 * and their texts and copies them almost unchanged. Both go on after most errors so that one run
 * reports many, and leave the output bytes untouched until every check has passed.
 */
#include "njdc/help_source.h"

#include <algorithm>

#include "core/bytes.h"
#include "forms/definitions.h"
#include "help/help_file.h"
#include "help/help_viewer.h"
#include "help/message_file.h"
#include "njdc/text_encoder.h"
#include "review/review_report.h"

namespace nj93::datac {

namespace {

constexpr std::string_view kHotOn = "{hot}";
constexpr std::string_view kHotOff = "{/hot}";
constexpr const char* kSectionedFile = "DU93.H93";

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// The carriage return goes too, at the end only: words() splits at blanks and tabs, so in a CR LF
// source it would otherwise stick to the last word of a line.
std::string trimmed(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && isBlank(s[a])) ++a;
  while (b > a && (isBlank(s[b - 1]) || s[b - 1] == '\r')) --b;
  return std::string(s.substr(a, b - a));
}

// A row of blanks gives no empty words, so a line with any text yields at least one word; readLine
// relies on that when it reads w[0].
std::vector<std::string> words(std::string_view s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && isBlank(s[i])) ++i;
    size_t start = i;
    while (i < s.size() && !isBlank(s[i])) ++i;
    if (i > start) out.emplace_back(s.substr(start, i - start));
  }
  return out;
}

// The pieces of one stretch of a help line between colour switches, encoded for the viewer.
bool encodeStretch(std::string_view raw, std::string& bytes, int& cells, std::string& error) {
  std::vector<TextPiece> pieces;
  if (!decodeTextLiteral(raw, 0, pieces, error)) return false;
  // The test runs on the decoded pieces, so a switch byte is found however the source wrote it.
  // One let through here would escape the on/off pairing and the cell count of encodeHelpLine.
  for (const TextPiece& p : pieces) {
    bool switchByte = p.kind == TextPiece::Kind::Run
                          ? p.ch == help::kColourSwitch
                          : p.chars.find(char(help::kColourSwitch)) != std::string::npos;
    if (switchByte) {
      error = "the byte 0x02 switches the colour in a help line: write {hot} and {/hot}";
      return false;
    }
  }
  SourceText text;
  text.pieces = std::move(pieces);
  std::string encoded;
  if (!encodeText(text, false, encoded, error)) return false;
  // Both results are added to, not set: encodeHelpLine calls this once per stretch and gathers the
  // whole line in them.
  bytes += encoded;
  cells += paintedLength(text.pieces);
  return true;
}

// The bytes are held without an end byte; appendSection adds it, and poolBytes counts one for it.
struct HelpLine {
  int line = 0;
  std::string bytes;
};
struct HelpTopic {
  int line = 0;
  int number = 0;
  std::vector<HelpLine> lines;
};
struct HelpSection {
  int line = 0;
  int number = 0;  // 0: the file has no sections
  std::vector<HelpTopic> topics;
};

// Reads line by line, and the nesting follows from the order: a topic joins the last section, a
// text line the last topic. After a refused section or topic line, what follows joins the one
// before it, but ok_ is false by then and nothing is written.
class HelpReader {
 public:
  HelpReader(const SourceFile& file, Diagnostics& diag) : file_(file), diag_(diag) {}

  bool run(std::vector<HelpSection>& sections) {
    const std::string& s = file_.text;
    size_t i = 0;
    int lineNo = 0;
    while (i < s.size()) {
      ++lineNo;
      size_t end = s.find('\n', i);
      // A last line without a line feed is read as well; i then passes the end and the loop stops.
      if (end == std::string::npos) end = s.size();
      line_ = lineNo;
      readLine(std::string_view(s).substr(i, end - i), sections);
      i = end + 1;
    }
    // Empty sections and topics can be told apart only after the last line, since their contents
    // follow their own line. The error names the line that opened them.
    for (const HelpSection& section : sections) {
      if (section.topics.empty())
        error(section.line, "section " + std::to_string(section.number) + " has no topics");
      for (const HelpTopic& topic : section.topics) {
        if (topic.lines.empty()) error(topic.line, "topic " + std::to_string(topic.number) + " has no lines");
      }
    }
    return ok_;
  }

 private:
  const SourceFile& file_;
  Diagnostics& diag_;
  int line_ = 0;
  bool ok_ = true;
  // Set when a topic comes before any section. Without it a later "section 3" would be accepted,
  // because the unnumbered section counts as 0 and 0 < 3 passes the ascending order test.
  bool sawTopLevelTopic_ = false;

  void error(int line, std::string message) {
    diag_.error(file_.name, line, std::move(message));
    ok_ = false;
  }

  void readLine(std::string_view raw, std::vector<HelpSection>& sections) {
    size_t k = 0;
    while (k < raw.size() && isBlank(raw[k])) ++k;
    // A '#' begins a comment only as the first character after blanks; after a bar it is part of
    // the help text.
    if (k >= raw.size() || raw[k] == '\r' || raw[k] == '#') return;
    if (raw[k] == '|') {
      readText(raw.substr(k + 1), sections);
      return;
    }
    std::vector<std::string> w = words(trimmed(raw));
    int n = 0;
    // Words after the number are a name for the reader of the source and are not kept; the same
    // holds for topics.
    if (w[0] == "section") {
      if (w.size() < 2 || !parseNumber(w[1], n) || n < 1 || n > help::kSections) {
        error(line_, "'section N [name]' with N the form number, 1-13");
      } else if (sawTopLevelTopic_) {
        error(line_, "a file with sections holds every topic in a section");
      } else if (!sections.empty() && sections.back().number >= n) {
        error(line_, "section " + std::to_string(n) + " follows section " +
                         std::to_string(sections.back().number) +
                         ": sections come in ascending order, each once");
      } else {
        sections.push_back(HelpSection{line_, n, {}});
      }
    } else if (w[0] == "topic") {
      if (w.size() < 2 || !parseNumber(w[1], n) || n > help::kTopics - 1) {
        error(line_, "'topic T [name]' with T from 0 to 24, the topics a help file may use");
        return;
      }
      // A file without sections still gets one, numbered 0, so the later steps handle both kinds
      // of file alike.
      if (sections.empty()) {
        sections.push_back(HelpSection{line_, 0, {}});
        sawTopLevelTopic_ = true;
      }
      HelpSection& section = sections.back();
      // The order is checked within the section, so each new section may begin again at topic 0.
      if (!section.topics.empty() && section.topics.back().number >= n) {
        error(line_, "topic " + std::to_string(n) + " follows topic " +
                         std::to_string(section.topics.back().number) +
                         ": topics come in ascending order, each once");
        return;
      }
      section.topics.push_back(HelpTopic{line_, n, {}});
    } else {
      error(line_, "unknown keyword '" + w[0] + "' (section, topic, or '|' and a help line)");
    }
  }

  void readText(std::string_view rest, std::vector<HelpSection>& sections) {
    if (sections.empty() || sections.back().topics.empty()) {
      error(line_, "a help line belongs to a topic: write 'topic T' first");
      return;
    }
    // "| text": the blank after the bar separates; trailing blanks show nothing and are dropped.
    if (!rest.empty() && rest[0] == ' ') rest.remove_prefix(1);
    size_t n = rest.size();
    while (n > 0 && (isBlank(rest[n - 1]) || rest[n - 1] == '\r')) --n;
    HelpLine line;
    line.line = line_;
    std::string why;
    int cells = 0;
    if (!encodeHelpLine(rest.substr(0, n), line.bytes, cells, why)) {
      error(line_, why);
      return;
    }
    // The limit is on painted cells, not bytes: a repeat takes few bytes and many columns.
    if (cells > help::kLineCells) {
      error(line_, "the line is " + std::to_string(cells) + " columns wide; the viewer shows " +
                       std::to_string(help::kLineCells) + " (columns 24-79)");
      return;
    }
    sections.back().topics.back().lines.push_back(std::move(line));
  }
};

// Bytes the lines of a section take in the pool: each line and its zero byte.
int poolBytes(const HelpSection& section) {
  int n = 0;
  for (const HelpTopic& t : section.topics) {
    // Lines of 10 and 4 bytes take 11 + 5 = 16. Topic marks and numbers are not counted, though
    // appendSection writes them to the file.
    for (const HelpLine& l : t.lines) n += static_cast<int>(l.bytes.size()) + 1;
  }
  return n;
}

// Topic 3 with lines A and B becomes: topic mark, byte 3, A, line end, B, line end; the section
// end follows the last topic. Nothing gives a line's length, so readers depend on these marker
// bytes.
void appendSection(const HelpSection& section, std::vector<uint8_t>& out) {
  for (const HelpTopic& t : section.topics) {
    out.push_back(help::kTopicMark);
    out.push_back(static_cast<uint8_t>(t.number));
    for (const HelpLine& l : t.lines) {
      out.insert(out.end(), l.bytes.begin(), l.bytes.end());
      out.push_back(help::kLineEnd);
    }
  }
  out.push_back(help::kSectionEnd);
}

}  // namespace

// Cuts the line at the colour switches and encodes each stretch by itself, so no repeat or
// dictionary code can reach across a switch. On failure bytes and cells may hold part of the line.
bool encodeHelpLine(std::string_view text, std::string& bytes, int& cells, std::string& error) {
  bytes.clear();
  cells = 0;
  bool hot = false;
  std::string stretch;
  auto flush = [&]() {
    bool good = encodeStretch(stretch, bytes, cells, error);
    stretch.clear();
    return good;
  };
  size_t i = 0;
  while (i < text.size()) {
    // A backslash and the character after it are passed on as a pair without a look, so "\{hot}"
    // stays text and does not switch the colour.
    if (text[i] == '\\' && i + 1 < text.size()) {
      stretch.append(text.substr(i, 2));
      i += 2;
      continue;
    }
    const bool on = text.compare(i, kHotOn.size(), kHotOn) == 0;
    const bool off = text.compare(i, kHotOff.size(), kHotOff) == 0;
    if (!on && !off) {
      stretch.push_back(text[i++]);
      continue;
    }
    if (!flush()) return false;
    // The switch is legal only if it changes the state. Both directions write the same byte, so a
    // doubled {hot} would turn the highlight off again.
    if (on == hot) {
      error = on ? "{hot} inside a highlight: close it with {/hot} first" : "{/hot} without {hot} before it";
      return false;
    }
    // The switch takes a blank cell, but not at the start of the line.
    if (!bytes.empty()) ++cells;
    // For example "{hot}F1{/hot} help" comes to 8 cells: none for the first switch, 2 for F1, 1
    // for the second switch and 5 for " help".
    bytes.push_back(static_cast<char>(help::kColourSwitch));
    hot = on;
    i += on ? kHotOn.size() : kHotOff.size();
  }
  if (!flush()) return false;
  if (hot) {
    // A page may begin at any line and begins in the plain colour.
    error = "the highlight is still open at the end of the line: close it with {/hot}";
    return false;
  }
  // An empty line is stored as one blank, which counts as one cell.
  if (bytes.empty()) {
    bytes.assign(1, ' ');
    cells = 1;
  }
  // At the start of a line these two bytes would be taken for a new topic or the end of the
  // section. Written as a run of one, the character is still shown and the line grows by two
  // bytes; further along the line they stay as they are.
  const char first = bytes[0];
  if (first == char(help::kTopicMark) || first == char(help::kSectionEnd)) {
    bytes.replace(0, 1, std::string{char(help::kRunByte), char(1), first});
  }
  return true;
}

bool compileHelpFile(std::string_view fileName, const SourceFile& source, std::vector<uint8_t>& bytes,
                     Diagnostics& diag) {
  std::vector<HelpSection> sections;
  HelpReader reader(source, diag);
  // A failed read does not return yet, so the checks below can report their errors in the same
  // run.
  bool ok = reader.run(sections);
  const bool sectioned = fileName == kSectionedFile;
  if (sections.empty()) {
    diag.error(source.name, 0, "the file holds no topic");
    return false;
  }
  // Looking at the first section is enough: the reader refuses to mix numbered sections with
  // topics outside a section.
  if (sectioned != (sections.front().number != 0)) {
    diag.error(source.name, sections.front().line,
               sectioned
                   ? std::string(kSectionedFile) + " holds one section per form: write 'section N' first"
                   : std::string(fileName) + " has no sections (only " + kSectionedFile + " has)");
    return false;
  }
  for (const HelpSection& section : sections) {
    // Each section is measured alone, so a file with sections may hold more in total than one
    // pool.
    int used = poolBytes(section);
    if (used > forms::kScreenTextPool) {
      std::string what =
          section.number == 0 ? "the file's lines" : "section " + std::to_string(section.number);
      diag.error(source.name, section.line,
                 what + " take " + std::to_string(used) +
                     " bytes as loaded (each line with its zero byte), more than the 8800 of the text pool");
      ok = false;
    }
  }
  for (const help::MenuTopic& m : help::kMenuTopics) {
    if (fileName != m.file) continue;
    bool found = false;
    // The first section is the whole of a file without sections.
    for (const HelpTopic& t : sections.front().topics) found = found || t.number == m.topic;
    if (!found) {
      diag.error(source.name, 0,
                 "the help menu's choice " + std::string(1, m.answer) + " shows topic " +
                     std::to_string(m.topic) + ", which the file does not hold");
      ok = false;
    }
  }
  if (!ok) return false;
  bytes.clear();
  if (sectioned) {
    // The table of offsets comes first and is zeroed, so a form without a section keeps offset 0.
    bytes.assign(help::kSectionTableBytes, 0);
    for (const HelpSection& section : sections) {
      // The offset must be taken before the section is appended, while the size is still where it
      // will begin. Section 3 has its entry at bytes 8 to 11, and the first section present begins
      // right after the table.
      putI32(bytes.data() + 4 * (section.number - 1), static_cast<int64_t>(bytes.size()));
      appendSection(section, bytes);
    }
  } else {
    appendSection(sections.front(), bytes);
  }
  return true;
}

// An entry is a key line and the text lines up to the next key line. The text has no notation of
// its own: its bytes are copied as they stand, so characters and columns are the same number.
bool compileMessageFile(const SourceFile& source, std::vector<uint8_t>& bytes, Diagnostics& diag) {
  std::vector<std::string> lines;
  {
    const std::string& s = source.text;
    size_t i = 0;
    while (i < s.size()) {
      size_t end = s.find('\n', i);
      if (end == std::string::npos) end = s.size();
      std::string line = s.substr(i, end - i);
      // Carriage returns are dropped before the check for printable characters, which would refuse
      // them.
      std::erase(line, '\r');
      lines.push_back(std::move(line));
      i = end + 1;
    }
  }
  bool ok = true;
  auto error = [&](size_t index, std::string message) {
    diag.error(source.name, static_cast<int>(index) + 1, std::move(message));
    ok = false;
  };
  std::vector<std::string> codes;
  size_t keyIndex = 0;
  int entryLines = -1;  // -1 before the first key line
  // Runs at the next key line and once more after the loop, as an entry's text is complete only
  // then.
  auto closeEntry = [&]() {
    if (entryLines == 0) error(keyIndex, "the entry of " + lines[keyIndex] + " has no text");
  };
  for (size_t k = 0; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    for (char c : line) {
      auto u = static_cast<unsigned char>(c);
      if (u < 0x20 || u > 0x7E) {
        error(k, "only printable ASCII characters: the report shows the lines through the help viewer");
        break;
      }
    }
    if (!line.empty() && line[0] == help::kKeyMark) {
      closeEntry();
      std::string code = line.substr(1);
      if (code.empty() || code.find(' ') != std::string::npos) {
        error(k, "a key line is '#' and the code alone: with a blank in or after it, it never matches");
      } else if (std::find(codes.begin(), codes.end(), code) != codes.end()) {
        error(k, "code " + code + " has an entry already: the lookup finds only the first");
      } else {
        codes.push_back(code);
      }
      // A refused code still opens an entry, so the lines below it are checked too.
      keyIndex = k;
      entryLines = 0;
      continue;
    }
    if (entryLines < 0) continue;  // before the first key line: never copied into a report
    ++entryLines;
    if (line.size() > static_cast<size_t>(help::kLineCells)) {
      error(k, "the line is " + std::to_string(line.size()) + " characters long; the viewer shows " +
                   std::to_string(help::kLineCells));
    }
    // encodeHelpLine can hide such a first byte in a run; here the line is copied unencoded, so it
    // is refused.
    if (!line.empty() && (line[0] == char(help::kTopicMark) || line[0] == char(help::kSectionEnd))) {
      error(k, std::string("a text line cannot begin with '") + line[0] +
                   "': in the review's report it would be read as a topic mark or the end of the text");
    }
  }
  closeEntry();
  // The check goes one way: each code of the review needs an entry, but an entry for another code
  // is accepted.
  for (const char* code : review::kCheckCodes) {
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) {
      diag.error(source.name, 0, std::string("no entry for code ") + code + ", which the review writes");
      ok = false;
    }
  }
  if (!ok) return false;
  // The source's last line, when it has text, gets its line feed: the program does not read a last line
  // without one.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  bytes.clear();
  for (const std::string& line : lines) {
    bytes.insert(bytes.end(), line.begin(), line.end());
    bytes.push_back('\n');
  }
  return true;
}

}  // namespace nj93::datac
