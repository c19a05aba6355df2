// The setup menu and its screens, through the main menu and the form editor, on the shipped data:
// directories (and the temporary storage file that follows them), colours, the paid preparer, the
// header code, the menu's bar, and the read-only summary.
#include <gtest/gtest.h>

#include <string>

#include "core/record.h"
#include "core/text.h"
#include "forms/join_path.h"
#include "forms/main_record.h"
#include "screen/video.h"
#include "setup/setup_menu.h"
#include "startup/options.h"
#include "storage/temp_store.h"
#include "support/test_machine.h"

namespace nj93 {
namespace {

namespace mf = forms::mf;

// The largest total size DOS reports below 2,000,000 bytes and the smallest at or above it (whole
// clusters of 512 bytes).
constexpr int64_t kJustBelow = 3906 * 512;  // 1,999,872
constexpr int64_t kJustAbove = 3907 * 512;  // 2,000,384

class SetupFlow : public ::testing::Test {
 protected:
  void SetUp() override { m.installData(); }
  Session& s() { return m.s(); }
  Options& o() { return m.s().options; }
  std::string screen() { return m.con().screen(); }
  bool shows(const std::string& text) { return screen().find(text) != std::string::npos; }
  std::string message() {
    std::string t = m.con().text(24, 3, 53);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return s().messages.shown ? t : "";
  }
  void setPath(char* path, const char* value) { copyCText(path, kPathCapacity, value); }
  // After the start-up: the paths screen alone (as the setup menu shows it) with the keys typed.
  void pathsScreen(const std::string& keys) {
    ASSERT_TRUE(s().forms.useScreenFile("NJSCRN3.S93"));
    m.con().type(keys);
    setup::pathsAndOptionsScreen(s());
  }
  test::TestMachine m;
};

// Keys of the paths screen: to the temporary directory (the third field), its old text wiped.
constexpr const char* kToTempPath = "Enter Enter CtrlEnd ";

TEST_F(SetupFlow, TheMainMenuOpensTheSetupMenuAndTheSubScreens) {
  m.run("\"4\"");
  EXPECT_TRUE(shows(" SETUP "));
  EXPECT_EQ(s().forms.currentScreenFile, "NJSCRN3.S93");
  EXPECT_EQ(m.con().text(25, 73, 80), "F0Return");
  struct Case {
    const char* key;
    const char* title;
  };
  for (const Case& c : {Case{"1", " DIRECTORIES AND OPTIONS "}, Case{"2", " SCREEN COLORS "},
                        Case{"3", " PAID PREPARER "}, Case{"4", " HEADER CODE "}}) {
    SCOPED_TRACE(c.key);
    test::TestMachine t;
    t.installData();
    t.run(std::string("\"4\" \"") + c.key + "\"");
    ASSERT_TRUE(t.keysRanOut());
    std::string text = t.con().screen();
    EXPECT_NE(text.find(c.title), std::string::npos);
    EXPECT_EQ(text.find(" SETUP "), std::string::npos) << "the window rows 3-22 are cleared first";
    EXPECT_EQ(t.con().text(1, 1, 10), "DU93 00000");
    EXPECT_EQ(t.con().text(25, 9, 16), std::string(c.key) == "2" ? "F2Deflts" : "F2      ");
  }
}

TEST_F(SetupFlow, LeavingTheSetupMenuPutsTheMenuScreenFileBack) {
  for (const char* leave : {"Esc", "F10", "\"Q\"", "\"q\""}) {
    SCOPED_TRACE(leave);
    test::TestMachine t;
    t.installData();
    t.run(std::string("\"4\" ") + leave);
    ASSERT_TRUE(t.keysRanOut());
    EXPECT_EQ(t.s().forms.currentScreenFile, "NJSCRN1.S93");
    EXPECT_NE(t.con().screen().find("MAIN MENU"), std::string::npos);
    EXPECT_EQ(t.con().screen().find(" SETUP "), std::string::npos);
  }
}

TEST_F(SetupFlow, TheBarStartsAfterTheLastChoiceAndOnTheFirstItemAfterLeaving) {
  const uint8_t bar = s().video.colours.selectionColour;
  // Items are on rows 13 ("1"), 14, 15, 16 and 18 ("Q"), their bar from column 27.
  struct Case {
    const char* keys;
    int barRow;
  };
  const Case cases[] = {
      {"\"4\"", 13},
      {"\"4\" \"1\" Esc", 14},
      {"\"4\" \"2\" Esc", 15},
      {"\"4\" Down Down Down Enter Esc", 18},  // after 4 comes Q
      {"\"4\" \"1\" Esc \"q\" \"4\"", 13},     // leaving starts the next visit on the first item
      {"\"4\" \"3\" Esc Enter Esc", 18},       // Enter on the bar, which was on 4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    test::TestMachine t;
    t.installData();
    t.run(c.keys);
    ASSERT_TRUE(t.keysRanOut());
    for (int row : {13, 14, 15, 16, 18})
      EXPECT_EQ(t.con().attrAt(row, 27) == bar, row == c.barRow) << "row " << row;
  }
}

TEST_F(SetupFlow, TheMenuHasItsOwnKeysAgainAfterTheColourScreen) {
  // F2 "Deflts" belongs to the colour screen only: on the menu it is no key and changes nothing.
  m.run("\"4\" \"2\" Esc F2");
  ASSERT_TRUE(m.keysRanOut());
  EXPECT_EQ(m.con().text(25, 9, 16), "F2      ");
  EXPECT_EQ(message(), "");
  EXPECT_TRUE(shows(" SETUP "));
}

TEST_F(SetupFlow, ADataDirectoryInSmallLettersIsStoredInCapitalsAndListedAfresh) {
  m.drive.makeDirectory("RETURNS");
  for (const char* f : {"DU93/ALPHA.NJ3", "DU93/BETA.NJ3", "RETURNS/ALPHA.NJ3", "RETURNS/GAMMA.NJ3"})
    m.drive.write(f, "");
  // The returns of C:\DU93 are listed; then the directory is changed on the setup screen.
  m.con().type("\"1\" \"2\"");
  m.con().then([&] {
    EXPECT_TRUE(shows("BETA"));
    EXPECT_FALSE(shows("GAMMA"));
  });
  m.con().type(R"(Esc "Q" "4" "1" CtrlEnd "c:\\returns" Esc "Q" "1" "2")");
  m.con().then([&] {
    EXPECT_TRUE(shows("GAMMA")) << "the directory is read again";
    EXPECT_FALSE(shows("BETA"));
  });
  EXPECT_EQ(m.run("Esc \"Q\" Esc"), 0);
  EXPECT_STREQ(o().dataPath, "C:\\RETURNS");
  const std::string opt = m.drive.read("DU93/DU93.OPT").value_or("");
  EXPECT_NE(opt.find("\nBC:\\RETURNS\r\n"), std::string::npos) << opt;
}

TEST_F(SetupFlow, TheOptionsOfThePathsScreenAreTyped) {
  // Past the three directories: rounding, auto-advance, names in lists, the order of lists.  A full
  // field is left at once while auto-advance is on, which it is no longer when the next field is typed.
  m.startUp();
  pathsScreen("Enter Enter Enter \"Y\" \"n\" \"N\" Enter \"4\" Esc");
  EXPECT_EQ(o().roundToWholeDollars, 'Y');
  EXPECT_EQ(o().autoAdvance, 'N');
  EXPECT_EQ(o().showNames, 'N');
  EXPECT_EQ(o().sortOrder, SortOrder::newestFirst);
  EXPECT_EQ(s().directory.stale, 1);
  // An order outside 1-4 is refused where it is typed; F10 leaves as Esc does.
  std::string shown;
  m.con().type("Enter Enter Enter Enter Enter Enter \"5\" Enter");
  m.con().then([&] { shown = message(); });
  pathsScreen("\"1\" F10");
  EXPECT_EQ(shown, "Invalid value");
  EXPECT_EQ(o().sortOrder, SortOrder::asFound);
}

TEST_F(SetupFlow, TheTemporaryStorageModeIsDecidedOnEveryExit) {
  m.dos.mapDrive('D', m.drive.path());  // another drive letter for the same folder
  struct Case {
    const char* temp;
    const char* data;
    int64_t totalOfC, totalOfD;
    int mode;
  };
  const Case cases[] = {
      {"C:\\DU93", "C:\\DU93", kJustBelow, 100'000'000, 1},
      {"C:\\DU93", "C:\\DU93", kJustAbove, 100'000'000, 2},
      {"D:\\", "C:\\DU93", kJustBelow, 1'000'000, 2},  // two drives: whatever their size
      {"D:\\", "D:\\DU93", 100'000'000, 1'000'000, 1},
      {"Q:\\", "Q:\\DU93", 100'000'000, 100'000'000, 1},  // a drive DOS cannot size
  };
  m.startUp();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.temp) + " " + c.data);
    m.dos.setSpace('C', 500'000, c.totalOfC);
    m.dos.setSpace('D', 500'000, c.totalOfD);
    setPath(o().tempPath, c.temp);
    setPath(o().dataPath, c.data);
    s().temp.tempStoreMode = 0;
    pathsScreen("Esc");  // nothing changed, and still decided
    EXPECT_EQ(s().temp.tempStoreMode, c.mode);
  }
  EXPECT_EQ(storage::tempStoreModeFor('C', 'C', 1'999'999), 1);
  EXPECT_EQ(storage::tempStoreModeFor('C', 'C', 2'000'000), 2);
  EXPECT_EQ(storage::tempStoreModeFor('C', 'C', -1), 1);
  EXPECT_EQ(storage::tempStoreModeFor('D', 'C', 0), 2);
}

TEST_F(SetupFlow, WithoutAReturnAChangedTempPathOnlyNamesAnotherFile) {
  m.drive.makeDirectory("TMP");
  m.startUp();
  const auto before = m.drive.list("DU93");
  pathsScreen(std::string(kToTempPath) + R"("c:\\tmp" Esc)");
  EXPECT_STREQ(o().tempPath, "C:\\TMP");
  EXPECT_EQ(s().temp.tempStorePath, "C:\\TMP\\TEMP!.S93");
  EXPECT_EQ(m.drive.list("DU93"), before);
  EXPECT_TRUE(m.drive.list("TMP").empty());
  EXPECT_EQ(s().temp.tempStoreFile, -1);
  EXPECT_EQ(m.dos.openCount(), 0);
}

// --- Colours ------------------------------------------------------------------------------------------

// The colour screen alone (as the setup menu shows it) with the keys typed; the numbers afterwards in
// the order of the screen's fields.
std::string colourScreen(test::TestMachine& m, const std::string& keys) {
  EXPECT_TRUE(m.s().forms.useScreenFile("NJSCRN3.S93"));
  m.con().type(keys);
  setup::colourScreen(m.s());
  std::string numbers;
  for (int k : {0, 1, 2, 3, 4, 5, 9, 6, 7, 8}) numbers += cText(m.s().options.colourNumbers[k], 2);
  return numbers;
}

TEST(ColourScreen, F2ThenEscGivesTheDefaultsOfTheDisplayKind) {
  for (char kind : {'C', 'M'}) {
    SCOPED_TRACE(kind);
    test::TestMachine m;
    m.installData();
    if (kind == 'M') m.console.equipmentWord = platform::kEquipmentMono80;
    m.startUp();
    Session& s = m.s();
    // Other numbers first: a yellow screen text on a blue background.
    colourScreen(m, "Tab \"14\" Esc");
    ASSERT_NE(s.video.colours, screen::ColourScheme::colourDefaults());
    const std::string numbers = colourScreen(m, "F2 Esc");
    screen::ColourScheme expected =
        kind == 'M' ? screen::ColourScheme::monochromeDefaults() : screen::ColourScheme::colourDefaults();
    if (kind == 'M') {
      // The derivation gives the clearing colour light grey on black (0x07) where the built-in
      // defaults have black on black (0x00): the cleared cells look the same.
      EXPECT_EQ(s.video.colours.screenColour, 0x07);
      expected.screenColour = 0x07;
    }
    EXPECT_EQ(s.video.colours, expected);
    EXPECT_EQ(numbers, kind == 'M' ? "00071507071515000715" : "01071507111115030015");
  }
}

TEST(ColourScreen, TheNumbersShowAtOnceAndTakeEffectOnLeaving) {
  test::TestMachine m;
  m.installData();
  m.startUp();
  Session& s = m.s();
  const screen::ColourScheme before = s.video.colours;
  std::string whileOpen;
  m.con().type("Tab \"14\" F2");
  m.con().then([&] {
    whileOpen = m.con().text(7, 35, 36);  // the screen text's field, back to its default
    EXPECT_EQ(s.video.colours, before) << "nothing changes while the screen is open";
  });
  colourScreen(m, "Esc");
  EXPECT_EQ(whileOpen, "07");
}

TEST(ColourScreen, TheAttributesDerivedFromTheNumbers) {
  struct Case {
    const char* keys;
    const char* what;
    uint8_t screen::ColourScheme::*attribute;
    uint8_t value;
  };
  using CS = screen::ColourScheme;
  const Case cases[] = {
      {"\"09\" Esc", "a bright background loses its bright bit", &CS::backgroundNibble, 0x10},
      {"\"09\" Esc", "the clearing colour is light grey on it", &CS::screenColour, 0x17},
      {"\"09\" \"14\" Esc", "yellow text on it", &CS::textColour, 0x1E},
      {"\"12\" Esc", "background 12 is red", &CS::backgroundNibble, 0x40},
      // Field 8 is the window background, 10 the selection letters.
      {"Down Down Down Down Down Down Down \"00\" \"00\" \"14\" Esc", "a black window: black on grey bar",
       &CS::selectionColour, 0x70},
      {"Down Down Down Down Down Down Down \"01\" \"07\" \"14\" Esc", "else the letters' colour on black",
       &CS::selectionColour, 0x0E},
      {"Down Down Down \"15\" Esc", "key labels: the field colour behind the screen colour",
       &CS::keyLabelColour, 0x71},
      {"Down Down Down Down Down Down \"12\" Esc", "frames on the window background", &CS::frameColour, 0x3C},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestMachine m;
    m.installData();
    m.startUp();
    colourScreen(m, c.keys);
    EXPECT_EQ(m.s().video.colours.*c.attribute, c.value);
  }
}

TEST(ColourScreen, ANumberAbove15IsRefusedWhereItIsTyped) {
  test::TestMachine m;
  m.installData();
  m.startUp();
  std::string shown;
  m.con().type("\"16\"");
  m.con().then([&] { shown = m.con().text(24, 3, 15); });
  EXPECT_EQ(colourScreen(m, "\"03\" Esc").substr(0, 2), "03");
  EXPECT_EQ(shown, "Invalid value");
  EXPECT_EQ(m.s().video.colours.backgroundNibble, 0x30);
}

// --- Preparer and header code ------------------------------------------------------------------------------

TEST_F(SetupFlow, ThePreparersDataIsTypedIntoTheOptions) {
  m.run(R"("4" "3" "X" "PAT PREPARER" Enter "ACME TAX" Enter "1 MAIN ST" Enter "TRENTON" Enter "NJ")"
        R"( "08601" Enter "123456789" Enter "987654321" "6095551212" "PTIN1" Esc "Q" Esc)");
  EXPECT_EQ(o().preparerSelfEmployed, 'X');
  EXPECT_STREQ(o().preparerName, "PAT PREPARER                  ");
  EXPECT_STREQ(o().preparerFirm, "ACME TAX                      ");
  EXPECT_STREQ(o().preparerAddress, "1 MAIN ST                     ");
  EXPECT_STREQ(o().preparerCity, "TRENTON             ");
  EXPECT_STREQ(o().preparerState, "NJ");
  EXPECT_STREQ(o().preparerZip, "08601     ");
  EXPECT_STREQ(o().preparerEin, "12-3456789 ");
  EXPECT_STREQ(o().preparerSsn, "987-65-4321");
  EXPECT_STREQ(o().preparerPhone, "609-555-1212");
  EXPECT_STREQ(o().preparerOther, "PTIN1 ");
  const std::string opt = m.drive.read("DU93/DU93.OPT").value_or("");
  EXPECT_NE(opt.find("\nLPAT PREPARER                  \r\n"), std::string::npos);
  EXPECT_NE(opt.find("\nJX\r\n"), std::string::npos);
}

TEST_F(SetupFlow, TheHeaderCodeEndsWithEnterAndShowsOnTheTopRow) {
  for (const char* end : {"Enter", "Esc", "F10"}) {
    SCOPED_TRACE(end);
    test::TestMachine t;
    t.installData();
    t.run(std::string("\"4\" \"4\" \"AB\" ") + end + " \"1\"");
    ASSERT_TRUE(t.keysRanOut());
    EXPECT_STREQ(t.s().options.headerCode, "AB   ");
    EXPECT_NE(t.con().screen().find(" DIRECTORIES AND OPTIONS "), std::string::npos);
    EXPECT_EQ(t.con().text(1, 1, 10), "DU93 AB   ");
  }
}

// --- Setup and summary from the form editor -----------------------------------------------------------

TEST_F(SetupFlow, TheEditorOpensTheSetupMenuAndRepaintsItsFormAfterwards) {
  for (const char* open : {"AltS", "F5 \"7\""}) {
    SCOPED_TRACE(open);
    test::TestMachine t;
    t.installData();
    t.con().type(std::string("\"1\" \"1\" ") + open);
    t.con().then([&] { EXPECT_NE(t.con().screen().find(" SETUP "), std::string::npos); });
    t.run("\"4\" \"XY\" Enter Esc");
    ASSERT_TRUE(t.keysRanOut());
    EXPECT_EQ(t.s().forms.currentScreenFile, "NJSCRN1.S93");
    EXPECT_NE(t.con().screen().find("NJ-1040 RESIDENT RETURN"), std::string::npos);
    EXPECT_EQ(t.con().screen().find(" SETUP "), std::string::npos);
    EXPECT_EQ(t.con().text(1, 1, 10), "DU93 XY   ");
    EXPECT_EQ(t.con().text(25, 1, 16), "F1 Help F2 Save ");
  }
}

TEST_F(SetupFlow, TheSummaryShowsTheMainFormsTotalsUntilAKey) {
  struct Case {
    const char* newReturn;
    MoneyMember lines[10];
  };
  const MoneyMember none{0, 0};
  const Case cases[] = {
      {"\"1\"",
       {mf::grossIncome, mf::totalDeductions, mf::taxableIncome, mf::tax, mf::otherJurisdictionCredit,
        mf::additionalTax, mf::totalTax, mf::totalPayments, mf::overpayment, mf::balanceDue}},
      {"\"N\"",
       {mf::grossIncomeNj, mf::nrTotalDeductions, mf::nrTaxableIncome, mf::taxOnAllIncome, none, none,
        mf::totalTax, mf::nrTotalPayments, mf::overpayment, mf::balanceDue}},
  };
  for (const Case& c : cases) {
    for (const char* open : {"AltT", "F5 \"6\""}) {
      SCOPED_TRACE(std::string(c.newReturn) + " " + open);
      test::TestMachine t;
      t.installData();
      RecordView rec(t.s().forms.mainRecord());
      t.con().type(std::string("\"1\" ") + c.newReturn);
      // Amounts as a computation left them, 1.01 to 10.10, and the two members that only the resident
      // form shows given amounts too: the nonresident summary must not show them.
      t.con().then([&] {
        for (int k = 0; k < 10; ++k) {
          if (c.lines[k].offset != 0) rec.set(c.lines[k], 101 * (k + 1));
        }
        rec.set(mf::otherJurisdictionCredit, 505);
        rec.set(mf::additionalTax, 606);
      });
      t.con().type(open);
      std::string summary[10];
      t.con().then([&] {
        const int rows[10] = {6, 7, 8, 10, 11, 12, 13, 15, 16, 17};
        for (int k = 0; k < 10; ++k) summary[k] = t.con().text(rows[k], 58, 69);
        EXPECT_EQ(t.s().forms.currentScreenFile, "NJSCRN3.S93");
        EXPECT_NE(t.con().screen().find(" TAX SUMMARY "), std::string::npos);
      });
      t.run("\"x\"");  // any key returns
      ASSERT_TRUE(t.keysRanOut());
      for (int k = 0; k < 10; ++k) {
        const bool shown = c.lines[k].offset != 0;
        std::string amount = std::to_string(k + 1) + "." + (k + 1 < 10 ? "0" : "") + std::to_string(k + 1);
        EXPECT_EQ(summary[k], shown ? std::string(12 - amount.size(), ' ') + amount : "        0.00")
            << "field " << k + 1;
      }
      EXPECT_EQ(t.s().forms.currentScreenFile, "NJSCRN1.S93");
      EXPECT_EQ(t.con().screen().find(" TAX SUMMARY "), std::string::npos) << "the editor repainted its form";
    }
  }
}

// --- The temporary storage file of a return being worked on ---------------------------------------------

// A machine on which a new resident return is started (its temporary storage file in C:\DU93, in the
// mode that C:'s size gives), with bytes put away as the copies of a multi-copy form would be; then the
// setup menu is opened from the editor (Alt-S) and its first screen chosen.
struct WorkedOn {
  explicit WorkedOn(int64_t totalOfC) {
    m.installData();
    m.drive.makeDirectory("TMP");
    m.dos.setSpace('C', 1'000'000, totalOfC);
    m.con().type("\"1\" \"1\"");
    m.con().then([this] { putAway("COPY ONE COPY TWO"); });
    m.con().type("AltS \"1\"");
  }
  void putAway(const std::string& bytes) {
    storage::TempStore& p = m.s().temp;
    int h = p.tempStoreMode == 2 ? p.tempStoreFile : m.dos.open(p.tempStorePath, "w+b");
    ASSERT_GE(h, 0);
    ASSERT_EQ(m.dos.write(h, bytes.data(), long(bytes.size())), long(bytes.size()));
    if (p.tempStoreMode == 1) m.dos.close(h);
    p.tempStoreUsed = true;
    p.tempStoreImage.assign(bytes.begin(), bytes.end());
  }
  storage::TempStore& temp() { return m.s().temp; }
  test::TestMachine m;
};

TEST(TempStoreMove, AChangedTempPathMovesTheFileWithItsCopies) {
  for (int64_t total : {kJustAbove, kJustBelow}) {  // mode 2: kept open; mode 1: opened for each use
    SCOPED_TRACE(total);
    WorkedOn w(total);
    const int mode = total == kJustAbove ? 2 : 1;
    w.m.run(std::string(kToTempPath) + R"("c:\\tmp" Esc)");
    ASSERT_TRUE(w.m.keysRanOut());
    EXPECT_FALSE(w.m.drive.exists("DU93/TEMP!.S93"));
    EXPECT_EQ(w.m.drive.read("TMP/TEMP!.S93"), "COPY ONE COPY TWO");
    EXPECT_EQ(w.temp().tempStorePath, "C:\\TMP\\TEMP!.S93");
    EXPECT_EQ(w.temp().tempStoreMode, mode);
    if (mode == 2) {
      ASSERT_GE(w.temp().tempStoreFile, 0);
      EXPECT_EQ(w.m.dos.size(w.temp().tempStoreFile), 17) << "the file kept open is the new one";
    } else {
      EXPECT_EQ(w.temp().tempStoreFile, -1);
      EXPECT_EQ(w.m.dos.openCount(), 0);
    }
  }
}

TEST(TempStoreMove, AnotherSpellingOfTheDirectoryMovesNothingButDecidesTheModeAgain) {
  struct Case {
    const char* typed;  // in the key script's quotes
    const char* kept;
  };
  const Case cases[] = {
      {R"(c:\\du93)", "C:\\DU93"},        // the comparison ignores case
      {R"(C:\\DU93\\.)", "C:\\DU93\\."},  // the same directory written otherwise
      {R"(C:\\TMP\\..\\DU93)", "C:\\TMP\\..\\DU93"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept);
    WorkedOn w(kJustAbove);
    w.m.con().type(std::string(kToTempPath) + "\"" + c.typed + "\"");
    // While the screen is open the drive shrinks: leaving it decides the mode again.
    w.m.con().then([&] { w.m.dos.setSpace('C', 1'000'000, kJustBelow); });
    w.m.run("Esc");
    ASSERT_TRUE(w.m.keysRanOut());
    EXPECT_STREQ(w.m.s().options.tempPath, c.kept);
    EXPECT_FALSE(w.m.s().messages.shown);
    EXPECT_EQ(w.m.drive.read("DU93/TEMP!.S93"), "COPY ONE COPY TWO") << "the file stays where it is";
    EXPECT_EQ(w.temp().tempStoreMode, 1);
    EXPECT_EQ(w.temp().tempStoreFile, -1) << "mode 1 keeps no file open";
  }
}

TEST(TempStoreMove, AFileThatCannotBeMovedStaysWhereItWas) {
  WorkedOn w(kJustAbove);
  w.m.dos.mapDrive('D', w.m.drive.path() + "/TMP");
  w.m.dos.setDriveFault('D', platform::critical::kWriteProtect, true);
  w.m.run(std::string(kToTempPath) + R"("d:\\" Esc)");
  ASSERT_TRUE(w.m.keysRanOut());
  EXPECT_EQ(w.m.con().text(24, 3, 30), "Error with temp storage file");
  EXPECT_STREQ(w.m.s().options.tempPath, "C:\\DU93") << "the directory that works is kept";
  EXPECT_EQ(w.temp().tempStorePath, "C:\\DU93\\TEMP!.S93");
  EXPECT_EQ(w.m.drive.read("DU93/TEMP!.S93"), "COPY ONE COPY TWO");
  EXPECT_FALSE(w.m.drive.exists("TMP/TEMP!.S93"));
  ASSERT_GE(w.temp().tempStoreFile, 0);
  EXPECT_EQ(w.m.dos.size(w.temp().tempStoreFile), 17);
}

TEST(TempStoreMove, AnOldFileThatCannotBeOpenedIsWrittenFromWhatTheRunPutAway) {
  WorkedOn w(kJustBelow);  // mode 1: the file is opened for each use
  w.m.con().type(std::string(kToTempPath) + R"("c:\\tmp")");
  w.m.con().then([&] { ASSERT_TRUE(w.m.dos.remove(w.temp().tempStorePath)); });  // lost meanwhile
  w.m.run("Esc");
  ASSERT_TRUE(w.m.keysRanOut());
  EXPECT_EQ(w.m.drive.read("TMP/TEMP!.S93"), "COPY ONE COPY TWO");
  EXPECT_EQ(w.temp().tempStorePath, "C:\\TMP\\TEMP!.S93");
}

TEST(TempStoreMove, AReturnBegunInMode1GetsItsFileWhenTheModeBecomes2) {
  test::TestMachine m;
  m.installData();
  m.dos.mapDrive('D', m.drive.path());
  m.dos.setSpace('C', 1'000'000, kJustBelow);  // mode 1: no file until a copy is put away
  m.con().type("\"1\" \"1\"");
  m.con().then([&] {
    EXPECT_EQ(m.s().temp.tempStoreMode, 1);
    EXPECT_FALSE(m.drive.exists("DU93/TEMP!.S93"));
  });
  // The returns' directory on another drive: mode 2, which keeps the file open.
  m.run(R"(AltS "1" CtrlEnd "d:\\du93" Esc)");
  ASSERT_TRUE(m.keysRanOut());
  const storage::TempStore& p = m.s().temp;
  EXPECT_EQ(p.tempStoreMode, 2);
  ASSERT_GE(p.tempStoreFile, 0);
  EXPECT_TRUE(p.tempStoreUsed);
  EXPECT_TRUE(m.drive.exists("DU93/TEMP!.S93"));
}

}  // namespace
}  // namespace nj93
