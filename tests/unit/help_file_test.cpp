// Help records read into the text pool, the moves over the stored lines, the section table and the
// walk over a stored line: what the help viewer relies on, also for damaged files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help_file.h"
#include "screen/dictionary.h"

namespace nj93 {
namespace {

using help::HelpText;

struct Loaded {
  std::vector<uint8_t> pool;
  HelpText text;

  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (int p = 0; p < text.end; p = text.lineAfter(p))
      out.emplace_back(reinterpret_cast<const char*>(text.line(p)));
    return out;
  }
};

Loaded read(const std::string& bytes, size_t poolSize = 8800) {
  Loaded l;
  l.pool.assign(poolSize, 0xEE);  // no zero byte but the ones the reader writes
  size_t at = 0;
  help::readHelpRecords([&]() -> int { return at < bytes.size() ? static_cast<uint8_t>(bytes[at++]) : -1; },
                        l.pool, l.text);
  return l;
}

TEST(HelpRecords, TopicsStartWhereTheirFirstLineIsStoredAndTheSectionEndsAtItsMark) {
  Loaded l = read(std::string("-\x01") + "AB\xFF" + "C\xFF" + "-\x03" + "D\xFF" + "~" + "-\x04" + "E\xFF");
  EXPECT_EQ(l.lines(), (std::vector<std::string>{"AB", "C", "D"}));
  EXPECT_EQ(l.text.end, 7);
  EXPECT_EQ(l.text.start(1), 0);
  EXPECT_EQ(l.text.start(3), 5);
  EXPECT_TRUE(l.text.named(1));
  EXPECT_TRUE(l.text.named(3));
  // Topics the section does not name, the one after the end mark included, start at the beginning.
  for (int t : {0, 2, 4, 24}) {
    EXPECT_FALSE(l.text.named(t)) << t;
    EXPECT_EQ(l.text.start(t), 0) << t;
  }
  // A screen number above the topics starts at the beginning too.
  EXPECT_EQ(l.text.start(30), 0);
}

TEST(HelpRecords, DamagedAndUnusualRecords) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
    uint32_t named;
  };
  const Case cases[] = {
      {"a line that ends at once is empty", std::string("\xFF") + "A\xFF", {"", "A"}, 0},
      {"zero bytes inside a line are dropped", std::string("A\0B\xFF", 4), {"AB"}, 0},
      {"a topic above 24 names nothing",
       std::string("-\x19") + "A\xFF" + "-\x18" + "B\xFF",
       {"A", "B"},
       1u << 24},
      {"the file ends inside a line", "AB", {"AB"}, 0},
      {"the file ends after a topic mark", "A\xFF-", {"A"}, 0},
      {"no end mark: the file ends the section", std::string("-\x02") + "A\xFF", {"A"}, 1u << 2},
      {"an end mark right away", "~A\xFF", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded l = read(c.bytes);
    EXPECT_EQ(l.lines(), c.lines);
    EXPECT_EQ(l.text.namedTopics, c.named);
  }
}

TEST(HelpRecords, ALineThatDoesNotFitThePoolEndsTheTextAfterTheWholeLinesBeforeIt) {
  const std::string bytes = std::string("ABC\xFF") + "-\x02" + "DEFG\xFF" + "H\xFF";
  Loaded tight = read(bytes, 8);  // "ABC" and its zero take 4; "DEFG" needs 5 more
  EXPECT_EQ(tight.lines(), (std::vector<std::string>{"ABC"}));
  EXPECT_EQ(tight.text.end, 4);
  EXPECT_EQ(tight.text.start(2), 4);  // the topic starts at the end of the text: an empty page
  EXPECT_FALSE(tight.text.whole);
  Loaded exact = read(bytes, 11);
  EXPECT_EQ(exact.lines(), (std::vector<std::string>{"ABC", "DEFG", "H"}));
  EXPECT_EQ(exact.text.end, 11);
  EXPECT_TRUE(exact.text.whole);
}

