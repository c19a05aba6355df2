// The return picker on the scripted console: paging, marks, the file search, the function keys of the
// modes, display names from the files' header records, and the change of directory with F3.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "files/return_picker.h"
#include "platform/dos_fs.h"
#include "screen/keycodes.h"
#include "support/files_fixture.h"

namespace nj93 {
namespace {

using namespace test::files_screen;

class ReturnPickerTest : public ::testing::Test {
 protected:
  test::FilesMachine m;
  Session& s = m.s();
  files::DirectoryList& d = s.directory;
  const screen::ColourScheme& cs = s.video.colours;

  // Saved returns F00, F01, ... in C:\RETURNS.
  void numberedReturns(int n) {
    for (int i = 0; i < n; ++i) {
      char name[4] = {'F', char('0' + i / 10), char('0' + i % 10), 0};
      m.writeReturn(std::string(name) + ".NJ3", std::string("TAXPAYER ") + name);
    }
  }
  void returnsNamed(const std::vector<std::string>& names) {
    for (const std::string& n : names) m.writeReturn(n + ".NJ3", n);
  }
  int choose(const std::string& keys, char mode = 'C', const char* extension = ".NJ3") {
    m.con().type(keys);
    char* path = mode == 'M' ? s.options.federalDataPath : s.options.dataPath;
    return files::chooseReturns(s, path, kPathCapacity, extension, mode);
  }
  // Types the keys into a new listing and leaves the picker waiting for the next key.
  void waitAfter(const std::string& keys, char mode = 'C', const char* extension = ".NJ3") {
    ASSERT_TRUE(m.runsOutOfKeys([&] { choose(keys, mode, extension); })) << keys;
  }
  std::vector<int> markedEntries() const {
    std::vector<int> v;
    for (int i = 0; i < d.count; ++i) {
      if (d.marked(i)) v.push_back(i);
    }
    return v;
  }
  std::string nameOfEntry(int i) const { return d.entries[static_cast<size_t>(i)].name; }
  std::string pageHints() const { return m.con().text(22, 11, 20); }
  // The list row whose name is drawn as the current one.
  int currentRow() const {
    for (int r = 0; r < 16; ++r) {
      if (m.con().attrAt(kListFirstRow + r, kNameColumn) == cs.selectionColour) return r;
    }
    return -1;
  }
};

TEST_F(ReturnPickerTest, OneFileStaysCurrentWhateverThePagingKeys) {
  returnsNamed({"SMITH"});
  waitAfter("PgUp PgDn End Home Down Up");
  EXPECT_EQ(m.shownNames(), (std::vector<std::string>{"SMITH"}));
  EXPECT_EQ(currentRow(), 0);
  EXPECT_EQ(m.con().attrAt(kListFirstRow, kNameColumn - 1), cs.selectionColour);  // a blank before it
  EXPECT_EQ(m.con().attrAt(kListFirstRow, kNameColumn + 8), cs.selectionColour);  // and after it
  EXPECT_EQ(pageHints(), std::string(10, ' '));
  EXPECT_EQ(choose("PgUp PgDn End Home Enter"), 1);
  EXPECT_EQ(markedEntries(), std::vector<int>{0});
}

TEST_F(ReturnPickerTest, SeventeenFilesMakeTwoPages) {
  numberedReturns(17);
  waitAfter("");
  EXPECT_EQ(m.shownNames().size(), 16u);
  EXPECT_EQ(m.shownNames().back(), "F15");
  EXPECT_EQ(pageHints(), "      PGDN");
  EXPECT_EQ(m.con().attrAt(22, 17), cs.menuColour);

  waitAfter("PgDn");
  EXPECT_EQ(m.shownNames(), (std::vector<std::string>{"F16"}));
  EXPECT_EQ(pageHints(), "PGUP      ");
  EXPECT_EQ(currentRow(), 0);
  // The rows past the end show nothing of the page before and their marks are not in use.
  EXPECT_EQ(m.con().text(kListFirstRow + 1, 1, 80), std::string(80, ' '));
  EXPECT_TRUE(s.forms.field(s.forms.screenFields(8).first + 1 + 5).displayOnly());
  EXPECT_FALSE(s.forms.field(s.forms.screenFields(8).first + 1).displayOnly());

  waitAfter("PgDn PgUp");
  EXPECT_EQ(m.shownNames().front(), "F00");
  EXPECT_EQ(choose("PgDn Enter"), 1);
  EXPECT_EQ(markedEntries(), std::vector<int>{16});
}

TEST_F(ReturnPickerTest, EndAndTheArrowsAtTheEdgesOfAPage) {
  numberedReturns(17);
  struct Case {
    const char* keys;
    std::vector<std::string> firstShown;  // the first names of the page shown
    int currentRow;
    int chosen;
  };
  const Case cases[] = {
      {"End", {"F16"}, 0, 16},  // the last entry alone at the top of an empty page
      {"End Home", {"F00", "F01"}, 0, 0},
      {"Down Down Down End", {"F16"}, 0, 16},
      {"Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down", {"F16"}, 0, 16},
      // Up above the top of the page makes the new current entry the top.
      {"End Up", {"F15", "F16"}, 0, 15},
      {"Tab ShiftTab ShiftTab", {"F00", "F01"}, 0, 0},
  };
  for (const Case& c : cases) {
    waitAfter(c.keys);
    std::vector<std::string> shown = m.shownNames();
    shown.resize(std::min(shown.size(), c.firstShown.size()));
    EXPECT_EQ(shown, c.firstShown) << c.keys;
    EXPECT_EQ(currentRow(), c.currentRow) << c.keys;
    EXPECT_EQ(choose(std::string(c.keys) + " Enter"), 1);
    EXPECT_EQ(markedEntries(), std::vector<int>{c.chosen}) << c.keys;
  }
  // With the last entry on the page End only moves the bar.
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(s.pf.dos.remove("C:\\RETURNS\\F1" + std::to_string(i) + ".NJ3"));
  d.stale = 1;
  waitAfter("End");
  EXPECT_EQ(m.shownNames().size(), 10u);
  EXPECT_EQ(currentRow(), 9);
}

TEST_F(ReturnPickerTest, FileSearchFindsTheFirstNameWithThePrefixOrElseTheFirstAboveIt) {
  returnsNamed({"ADAMS", "JONES", "SMITH"});
  struct Case {
    const char* keys;
    const char* chosen;
  };
  const Case cases[] = {
      {R"("S")", "SMITH"},
      {R"("K")", "SMITH"},  // no name begins with K: the first greater than K
      {R"("J")", "JONES"},
      {R"("j")", "JONES"},    // letters are made capitals
      {R"("JZ")", "SMITH"},   // the whole prefix counts
      {R"("SMZ")", "SMITH"},  // nothing matches and nothing is greater: the current entry stays
      {R"(Down "Z")", "JONES"},
      {R"("S" Backspace)", "ADAMS"},  // an empty prefix makes the first entry current
      {R"("SM" Left)", "SMITH"},
      {R"(End "1")", "ADAMS"},  // digits are search characters: every name is greater than 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(choose(std::string(c.keys) + " Enter"), 1) << c.keys;
    ASSERT_EQ(markedEntries().size(), 1u) << c.keys;
    EXPECT_EQ(nameOfEntry(markedEntries()[0]), c.chosen) << c.keys;
  }
}

TEST_F(ReturnPickerTest, TheSearchTextHoldsEightCharactersAndANinthReplacesTheEighth) {
  returnsNamed({"ABCDEFGH", "ABCDEFGI", "ZZ"});
  waitAfter(R"("abcdefgh")");
  EXPECT_EQ(m.con().text(4, 35, 57), "File Search: [ABCDEFGH]");
  EXPECT_EQ(m.con().attrAt(4, 35), cs.hotLetterColour);
  EXPECT_EQ(m.con().attrAt(4, 49), cs.menuColour);
  EXPECT_EQ(m.con().cursorCol, 55);  // column 56: the eighth place
  EXPECT_EQ(currentRow(), 0);
  waitAfter(R"("abcdefghi")");
  EXPECT_EQ(m.con().text(4, 49, 56), "ABCDEFGI");
  EXPECT_EQ(m.con().cursorCol, 55);
  EXPECT_EQ(currentRow(), 1);
  waitAfter(R"("ab" Backspace)");
  EXPECT_EQ(m.con().text(4, 49, 56), "A       ");
  EXPECT_EQ(m.con().cursorCol, 49);
}

TEST_F(ReturnPickerTest, NewestFirstListsAFileSavedAMinuteAgoFirst) {
  s.options.sortOrder = SortOrder::newestFirst;
  returnsNamed({"ADAMS", "ZED", "JONES"});
  m.setModified("RETURNS/ADAMS.NJ3", 1994, 4, 9, 17, 0);
  m.setModified("RETURNS/JONES.NJ3", 1993, 12, 1, 8, 15);
  m.setModified("RETURNS/ZED.NJ3", 1994, 4, 10, 9, 29);  // the clock stands at 09:30
  waitAfter("");
  EXPECT_EQ(m.shownNames(), (std::vector<std::string>{"ZED", "ADAMS", "JONES"}));
  EXPECT_EQ(m.con().text(kListFirstRow, kDateColumn, kDateColumn + 7), "04-10-94");
  EXPECT_EQ(m.con().text(kListFirstRow, kTimeColumn, kTimeColumn + 4), "09:29");
  EXPECT_EQ(m.con().text(kListFirstRow + 2, kDateColumn, kTimeColumn + 4), "12-01-93  08:15");
}

TEST_F(ReturnPickerTest, AFileDatedIn2001ShowsItsYearAs01) {
  returnsNamed({"LATE"});
  m.setModified("RETURNS/LATE.NJ3", 2001, 6, 7, 14, 3);
  waitAfter("");
  EXPECT_EQ(m.con().text(kListFirstRow, kDateColumn, kDateColumn + 7), "06-07-01");
  EXPECT_EQ(m.con().text(kListFirstRow, kTimeColumn, kTimeColumn + 4), "14:03");
}

TEST_F(ReturnPickerTest, UnsortedListsAreReadAtEveryListingSortedOnesReusedWhileUnchanged) {
  struct Case {
    char order;
    size_t namesAtSecondListing;
  };
  for (const Case& c : {Case{'1', 2}, Case{'2', 1}, Case{'3', 1}, Case{'4', 1}}) {
    test::FilesMachine fresh;
    Session& fs = fresh.s();
    fs.options.sortOrder = SortOrder(c.order);
    fresh.writeReturn("SMITH.NJ3", "JOHN SMITH");
    fresh.con().type("Esc");
    EXPECT_EQ(files::chooseReturns(fs, fs.options.dataPath, kPathCapacity, ".NJ3", 'C'), 27);
    fresh.writeReturn("JONES.NJ3", "MARY JONES");
    ASSERT_TRUE(fresh.runsOutOfKeys(
        [&] { files::chooseReturns(fs, fs.options.dataPath, kPathCapacity, ".NJ3", 'C'); }));
    EXPECT_EQ(fresh.shownNames().size(), c.namesAtSecondListing) << "order " << c.order;
  }
}

TEST_F(ReturnPickerTest, TheFunctionKeysAndPanelsOfEachMode) {
  for (const char* name : {"ADAMS", "JONES", "SMITH"}) {
    m.writeReturn(std::string(name) + ".NJ3", name);
    m.writeReturn(std::string(name) + ".BNJ", name);
    m.writeReturn(std::string(name) + ".R93", name, "", "FEDERAL");
  }
  struct Case {
    char mode;
    const char* extension;
    const char* panel;
    bool severalFilePanel;
    std::vector<int> afterF9;      // marked after F9 and Enter
    std::vector<int> afterSpaces;  // marked after Space, Space and Enter
  };
  const Case cases[] = {
      {'C', ".NJ3", "LOAD RETURN", false, {0}, {0}},     {'M', ".R93", "IMPORT FEDERAL", false, {0}, {0}},
      {'P', ".NJ3", "PRINT", true, {0, 1, 2}, {0, 1}},   {'O', ".NJ3", "COPY/MOVE", true, {0, 1, 2}, {0, 1}},
      {'D', ".NJ3", "DELETE", true, {0}, {0, 1}},  // no F9 in the delete mode
      {'R', ".BNJ", "RESTORE", true, {0, 1, 2}, {0, 1}},
  };
  for (const Case& c : cases) {
    waitAfter("", c.mode, c.extension);
    const bool all = c.afterF9.size() > 1;
    EXPECT_EQ(m.con().text(25, 65, 72), all ? "F9  ALL " : "F9      ") << c.mode;
    EXPECT_EQ(m.con().text(25, 17, 24), "F3ChgDir") << c.mode;
    EXPECT_EQ(m.con().text(25, 73, 80), "F0Return") << c.mode;
    EXPECT_EQ(std::string(trimRight(m.con().text(3, 62, 80))), c.panel) << c.mode;
    EXPECT_EQ(m.con().text(21, 40, 57) == "Space marks a file", c.severalFilePanel) << c.mode;
    EXPECT_EQ(m.shownNames(), (std::vector<std::string>{"ADAMS", "JONES", "SMITH"})) << c.mode;
    EXPECT_EQ(choose("F9 Enter", c.mode, c.extension), 1);
    EXPECT_EQ(markedEntries(), c.afterF9) << c.mode;
    EXPECT_EQ(choose("Space Space Enter", c.mode, c.extension), 1);
    EXPECT_EQ(markedEntries(), c.afterSpaces) << c.mode;
    d.stale = 1;  // the next mode lists another directory or extension
  }
}

TEST_F(ReturnPickerTest, MarkKeysOfTheSeveralFileModes) {
  returnsNamed({"ADAMS", "JONES", "SMITH", "YOUNG"});
  waitAfter("Space", 'P');
  EXPECT_EQ(m.con().charAt(kListFirstRow, kMarkColumn), 0xFB);
  EXPECT_EQ(m.con().attrAt(kListFirstRow, kMarkColumn), cs.hotLetterColour);
  EXPECT_EQ(currentRow(), 1);  // and the bar moved down
  EXPECT_EQ(m.con().attrAt(kListFirstRow, kNameColumn), cs.hotLetterColour);

  struct Case {
    const char* keys;
    std::vector<int> marked;
  };
  const Case cases[] = {
      {"Space Up Space Enter", {1}},     // toggled off again; Enter then marks the current one
      {R"("+" "+" "-" Enter)", {0, 1}},  // '-' on an unmarked entry leaves it unmarked
      {R"("+" Up "+" Enter)", {0}},     {R"(F9 Down "-" Enter)", {0, 2, 3}},
      {R"(Down "+" End Enter)", {1}},  // with a mark set Enter marks nothing more
  };
  for (const Case& c : cases) {
    EXPECT_EQ(choose(c.keys, 'P'), 1) << c.keys;
    EXPECT_EQ(markedEntries(), c.marked) << c.keys;
  }
  // A new listing starts with every mark blank.
  waitAfter("", 'P');
  EXPECT_EQ(m.con().charAt(kListFirstRow, kMarkColumn), ' ');
}

TEST_F(ReturnPickerTest, OneFileModesIgnoreTheMarkKeys) {
  returnsNamed({"ADAMS", "JONES", "SMITH"});
  waitAfter(R"(Space "+" "-" F9)");
  EXPECT_EQ(currentRow(), 0);
  EXPECT_EQ(m.con().text(4, 49, 56), "        ");  // '+' and '-' are no search characters
  EXPECT_EQ(m.con().charAt(kListFirstRow, kMarkColumn), ' ');
  EXPECT_EQ(choose(R"(Space "+" F9 Down Enter)"), 1);
  EXPECT_EQ(markedEntries(), std::vector<int>{1});
}

TEST_F(ReturnPickerTest, DisplayNamesComeFromTheHeaderRecords) {
  m.writeReturn("SMITH.NJ3", "JOHN Q SMITH");
  m.writeFile("RETURNS/SHORT.NJ3", test::headerRecord("SHORT NAME").substr(0, 40));  // 40 bytes only
  std::string notHeader = test::headerRecord("NOT A HEADER");
  notHeader[2] = 'F';
  m.writeFile("RETURNS/NOHEAD.NJ3", notHeader);
  m.writeFile("RETURNS/JONES.BNJ", test::headerRecord("BACKUP NAME"));  // only a backup
  m.writeReturn("SMITH.BNJ", "OLD NAME");
  m.writeReturn("ADAMS.R93", "FEDERAL ADAMS", "", "FEDERAL");
  const std::string blank(25, '_');  // a blank display name shows as an empty field
  auto displayName = [&](int r) {
    return m.con().text(kListFirstRow + r, kDisplayNameColumn, kDisplayNameColumn + 24);
  };
  struct Case {
    char mode;
    const char* extension;
    char showNames;
    std::vector<std::string> shown;
  };
  const std::string smith = "JOHN Q SMITH             ";
  const Case cases[] = {
      // NOHEAD (its first record is no header), SHORT (shorter than a header), SMITH
      {'C', ".NJ3", 'Y', {blank, blank, smith}},
      {'C', ".NJ3", 'N', {blank, blank, blank}},
      // JONES (no return of that name), SMITH (the name in the return, not in the backup)
      {'R', ".BNJ", 'Y', {blank, smith}},
      {'M', ".R93", 'Y', {"FEDERAL ADAMS            "}},  // federal returns in the federal data path
  };
  for (const Case& c : cases) {
    s.options.showNames = c.showNames;
    d.stale = 1;
    waitAfter("", c.mode, c.extension);
    std::vector<std::string> shown;
    for (size_t r = 0; r < m.shownNames().size(); ++r) shown.push_back(displayName(int(r)));
    EXPECT_EQ(shown, c.shown) << c.mode << c.showNames;
  }
}

TEST_F(ReturnPickerTest, ADriveErrorWhileReadingHeadersIsToldAndTheListStands) {
  test::TempDir diskette;
  ASSERT_TRUE(s.pf.dos.mapDrive('A', diskette.path()));
  for (int i = 0; i < 17; ++i)
    diskette.write("F" + std::to_string(10 + i) + ".NJ3", test::headerRecord("NAME"));
  copyCText(s.options.dataPath, sizeof s.options.dataPath, "A:\\");
  m.con().beforeKey(1, [&] { s.pf.dos.setDriveFault('A', platform::critical::kNotReady); });
  waitAfter("PgDn");
  EXPECT_EQ(m.messageRow(), "  Disk drive error");
  EXPECT_EQ(m.shownNames(), (std::vector<std::string>{"F26"}));
  EXPECT_EQ(m.con().text(kListFirstRow, kDisplayNameColumn, kDisplayNameColumn + 24), std::string(25, '_'));
}

TEST_F(ReturnPickerTest, EscAndF10LeaveWithoutAChoice) {
  returnsNamed({"SMITH"});
  EXPECT_EQ(choose("Esc"), 27);
  EXPECT_EQ(choose("F10"), 27);
  m.con().type("F10");
  EXPECT_EQ(files::returnPicker(s, d.count, s.options.dataPath, sizeof s.options.dataPath, 'C'),
            screen::key::kF10);
  EXPECT_FALSE(d.anyMarked());
  EXPECT_FALSE(m.con().cursorVisible());
}

TEST_F(ReturnPickerTest, AnEmptyDirectoryShowsNoPicker) {
  EXPECT_EQ(choose(""), 0);
  EXPECT_EQ(m.messageRow(), "  No tax returns found on data drive/path");
  EXPECT_EQ(m.con().text(4, 35, 47), std::string(13, ' '));
}

TEST_F(ReturnPickerTest, F3ToADirectoryWithoutReturnsPutsThePathBackAndChoosesNothing) {
  returnsNamed({"SMITH"});
  m.machine.drive.makeDirectory("EMPTY");
  EXPECT_EQ(choose(R"(F3 CtrlEnd "C:\\EMPTY" Enter)"), 1);
  EXPECT_EQ(m.messageRow(), "  No tax returns found on data drive/path");
  EXPECT_EQ(std::string(s.options.dataPath), "C:\\RETURNS");
  EXPECT_FALSE(d.anyMarked());
  EXPECT_EQ(d.count, 0);
  // The next listing reads the data path again.
  EXPECT_EQ(choose("Enter"), 1);
  EXPECT_EQ(markedEntries(), std::vector<int>{0});
}

TEST_F(ReturnPickerTest, F3EditsThePathInPlaceAndListsTheNewDirectory) {
  returnsNamed({"ADAMS", "SMITH"});
  m.machine.drive.makeDirectory("OTHER");
  m.writeReturn("JONES.NJ3", "MARY JONES", "", "OTHER");
  waitAfter("F3");
  EXPECT_EQ(d.stale, 1);
  EXPECT_EQ(m.con().text(11, 17, 41), "C:\\RETURNS               ");
  EXPECT_EQ(m.con().text(25, 9, 16), "F2  Go  ");
  EXPECT_EQ(m.con().text(25, 17, 24), "F3      ");
  EXPECT_EQ(m.con().charAt(9, 15), 0xC9);  // the panel's frame
  // A directory that does not exist is refused and edited again.
  waitAfter(R"(F3 CtrlEnd "C:\\NOSUCH" Enter)");
  EXPECT_EQ(m.messageRow(), "  Drive and/or path invalid.");
  EXPECT_EQ(m.con().cursorRow, 10);
  copyCText(s.options.dataPath, sizeof s.options.dataPath, "C:\\RETURNS");  // the run was cut short

  EXPECT_EQ(choose(R"(F3 CtrlEnd "C:\\NOSUCH" Enter CtrlEnd "C:\\OTHER" Enter Enter)"), 1);
  EXPECT_EQ(std::string(s.options.dataPath), "C:\\OTHER");
  EXPECT_EQ(d.count, 1);
  EXPECT_EQ(nameOfEntry(0), "JONES");
  EXPECT_EQ(markedEntries(), std::vector<int>{0});
  // F10 on the panel takes the path as it stands.
  EXPECT_EQ(choose(R"(F3 CtrlEnd "C:\\RETURNS" F10 End Enter)"), 1);
  EXPECT_EQ(std::string(s.options.dataPath), "C:\\RETURNS");
  EXPECT_EQ(nameOfEntry(markedEntries()[0]), "SMITH");
}

}  // namespace
}  // namespace nj93
