// The help menu behind F1 and the help viewer, driven through the whole program on the scripted
// console: the shipped screen and help files, and help files made for the case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "njdc/help_source.h"
#include "support/test_machine.h"

namespace nj93 {
namespace {

constexpr int kLeftEdge = 22;
constexpr int kFirstColumn = 24;

// A machine with the shipped data installed, and what the help tests look at.
struct HelpMachine {
  HelpMachine() { m.installData(); }

  // Compiles a help source and puts it into the program directory as fileName.
  void installHelp(const std::string& fileName, const std::string& source) {
    datac::Diagnostics diag;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(datac::compileHelpFile(fileName, {"test.hlp", source}, bytes, diag)) << diag.text();
    m.writeProgramFile(fileName, std::string(bytes.begin(), bytes.end()));
  }
  // A DU93.H93 whose section 1 (the NJ-1040) is one topic of numbered lines "Line 1" ... "Line n".
  void installNumberedLines(int n) {
    std::string source = "section 1\ntopic 1\n";
    for (int k = 1; k <= n; ++k) source += "| Line " + std::to_string(k) + "\n";
    installHelp("DU93.H93", source);
  }
  // The text of help row r (3-22), without trailing blanks.
  std::string helpRow(int r) {
    std::string t = m.con().text(r, kFirstColumn, 79);
    return t.substr(0, t.find_last_not_of(' ') + 1);
  }
  std::string row24() { return m.con().text(24, 3, 53); }
  bool endNoticeShown() { return m.con().text(23, 42, 60) == " END OF HELP TOPIC "; }
  // The row of the position mark on the frame's left edge, or 0.
  int markRow() {
    for (int r = 3; r <= 22; ++r) {
      if (m.con().charAt(r, kLeftEdge) == 0xB2) return r;
    }
    return 0;
  }

  // Types keys, then keys2 after looking at the screen (the bells and the screen the program waited
  // on), then runs the program.
  struct Seen {
    int bells = 0;
    std::string screen;
    std::string firstRow;
    int mark = 0;
  };
  Seen runInTwo(const std::string& keys, const std::string& keys2) {
    Seen seen;
    m.con().type(keys);
    m.con().then([&] {
      seen.bells = m.con().bells();
      seen.screen = m.con().screen();
      seen.firstRow = helpRow(3);
      seen.mark = markRow();
    });
    m.run(keys2);
    return seen;
  }

