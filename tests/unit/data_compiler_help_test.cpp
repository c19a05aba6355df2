// The data compiler's help files and message file: help lines encoded as the viewer reads them
// (checked by reading them back with the program's reader and walking them as the viewer draws),
// the section table, and the sources it refuses with their lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help_file.h"
#include "njdc/help_source.h"
#include "review/review_report.h"
#include "screen/dictionary.h"
#include "support/data_sources.h"

namespace nj93 {
namespace {

using test::hasError;

struct Compiled {
  datac::Diagnostics diag;
  std::vector<uint8_t> bytes;
  bool ok = false;
};

// Characters the dictionary and the runs leave as they are: every one takes a byte.
std::string plain(size_t n) {
  std::string out;
  // The letters cycle, so equal characters never stand side by side and no run can form. The
  // stored length is then known exactly, which the pool size tests depend on.
  for (size_t k = 0; k < n; ++k) out += "abc"[k % 3];
  return out;
}

// The file name selects the rules: DU93.H93 needs sections, NJSCRN1.H93 and NJSCRN2.H93 need the
// topics their menu choices show, and the default name is free of both demands.
Compiled compileHelp(const std::string& source, const std::string& fileName = "TEST.H93") {
  Compiled c;
  c.ok = datac::compileHelpFile(fileName, datac::SourceFile{"test.hlp", source}, c.bytes, c.diag);
  return c;
}

// A line as the viewer shows it: its characters with a '_' for the blank cell of a colour switch, and
// under them a '^' for every highlighted cell.
struct Shown {
  std::string chars;
  std::string hot;  // '^' under a highlighted cell, ' ' elsewhere
};

// hot is a reference because a highlight state is carried by the walk and not by one line. The
// caller starts with false and hands the same variable on from line to line.
Shown show(const uint8_t* line, bool& hot) {
  screen::Dictionary dictionary;
  Shown s;
  int cells = help::walkHelpLine(line, dictionary, hot, [&](int cell, uint8_t ch, bool h) {
    // A jump in the cell number means that a colour switch took a cell without drawing a
    // character, so the gap is filled before the character goes in.
    if (s.chars.size() < size_t(cell)) s.chars.resize(size_t(cell), '_');
    if (s.hot.size() < size_t(cell)) s.hot.resize(size_t(cell), ' ');
    s.chars.push_back(static_cast<char>(ch));
    s.hot.push_back(h ? '^' : ' ');
  });
  // The walk returns the width in cells, so a switch after the last character is padded here.
  s.chars.resize(size_t(cells), '_');
  s.hot.resize(size_t(cells), ' ');
  return s;
}

TEST(DataCompilerHelp, LinesReadBackAsWrittenWithTheirHighlightsAndTopics) {
  Compiled c = compileHelp(
      "# a comment\n"
      "topic 1  first\n"
      "| {hot}Line 13{/hot}Wages: enter the amount of tax withheld\n"
      "|\n"
      "|   indented, with # and \"quotes\" kept\n"
      "topic 4 fourth\n"
      "| - a dash first, then {hot}one{/hot} word {20*-}\n"
      "| ~ a tilde first\n");
  ASSERT_TRUE(c.ok) << c.diag.text();
  std::vector<uint8_t> pool(8800);
  help::HelpText t;
  ASSERT_TRUE(help::readHelpSection(c.bytes, 0, pool, t));
  std::vector<Shown> lines;
  bool hot = false;
  for (int p = 0; p < t.end; p = t.lineAfter(p)) lines.push_back(show(t.line(p), hot));
  ASSERT_EQ(lines.size(), 5u);
  // The switch that opens the line takes no cell, whereas the closing one shows as the _ in the
  // eighth cell, between 13 and Wages.
  EXPECT_EQ(lines[0].chars, "Line 13_Wages: enter the amount of tax withheld");
  EXPECT_EQ(lines[0].hot, "^^^^^^^                                        ");
  EXPECT_EQ(lines[1].chars, " ") << "an empty line is stored as one blank";
  EXPECT_EQ(lines[2].chars, "  indented, with # and \"quotes\" kept");
  EXPECT_EQ(lines[3].chars, "- a dash first, then _one_ word --------------------");
  EXPECT_EQ(lines[4].chars, "~ a tilde first");
  EXPECT_TRUE(t.named(1));
  EXPECT_TRUE(t.named(4));
  EXPECT_EQ(t.start(4), t.lineAfter(t.lineAfter(t.lineAfter(0))));
  // The compiler used the dictionary ("the", "amount", "tax") and runs; a leading '-' or '~' became a
  // run of one, so that neither is read as a mark.
  std::string bytes(c.bytes.begin(), c.bytes.end());
  EXPECT_NE(bytes.find('\x93'), std::string::npos);
  // A run is 0xF2, the count and the character; 0x14 is 20, the 20 dashes of the source.
  EXPECT_NE(bytes.find("\xF2\x14-"), std::string::npos);
  // The dash follows the topic number 4 and the tilde below follows the 0xFF between two lines,
  // the places where a bare one could be read as a mark.
  EXPECT_NE(bytes.find("\x04\xF2\x01-"), std::string::npos);
  EXPECT_NE(bytes.find("\xFF\xF2\x01~"), std::string::npos);
  EXPECT_EQ(bytes.back(), '~');
}

TEST(DataCompilerHelp, TheSectionedFileHasOneSectionPerFormAfterItsTable) {
  Compiled c = compileHelp(
      "section 1  NJ-1040\n"
      "topic 1\n"
      "| One\n"
      "section 12  free-form statement\n"
      "topic 2\n"
      "| Twelve\n",
      "DU93.H93");
  ASSERT_TRUE(c.ok) << c.diag.text();
  std::vector<uint8_t> pool(8800);
  // Sections without text are asked for as well, since the reader must answer false for them
  // rather than return the lines of a neighbour.
  for (int section = 1; section <= 13; ++section) {
    SCOPED_TRACE(section);
    help::HelpText t;
    bool has = help::readHelpSection(c.bytes, section, pool, t);
    EXPECT_EQ(has, section == 1 || section == 12);
    if (!has) continue;
    EXPECT_STREQ(reinterpret_cast<const char*>(t.line(0)), section == 1 ? "One" : "Twelve");
    EXPECT_TRUE(t.named(section == 1 ? 1 : 2));
    EXPECT_EQ(t.lineAfter(0), t.end) << "the section ends after its own lines";
  }
}

TEST(DataCompilerHelp, RefusesWhatTheViewerWouldMisreadOrCannotHold) {
  struct Refusal {
    std::string source;
    int line;
    std::string fragment;
    std::string file = "TEST.H93";
  };
  const std::string wide(57, 'x');
  std::string tooBig = "topic 1\n";
  for (int k = 0; k < 160; ++k) tooBig += "| " + plain(55) + "\n";  // 160 x 56 bytes
  const Refusal cases[] = {
      {"topic 25\n| x\n", 1, "0 to 24"},
      {"topic 3\n| x\ntopic 2\n| y\n", 3, "ascending"},
      {"| x\n", 1, "belongs to a topic"},
      {"topic 1\n", 1, "topic 1 has no lines"},
      {"topic 1\n| " + wide + "\n", 2, "57 columns wide"},
      {"topic 1\n| " + std::string(54, 'x') + "{hot}y{/hot}\n", 2, "57 columns wide"},  // two switch cells
      {"topic 1\n| {hot}a{hot}b{/hot}\n", 2, "inside a highlight"},
      {"topic 1\n| a{/hot}\n", 2, "without {hot}"},
      {"topic 1\n| {hot}open at the end\n", 2, "still open"},
      {"topic 1\n| a {x02} b\n", 2, "{hot} and {/hot}"},
      {"topic 1\n| a {2*x02} b\n", 2, "{hot} and {/hot}"},
      {"topic 1\n| a {xFF} b\n", 2, "0xFF"},
      {"topic 1\n| a {x00} b\n", 2, "0x00"},
      {"topic 1\n| a {x93} b\n", 2, "dictionary code"},
      {"topic 1\n| a {ge} b\n", 2, "starts a run"},
      {"topic 1\n| a\tb\n", 2, "printable ASCII"},
      {"topic 1\nchapter 2\n", 2, "unknown keyword"},
      {tooBig, 1, "more than the 8800"},
      {"topic 1\n| x\n", 1, "one section per form", "DU93.H93"},
      {"section 1\ntopic 1\n| x\n", 1, "has no sections", "NJSCRN1.H93"},
      {"section 14\n", 1, "1-13", "DU93.H93"},
      {"section 2\ntopic 1\n| x\nsection 1\n", 4, "ascending", "DU93.H93"},
      {"section 2\n", 1, "section 2 has no topics", "DU93.H93"},
      {"topic 1\n| x\ntopic 2\n| x\ntopic 3\n| x\ntopic 5\n| x\n", 0, "choice 8 shows topic 6",
       "NJSCRN1.H93"},
      {"topic 1\n| x\n", 0, "choice 6 shows topic 4", "NJSCRN2.H93"},
  };
  for (const Refusal& r : cases) {
    SCOPED_TRACE(r.source.substr(0, 120));
    Compiled c = compileHelp(r.source, r.file);
    EXPECT_FALSE(c.ok);
    EXPECT_TRUE(hasError(c.diag, r.line, r.fragment))
        << "wanted line " << r.line << ": " << r.fragment << "\n"
        << c.diag.text();
  }
  // The pool holds exactly 8,800 bytes: 157 lines of 55 characters and their zero bytes, and one of 7.
  std::string fits = "topic 1\n";
  for (int k = 0; k < 157; ++k) fits += "| " + plain(55) + "\n";
  // The 157 lines take 157 * 56 = 8792 bytes, which leaves 8 for abcdefg and its zero byte. The
  // limit is therefore inclusive.
  fits += "| abcdefg\n";
  Compiled c = compileHelp(fits);
  ASSERT_TRUE(c.ok) << c.diag.text();
  // ... and the program's reader takes it whole.
  std::vector<uint8_t> pool(8800);
  help::HelpText t;
  ASSERT_TRUE(help::readHelpSection(c.bytes, 0, pool, t));
  EXPECT_EQ(t.end, 8800);
  EXPECT_STREQ(reinterpret_cast<const char*>(t.line(t.lineBefore(t.end))), "abcdefg");
}

Compiled compileMessages(const std::string& source) {
  Compiled c;
  c.ok = datac::compileMessageFile(datac::SourceFile{"test.msg", source}, c.bytes, c.diag);
  return c;
}

// Every entry the review needs, each with one line of text.
std::string allEntries() {
  std::string out;
  // The codes come from the review's own list, so a new code gets its entry here by itself. Each
  // adds two lines, and the present ten make 20. The line numbers expected in
  // RefusesLinesThatWouldNotReadBackAsWritten count on that total and must move with it.
  for (const char* code : review::kCheckCodes)
    out += std::string("#") + code + "\nExplanation " + code + "\n";
  return out;
}

TEST(DataCompilerMessages, TheFileIsCopiedWithLineFeedsAndItsLastLineEnded) {
  Compiled c = compileMessages("Preamble, never shown\r\n" + allEntries() + "#999\r\nLast line");
  ASSERT_TRUE(c.ok) << c.diag.text();
  std::string bytes(c.bytes.begin(), c.bytes.end());
  // CR LF becomes a bare line feed and the unfinished last line gets one. The text ahead of the
  // first code and the entry 999, which the review does not need, are kept.
  EXPECT_EQ(bytes, "Preamble, never shown\n" + allEntries() + "#999\nLast line\n");
}

TEST(DataCompilerMessages, RefusesLinesThatWouldNotReadBackAsWritten) {
  struct Refusal {
    std::string source;
    int line;
    std::string fragment;
  };
  const Refusal cases[] = {
      {allEntries() + "#017 \nx\n", 21, "never matches"},
      {allEntries() + "#01 7\nx\n", 21, "never matches"},
      {allEntries() + "#001\nx\n", 21, "has an entry already"},
      {allEntries() + "#017\n", 21, "has no text"},
      {allEntries() + "#017\n- a dash\n", 22, "cannot begin with '-'"},
      {allEntries() + "#017\n~ a tilde\n", 22, "cannot begin with '~'"},
      {allEntries() + "#017\n" + std::string(57, 'x') + "\n", 22, "57 characters long"},
      {allEntries() + "#017\nA tab\there\n", 22, "printable ASCII"},
      {allEntries().substr(allEntries().find("#002")), 0, "no entry for code 001"},
  };
  for (const Refusal& r : cases) {
    // The trace shows the end of the source, where the added lines stand, and not the long common
    // beginning.
    SCOPED_TRACE(r.source.substr(r.source.size() > 40 ? r.source.size() - 40 : 0));
    Compiled c = compileMessages(r.source);
    EXPECT_FALSE(c.ok);
    EXPECT_TRUE(hasError(c.diag, r.line, r.fragment))
        << "wanted line " << r.line << ": " << r.fragment << "\n"
        << c.diag.text();
  }
}

}  // namespace
}  // namespace nj93