TEST(HelpText, MovesLineByLineAndByPagesWithinTheText) {
  Loaded l = read(std::string("A\xFF") + "BB\xFF" + "\xFF" + "CCC\xFF");  // at 0, 2, 5, 6; end 10
  const HelpText& t = l.text;
  EXPECT_EQ(t.lineAfter(0), 2);
  EXPECT_EQ(t.lineAfter(2), 5);
  EXPECT_EQ(t.lineAfter(5), 6);
  EXPECT_EQ(t.lineAfter(6), 10);
  EXPECT_EQ(t.lineAfter(10), 10);
  EXPECT_EQ(t.lineBefore(10), 6);
  EXPECT_EQ(t.lineBefore(6), 5);
  EXPECT_EQ(t.lineBefore(5), 2);
  EXPECT_EQ(t.lineBefore(2), 0);
  EXPECT_EQ(t.lineBefore(0), 0);
  EXPECT_EQ(t.linesBefore(10, 2), 5);
  EXPECT_EQ(t.linesBefore(10, 20), 0);
}

TEST(HelpSections, OffsetsOutsideTheFileOrInsideItsTableGiveNoSection) {
  std::vector<uint8_t> file(help::kSectionTableBytes, 0);
  auto put = [&](int section, uint32_t at) {
    for (int k = 0; k < 4; ++k) file[static_cast<size_t>(4 * (section - 1) + k)] = uint8_t(at >> (8 * k));
  };
  const std::string records = std::string("-\x01") + "HELLO\xFF~";
  file.insert(file.end(), records.begin(), records.end());
  put(1, 52);
  put(2, 4);     // inside the table
  put(3, 5000);  // past the end
  put(4, 0xFFFFFFF0u);
  EXPECT_EQ(help::sectionOffset(file, 1), 52u);
  for (int s : {2, 3, 4, 5, 0, 14}) EXPECT_EQ(help::sectionOffset(file, s), 0u) << s;
  std::vector<uint8_t> pool(100);
  HelpText t;
  ASSERT_TRUE(help::readHelpSection(file, 1, pool, t));
  EXPECT_STREQ(reinterpret_cast<const char*>(t.line(0)), "HELLO");
  EXPECT_FALSE(help::readHelpSection(file, 3, pool, t));
  EXPECT_EQ(help::sectionOffset(std::vector<uint8_t>(10, 0), 1), 0u) << "a file shorter than its table";
}

struct Cell {
  int cell;
  char ch;
  bool hot;
  bool operator==(const Cell&) const = default;
};

std::vector<Cell> walk(const std::string& line, bool& hot, int* cells = nullptr) {
  screen::Dictionary dictionary;
  std::vector<Cell> out;
  int n = help::walkHelpLine(reinterpret_cast<const uint8_t*>(line.c_str()), dictionary, hot,
                             [&](int cell, uint8_t ch, bool h) {
                               out.push_back({cell, static_cast<char>(ch), h});
                             });
  if (cells != nullptr) *cells = n;
  return out;
}

TEST(HelpLineWalk, AColourSwitchInTheMiddleTakesABlankCellAndAtTheStartNone) {
  bool hot = false;
  int cells = 0;
  std::vector<Cell> got = walk(
      "AB\x02"
      "go\x02"
      "C",
      hot, &cells);
  EXPECT_EQ(got, (std::vector<Cell>{
                     {0, 'A', false}, {1, 'B', false}, {3, 'g', true}, {4, 'o', true}, {6, 'C', false}}));
  EXPECT_EQ(cells, 7);
  EXPECT_FALSE(hot);
  got = walk(
      "\x02"
      "X",
      hot, &cells);
  EXPECT_EQ(got, (std::vector<Cell>{{0, 'X', true}}));
  EXPECT_EQ(cells, 1);
  // The colour stays switched into the next line.
  EXPECT_TRUE(hot);
  got = walk("Y", hot);
  EXPECT_EQ(got, (std::vector<Cell>{{0, 'Y', true}}));
}

TEST(HelpLineWalk, RunsAndDictionaryCodesDrawTheirCharactersAndAnEscapedCodeIsNoSwitch) {
  bool hot = false;
  int cells = 0;
  // A run of three '-', code 0x93 "the", the escape 0xAF with code 2 ("Schedule"), whose second byte
  // is no colour switch.
  std::vector<Cell> got = walk("\xF2\x03-\x93\xAF\x02", hot, &cells);
  std::string chars;
  for (const Cell& c : got) chars += c.ch;
  EXPECT_EQ(chars, "---theSchedule");
  EXPECT_EQ(cells, 14);
  EXPECT_FALSE(hot);
  // A run cut off by the end of the line is drawn as the characters it holds.
  got = walk("A\xF2", hot, &cells);
  EXPECT_EQ(cells, 2);
  EXPECT_EQ(got.back().ch, '\xF2');
}

}  // namespace
}  // namespace nj93