  test::TestMachine m;
};

class HelpFlow : public ::testing::Test, public HelpMachine {};

TEST_F(HelpFlow, F1ShowsTheHelpMenuAndEscReturnsToTheFormWithTheMenuScreenFileBack) {
  m.run("\"1\" \"1\" F1");
  EXPECT_TRUE(m.keysRanOut());
  EXPECT_NE(m.con().row(4).find(" HELP "), std::string::npos);
  EXPECT_NE(m.con().row(6).find("1  Help for this screen"), std::string::npos);
  EXPECT_EQ(m.s().forms.currentScreenFile, "NJSCRN3.S93");
  EXPECT_EQ(m.con().text(25, 73, 80), "F0Return");
  EXPECT_EQ(m.con().text(25, 1, 8), "F1      ") << "only F10 has a label on the help menu";

  HelpMachine other;
  other.m.run("\"1\" \"1\" F1 Esc");
  EXPECT_EQ(other.m.s().forms.currentScreenFile, "NJSCRN1.S93");
  EXPECT_EQ(other.m.s().forms.catalogue[0].copiesInReturn, 1);
  EXPECT_NE(other.m.con().screen().find("PG  1 of  8"), std::string::npos);
  EXPECT_EQ(other.m.con().row(4).find(" HELP "), std::string::npos);
}

TEST_F(HelpFlow, HelpForThisScreenShowsTheTopicOfTheScreenInUse) {
  m.run("\"1\" \"1\" Alt3 F1 \"1\"");
  EXPECT_EQ(helpRow(3), "NJ-1040  INCOME, LINES 13 TO 23");
  // The heading is highlighted; the text after it is in the window colour.
  const screen::ColourScheme& cs = m.s().video.colours;
  EXPECT_EQ(m.con().attrAt(3, kFirstColumn), cs.hotLetterColour);
  EXPECT_EQ(m.con().attrAt(5, kFirstColumn), cs.menuColour);
  // The frame, its arrows and the position mark, which is not at the top: the page does not start
  // at the start of the section.
  EXPECT_EQ(m.con().charAt(2, kLeftEdge), 0xC9);
  EXPECT_EQ(m.con().charAt(23, 80), 0xBC);
  EXPECT_EQ(m.con().charAt(3, kLeftEdge), 0x1E);
  EXPECT_EQ(m.con().charAt(22, kLeftEdge), 0x1F);
  EXPECT_GT(markRow(), 4);
  EXPECT_FALSE(endNoticeShown());
  // Viewing runs on: Home goes to the start of the section, topic 1.
  HelpMachine home;
  home.m.run("\"1\" \"1\" Alt3 F1 \"1\" Home");
  EXPECT_EQ(home.helpRow(3), "NJ-1040  NAME, ADDRESS AND SOCIAL SECURITY NUMBERS");
  EXPECT_EQ(home.markRow(), 4);
}

TEST_F(HelpFlow, HelpInASupportingFormShowsThatFormsSectionAndTheFormStaysInUse) {
  // Line 17 of the NJ-1040 (the sixth line of its screen 3) opens Schedule B.
  const std::string toScheduleB = "\"1\" \"1\" Alt3 Down Down Down Down Down F6";
  m.run(toScheduleB + " F1 \"1\"");
  EXPECT_EQ(helpRow(3), "SCHEDULE B  NET GAINS FROM DISPOSITION OF PROPERTY");
  EXPECT_EQ(m.s().forms.loadedForm(), 6);
  HelpMachine back;
  back.m.run(toScheduleB + " F1 \"1\" Esc");
  EXPECT_NE(back.m.con().row(1).find("SCHEDULE B"), std::string::npos);
  EXPECT_NE(back.m.con().screen().find("Capital gain distributions"), std::string::npos);
  HelpMachine up;
  up.m.run(toScheduleB + " F1 \"1\" Esc F10");
  EXPECT_NE(up.m.con().row(1).find("NJ-1040 RESIDENT RETURN"), std::string::npos);
  EXPECT_NE(up.m.con().screen().find("PG  3 of  8"), std::string::npos);
}

TEST_F(HelpFlow, TheMenuTopicsComeFromTheScreenHelpFiles) {
  struct Case {
    const char* choice;
    const char* heading;
  };
  const Case cases[] = {
      {"3", "USING THE PROGRAM"},
      {"4", "ENTERING DATA ON THE FORMS"},
      {"5", "SUPPORTING FORMS AND STATEMENTS"},
      {"6", "PRINTING"},
      {"7", "SAVING AND LOADING RETURNS"},
      {"8", "SETUP AND FILE UTILITIES"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    HelpMachine f;
    f.m.run(std::string("\"1\" \"1\" F1 \"") + c.choice + "\"");
    EXPECT_EQ(f.helpRow(3), c.heading);
  }
}

TEST_F(HelpFlow, AColourSwitchInTheMiddleOfALineTakesABlankCellOnEachSide) {
  installHelp("DU93.H93", "section 1\ntopic 1\n| Press{hot}F1{/hot}for help\n| Plain again\n");
  m.run("\"1\" \"1\" F1 \"1\"");
  const screen::ColourScheme& cs = m.s().video.colours;
  ASSERT_NE(cs.menuColour, cs.hotLetterColour);
  EXPECT_EQ(helpRow(3), "Press F1 for help");
  const int c = kFirstColumn;
  for (int k = 0; k < 5; ++k) EXPECT_EQ(m.con().attrAt(3, c + k), cs.menuColour) << k;
  EXPECT_EQ(m.con().charAt(3, c + 5), ' ');
  EXPECT_EQ(m.con().attrAt(3, c + 5), cs.menuColour);
  EXPECT_EQ(m.con().attrAt(3, c + 6), cs.hotLetterColour);
  EXPECT_EQ(m.con().attrAt(3, c + 7), cs.hotLetterColour);
  EXPECT_EQ(m.con().charAt(3, c + 8), ' ');
  EXPECT_EQ(m.con().attrAt(3, c + 8), cs.menuColour);
  for (int k = 9; k < 17; ++k) EXPECT_EQ(m.con().attrAt(3, c + k), cs.menuColour) << k;
  EXPECT_EQ(m.con().attrAt(4, c), cs.menuColour);
}

TEST_F(HelpFlow, PgDnOnTheLastPageSoundsTheBellAndLeavesThePage) {
  installNumberedLines(25);
  auto lastPage = runInTwo("\"1\" \"1\" F1 \"1\" PgDn", "PgDn");
  EXPECT_EQ(helpRow(3), "Line 21");
  EXPECT_EQ(helpRow(7), "Line 25");
  EXPECT_EQ(helpRow(8), "");
  EXPECT_TRUE(endNoticeShown());
  EXPECT_EQ(markRow(), 21);
  EXPECT_EQ(m.con().bells(), lastPage.bells + 1);
  EXPECT_EQ(m.con().screen(), lastPage.screen);
}

TEST_F(HelpFlow, EndFromTheFirstPageShowsTheLastTwentyLinesAndTheEndNotice) {
  installNumberedLines(30);
  auto first = runInTwo("\"1\" \"1\" F1 \"1\"", "End");
  EXPECT_EQ(first.firstRow, "Line 1");
  EXPECT_EQ(first.mark, 4);
  EXPECT_EQ(first.screen.find("END OF HELP TOPIC"), std::string::npos);
  EXPECT_EQ(helpRow(3), "Line 11");
  EXPECT_EQ(helpRow(22), "Line 30");
  EXPECT_TRUE(endNoticeShown());
  EXPECT_EQ(markRow(), 21);
}

TEST_F(HelpFlow, KeysThatHaveNothingToDoSoundTheBell) {
  struct Case {
    const char* keys;
    const char* firstRow;
    int bells;
  };
  const Case cases[] = {
      {"Up", "Line 1", 1},
      {"PgUp", "Line 1", 1},
      {"\"x\"", "Line 1", 1},
      {"Down", "Line 2", 0},
      {"Down Up", "Line 1", 0},
      {"PgDn PgUp", "Line 1", 0},
      {"End Down Down", "Line 13", 0},
      {"PgDn", "Line 21", 0},
      {"End Home", "Line 1", 0},
      {"PgDn Up Up", "Line 19", 0},
      {"End PgDn", "Line 11", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    HelpMachine f;
    f.installNumberedLines(30);
    auto seen = f.runInTwo("\"1\" \"1\" F1 \"1\"", c.keys);
    EXPECT_EQ(f.helpRow(3), c.firstRow);
    EXPECT_EQ(f.m.con().bells() - seen.bells, c.bells);
  }
  // Down stops at the last line: the page then shows it alone.
  HelpMachine last;
  last.installNumberedLines(3);
  auto seen = last.runInTwo("\"1\" \"1\" F1 \"1\" Down Down", "Down");
  EXPECT_EQ(last.helpRow(3), "Line 3");
  EXPECT_EQ(last.m.con().bells() - seen.bells, 1);
}

TEST_F(HelpFlow, EscF2AndF10LeaveTheViewerForTheForm) {
  for (const char* key : {"Esc", "F2", "F10"}) {
    SCOPED_TRACE(key);
    HelpMachine f;
    f.m.run(std::string("\"1\" \"1\" Alt2 F1 \"1\" ") + key);
    EXPECT_NE(f.m.con().screen().find("PG  2 of  8"), std::string::npos);
    EXPECT_EQ(f.m.s().forms.currentScreenFile, "NJSCRN1.S93");
    EXPECT_EQ(f.m.con().text(25, 1, 8), "F1 Help ");
  }
}

TEST_F(HelpFlow, AFormWithoutASectionGetsMessage51AndTheFormBack) {
  installHelp("DU93.H93", "section 2\ntopic 1\n| Nonresident help only\n");
  m.run("\"1\" \"1\" F1 \"1\"");
  EXPECT_EQ(row24(), "Help not available for this topic                  ");
  EXPECT_NE(m.con().screen().find("NJ-1040 RESIDENT RETURN"), std::string::npos);
  EXPECT_EQ(m.s().forms.currentScreenFile, "NJSCRN1.S93");
  // The nonresident return has its section.
  HelpMachine nr;
  nr.installHelp("DU93.H93", "section 2\ntopic 1\n| Nonresident help only\n");
  nr.m.run("\"1\" \"N\" F1 \"1\"");
  EXPECT_EQ(nr.helpRow(3), "Nonresident help only");
}

TEST_F(HelpFlow, ASectionLargerThanThePoolGetsMessage51AndTheFormBack) {
  // Section 1 of a DU93.H93 made byte by byte (the data compiler refuses it): topic 1 and lines that
  // fill more than the pool of 8,800 bytes, topic 2 after them.
  std::string file(52, '\0');
  file[0] = 52;
  file += "-\x01";
  for (int k = 1; k <= 600; ++k) file += "Line " + std::to_string(k) + " of a long topic\xFF";
  file += "-\x02Topic two\xFF~";
  ASSERT_GT(file.size(), 8800u);
  m.writeProgramFile("DU93.H93", file);
  m.run("\"1\" \"1\" F1 \"1\"");
  EXPECT_EQ(row24(), "Help not available for this topic                  ");
  EXPECT_NE(m.con().screen().find("NJ-1040 RESIDENT RETURN"), std::string::npos);
  EXPECT_EQ(m.con().screen().find("Line 1 of"), std::string::npos);
}

TEST_F(HelpFlow, AMissingHelpFileGetsMessage50) {
  for (const char* choice : {"1", "3", "6"}) {
    SCOPED_TRACE(choice);
    HelpMachine f;
    for (const char* name : {"DU93.H93", "NJSCRN1.H93", "NJSCRN2.H93"})
      ASSERT_TRUE(f.m.dos.remove(std::string("C:\\DU93\\") + name));
    f.m.run(std::string("\"1\" \"1\" F1 \"") + choice + "\"");
    EXPECT_EQ(f.row24(), "Help file must be installed on hard drive          ");
    EXPECT_NE(f.m.con().screen().find("PG  1 of  8"), std::string::npos);
  }
}

TEST_F(HelpFlow, AHelpFileOnDriveBIsFound) {
  test::TempDir b;
  {
    datac::Diagnostics diag;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(
        datac::compileHelpFile("NJSCRN2.H93", {"b.hlp", "topic 4\n| Printing help from B\n"}, bytes, diag));
    b.write("NJSCRN2.H93", std::string(bytes.begin(), bytes.end()));
  }
  ASSERT_TRUE(m.dos.remove("C:\\DU93\\NJSCRN2.H93"));
  ASSERT_TRUE(m.dos.mapDrive('B', b.path()));
  m.run("\"1\" \"1\" F1 \"6\"");
  EXPECT_EQ(helpRow(3), "Printing help from B");
}

}  // namespace
}  // namespace nj93
