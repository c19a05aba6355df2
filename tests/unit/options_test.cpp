// The options file DU93.OPT: reading each key's line, the colours derived from the 'E' line, lines that
// are short, unknown or end in CR LF, writing every key in its order, the round trip, and the choice of
// the temporary storage mode.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "core/text.h"
#include "startup/options.h"
#include "support/test_machine.h"

namespace nj93 {
namespace {

class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m.dos.changeDirectory("C:\\DU93"));
    s.program.programPath = "C:\\DU93";
    s.program.programDrive = 2;
    // Printer type 1's driver, whose first codes the defaults take into the manual tables.
    m.writeProgramFile("EPSON9.DRV",
                       "A=\"\x1B@\"\nB=\"\x1B"
                       "E\"\nC=\"\x1B-1\"\n5=120\n");
  }
  void defaults() {
    startup::setDefaultOptions(s);
    s.messages.lastMessage.reset();
  }
  // Reads an options file holding these bytes.
  void read(const std::string& bytes) {
    m.writeProgramFile("DU93.OPT", bytes);
    int h = m.dos.open("DU93.OPT", "rt");
    ASSERT_GE(h, 0);
    startup::readOptions(s, h);
    m.dos.close(h);
  }
  // Writes DU93.OPT and returns its lines as written to disk (CR LF ends split off).
  std::vector<std::string> written() {
    m.dos.remove("C:\\DU93\\DU93.OPT");
    startup::writeOptions(s);
    auto bytes = m.drive.read("DU93/DU93.OPT");
    EXPECT_TRUE(bytes);
    std::vector<std::string> lines;
    std::string text = bytes.value_or("");
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find("\r\n", at);
      EXPECT_NE(end, std::string::npos) << "every line ends in CR LF on disk";
      if (end == std::string::npos) break;
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }

  test::TestMachine m;
  Session& s = m.s();
  Options& o = s.options;
};

TEST_F(OptionsTest, TheDefaultsAreWrittenKeyByKeyInTheirOrderAtFullWidth) {
  defaults();
  EXPECT_EQ(s.messages.lastMessage, std::nullopt);  // the driver was found
  std::vector<std::string> lines = written();
  const std::string order = "ABbCcDEFGHIJKLMNOPQRSTUVx";
  ASSERT_EQ(lines.size(), order.size());
  for (size_t k = 0; k < order.size(); ++k) ASSERT_EQ(lines[k][0], order[k]) << k;
  const std::string blanks(40, ' ');
  const std::vector<std::string> expected = {"AC:\\DU93",
                                             "BC:\\DU93",
                                             "bC:\\DU93",
                                             "CC:\\DU93",
                                             "c00000",
                                             "",
                                             "E01071507111103001515",
                                             "FN2YY",
                                             "G" + blanks,
                                             "H   ",
                                             "I   ",
                                             "J ",
                                             "K" + blanks.substr(0, 11),
                                             "L" + blanks.substr(0, 30),
                                             "M" + blanks.substr(0, 30),
                                             "N" + blanks.substr(0, 20),
                                             "O" + blanks.substr(0, 10),
                                             "P" + blanks.substr(0, 11),
                                             "Q" + blanks.substr(0, 6),
                                             "R" + blanks.substr(0, 12),
                                             "S11",
                                             "T  ",
                                             "U" + blanks.substr(0, 30),
                                             "",
                                             "xC:\\DU93"};
  for (size_t k = 0; k < lines.size(); ++k) {
    if (expected[k].empty()) continue;
    EXPECT_EQ(lines[k], expected[k]);
  }
  EXPECT_EQ(lines[5].size(), 18u);  // 'D' and the 17 print settings
  // 'V': the source, then for each code A to K its five bytes from the driver, three digits each.
  std::string v = "VD027064000000000027069000000000027045049000000";
  v += std::string(8 * 15, '0');
  EXPECT_EQ(lines[23], v);
}

TEST_F(OptionsTest, AFileWithOnlyTheReturnDirectoryChangesNothingElse) {
  defaults();
  std::vector<std::string> before = written();
  read("BC:\\RETURNS\n");
  EXPECT_STREQ(o.dataPath, "C:\\RETURNS");
  std::vector<std::string> after = written();
  before[1] = "BC:\\RETURNS";
  EXPECT_EQ(after, before);
}

TEST_F(OptionsTest, TheColourLineGivesTheSchemeItsAttributes) {
  s.video.displayKind = 'M';
  defaults();
  ASSERT_EQ(s.video.colours, screen::ColourScheme::monochromeDefaults());
  read("E01071507111103001515\n");
  EXPECT_EQ(s.video.colours, screen::ColourScheme::colourDefaults());
  EXPECT_STREQ(o.colourNumbers[6], "03");

  // Colour 12 as the screen background and as the menu background gives background 4.
  read("E12071507111112001515\n");
  const screen::ColourScheme& c = s.video.colours;
  EXPECT_EQ(c.backgroundNibble, 0x40);
  EXPECT_EQ(c.screenColour, 0x47);
  EXPECT_EQ(c.textColour, 0x47);
  EXPECT_EQ(c.emphasisColour, 0x4F);
  EXPECT_EQ(c.fieldColour, 0x47);
  EXPECT_EQ(c.messageColour, 0x4B);
  EXPECT_EQ(c.statusColour, 0x4B);
  EXPECT_EQ(c.menuBackground, 0x40);
  EXPECT_EQ(c.menuColour, 0x40);
  EXPECT_EQ(c.hotLetterColour, 0x4F);
  EXPECT_EQ(c.frameColour, 0x4F);
  EXPECT_EQ(c.keyLabelColour, 0x74);   // the field colour's foreground on the screen background
  EXPECT_EQ(c.selectionColour, 0x0F);  // the hot-letter colour less the menu background

  // A bright field foreground is taken without its intensity bit; a black menu gives the 0x70 bar.
  read("E02071514111100001515\n");
  EXPECT_EQ(c.keyLabelColour, 0x62);
  EXPECT_EQ(c.selectionColour, 0x70);
  EXPECT_EQ(c.menuColour, 0x00);
}

TEST_F(OptionsTest, ADamagedColourLineGivesTheDefaultColours) {
  for (char kind : {'C', 'M'}) {
    s.video.displayKind = kind;
    const screen::ColourScheme defaultScheme =
        kind == 'M' ? screen::ColourScheme::monochromeDefaults() : screen::ColourScheme::colourDefaults();
    const char* const defaultFirst = kind == 'M' ? "00" : "01";
    for (const char* line : {"E", "E12", "E0107150711110300151", "Eabcdefghijklmnopqrst",
                             "E 1071507111103001515", "E010715071111030015150", "E0107150711110300151x"}) {
      defaults();
      read("E12071507111112001515\n");  // a whole line, then the damaged one
      ASSERT_EQ(s.video.colours.backgroundNibble, 0x40);
      read(std::string(line) + "\n");
      EXPECT_EQ(s.video.colours, defaultScheme) << kind << " " << line;
      EXPECT_STREQ(o.colourNumbers[0], defaultFirst) << kind << " " << line;
      EXPECT_STREQ(o.colourNumbers[9], "15") << kind << " " << line;
    }
    // Blanks after the twenty digits are no damage.
    read("E12071507111112001515  \n");
    EXPECT_EQ(s.video.colours.backgroundNibble, 0x40);
  }
}

TEST_F(OptionsTest, UnknownKeysEmptyLinesAndCarriageReturnsAreIgnored) {
  defaults();
  std::vector<std::string> before = written();
  read("Zwhatever\n\n1234\r\na lower-case key\r\n");
  EXPECT_EQ(written(), before);
  read("BC:\\RETURNS\r\nLJOHN Q PREPARER\r\nH-2\r\nI+3");  // a last line without LF counts
  EXPECT_STREQ(o.dataPath, "C:\\RETURNS");
  EXPECT_STREQ(o.preparerName, "JOHN Q PREPARER               ");
  EXPECT_STREQ(o.columnAdjustText, "-2 ");
  EXPECT_EQ(o.columnAdjust, -2);
  EXPECT_STREQ(o.lineAdjustText, "+3 ");
  EXPECT_EQ(o.lineAdjust, 3);
}

TEST_F(OptionsTest, ShortAndLongLinesChangeOnlyWhatTheyHold) {
  defaults();
  PrintSettings print = o.print;
  read("D21\nFY\nS3\nT\nLA NAME LONGER THAN THIRTY CHARACTERS IS CUT\nB" + std::string(200, 'P') + "\n");
  EXPECT_EQ(o.print.printJob, PrintJob::chosenForms);
  EXPECT_EQ(o.print.mainFormMode, PrintMode::draft);
  EXPECT_EQ(o.print.pauseEachPage, print.pauseEachPage);
  EXPECT_EQ(o.print.printStatements, print.printStatements);
  EXPECT_EQ(o.roundToWholeDollars, 'Y');
  EXPECT_EQ(o.sortOrder, SortOrder::byName);
  EXPECT_EQ(o.autoAdvance, 'Y');
  EXPECT_EQ(o.printerType, PrinterType::ibm9);
  EXPECT_EQ(o.printerPort, '1');
  EXPECT_STREQ(o.preparerState, "  ");
  EXPECT_STREQ(o.preparerName, "A NAME LONGER THAN THIRTY CHAR");
  EXPECT_EQ(std::string(o.dataPath).size(), size_t(kPathCapacity - 1));
}

TEST_F(OptionsTest, TheManualCodesComeFromTheirPlacesInTheVLine) {
  defaults();
  std::string v = "VM";
  char num[4];
  for (int j = 0; j < 11; ++j) {
    for (int t = 0; t < 5; ++t) {
      std::snprintf(num, sizeof num, "%03d", 100 + 10 * j + t);
      v += num;
    }
  }
  read(v + "\n");
  EXPECT_EQ(o.controlCodeSource, ControlCodeSource::manual);
  for (int j = 0; j < 11; ++j) {
    for (int t = 0; t < 5; ++t) EXPECT_EQ(o.manualCodes[size_t(t)][size_t(j)], 100 + 10 * j + t) << j << t;
  }
  // With manual codes, the driver's codes A to K are replaced by them.
  EXPECT_EQ(s.driver.controlCode('B'), std::string("\x6E\x6F\x70\x71\x72"));
  // A short V line leaves the codes it does not reach.
  read("VM999\n");
  EXPECT_EQ(o.manualCodes[0][0], 999);
  EXPECT_EQ(o.manualCodes[1][0], 101);
}

TEST_F(OptionsTest, TheVLineLoadsThePrinterDriver) {
  defaults();
  read("S2\nVD\n");  // printer type 2: EPSON24.DRV is not there
  EXPECT_EQ(s.messages.lastMessage, Message::printDriverNotFound);
  m.writeProgramFile("EPSON24.DRV", "A=\"\x1B@\"\nD=\"\x1Bx1\"\n");
  s.messages.lastMessage.reset();
  read("VD\n");
  EXPECT_EQ(s.messages.lastMessage, std::nullopt);
  EXPECT_EQ(s.driver.controlCode('D'), "\x1Bx1");
  EXPECT_EQ(o.manualCodes[0][3], 27);  // the driver's codes shown in the manual tables
  EXPECT_EQ(o.manualCodes[1][3], 'x');
  // The driver is the one of the printer the file names, wherever the printer's line stands.
  m.writeProgramFile("EPSON24.DRV", "A=\"24\"\n");
  read("VD\nS1\n");
  EXPECT_EQ(o.printerType, PrinterType::epson9);
  EXPECT_EQ(s.driver.controlCode('A'), "\x1B@");
  EXPECT_EQ(o.manualCodes[0][0], 27);
}

TEST_F(OptionsTest, EverySettingSurvivesAWriteAndARead) {
  defaults();
  read(
      "AD:\\FED\nBC:\\RETURNS\nbC:\\PRINT\nCD:\\TMP\ncAB123\nDYNYNYNYNYNYNYNYNY\nE02071514111100001515\n"
      "FYNNY\nGinit string\nH12\nI-1\nJX\nK123-45-6789\nLPreparer Name\nMOne Main St\nNTrenton\nO08625\n"
      "P12-3456789\nQOTHER\nR609-555-1212\nS42\nTNJ\nUFirm & Co\nxC:\\PEMRX93\n");
  std::string v = "VM";
  for (int k = 0; k < 55; ++k) v += k % 3 == 0 ? "027" : "065";
  read(v + "\n");
  std::vector<std::string> first = written();
  defaults();
  std::string back;
  for (const std::string& line : first) back += line + "\n";
  read(back);
  EXPECT_EQ(written(), first);
  EXPECT_EQ(first[0], "AD:\\FED");
  EXPECT_EQ(first[4], "cAB123");
  EXPECT_EQ(first[7], "FYNNY");
  EXPECT_EQ(first[8], "Ginit string" + std::string(29, ' '));
  EXPECT_EQ(first[11], "JX");
  EXPECT_EQ(first[20], "S42");
  EXPECT_EQ(first[23], v);
  EXPECT_EQ(o.columnAdjust, 12);
  EXPECT_EQ(o.lineAdjust, -1);
}

TEST_F(OptionsTest, TheTemporaryStorageModeFollowsTheDrivesOfTheTwoPaths) {
  ASSERT_TRUE(m.dos.makeDirectory("C:\\TMP"));
  struct Case {
    const char* temp;
    const char* data;
    int64_t totalOfC;
    int mode;
  };
  const Case cases[] = {
      {"C:\\TMP", "C:\\DATA", 1'500'000, 1},  // one small drive: opened for each use
      {"C:\\TMP", "C:\\DATA", 3'000'000, 2},
      {"C:\\TMP", "D:\\DATA", 1'500'000, 2},  // another drive
      {"Q:\\", "Q:\\DATA", 3'000'000, 1},     // a drive DOS cannot report counts as -1 bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.temp) + " " + c.data + " " + std::to_string(c.totalOfC));
    defaults();
    m.dos.setSpace('C', c.totalOfC / 2, c.totalOfC);
    read(std::string("C") + c.temp + "\nB" + c.data + "\n");
    EXPECT_EQ(s.temp.tempStoreMode, c.mode);
  }
  // Without an options file the program's drive decides.
  m.dos.setSpace('C', 500'000, 1'000'000);
  defaults();
  EXPECT_EQ(s.temp.tempStoreMode, 1);
  m.dos.setSpace('C', 500'000, 2'500'000);
  defaults();
  EXPECT_EQ(s.temp.tempStoreMode, 2);
}

TEST_F(OptionsTest, TheDefaultDirectoriesComeFromTheFederalProgramsOptions) {
  ASSERT_TRUE(m.dos.makeDirectory("C:\\PEMRX93"));
  m.drive.write("PEMRX93/FI93.OPT", "BC:\\FEDRET\nD14\nxC:\\ELSEWHERE\n");
  defaults();
  EXPECT_STREQ(o.federalDataPath, "C:\\FEDRET");
  EXPECT_STREQ(o.federalProgramPath, "C:\\ELSEWHERE");  // read from the federal file like any setting
  EXPECT_EQ(o.print.mainFormMode, PrintMode::draft);    // print mode 4 is not ours
  EXPECT_EQ(o.print.printJob, PrintJob::wholeReturn);
  EXPECT_STREQ(o.dataPath, "C:\\DU93");
  EXPECT_STREQ(o.printFilePath, "C:\\DU93");
  EXPECT_STREQ(o.tempPath, "C:\\DU93");
  m.drive.write("PEMRX93/FI93.OPT", "BC:\\FEDRET\nD13\n");
  defaults();
  EXPECT_EQ(o.print.mainFormMode, PrintMode::laser);
  EXPECT_STREQ(o.federalProgramPath, "C:\\PEMRX93");
  // A printer of the federal file comes with its driver, also without a control-code line.
  m.writeProgramFile("EPSON24.DRV", "A=\"24\"\n");
  m.drive.write("PEMRX93/FI93.OPT", "S2\n");
  defaults();
  EXPECT_EQ(o.printerType, PrinterType::epson24);
  EXPECT_EQ(s.driver.controlCode('A'), "24");
}

TEST_F(OptionsTest, FromDriveATheReturnsAreOnBAndTheTemporaryFileOnA) {
  test::TempDir a;
  m.dos.mapDrive('A', a.path());
  s.program.programPath = "A:\\";
  s.program.programDrive = 0;
  m.dos.setSpace('A', 300'000, 1'457'664);
  defaults();
  EXPECT_STREQ(o.dataPath, "B:\\");
  EXPECT_STREQ(o.printFilePath, "B:\\");
  EXPECT_STREQ(o.tempPath, "A:\\");
  EXPECT_STREQ(o.federalDataPath, "A:\\");
  EXPECT_STREQ(o.federalProgramPath, "A:\\");
  EXPECT_EQ(s.temp.tempStoreMode, 1);  // a diskette holds less than 2,000,000 bytes
}

TEST_F(OptionsTest, AnOptionsFileThatCannotBeCreatedIsLeftAsItWas) {
  defaults();
  m.writeProgramFile("DU93.OPT", "BC:\\OLD\n");
  m.dos.setDriveFault('C', platform::critical::kWriteProtect, true);
  s.video.hideCursor();
  startup::writeOptions(s);
  EXPECT_EQ(m.drive.read("DU93/DU93.OPT"), "BC:\\OLD\n");
  EXPECT_EQ(s.messages.lastMessage, std::nullopt);
  EXPECT_TRUE(m.con().cursorVisible());
}

TEST_F(OptionsTest, AFullDriveLeavesTheOldOptionsFile) {
  defaults();
  m.writeProgramFile("DU93.OPT", "BC:\\OLD\n");
  m.dos.setSpace('C', 100, 40'000'000);  // room for a part of the file only
  startup::writeOptions(s);
  EXPECT_EQ(m.drive.read("DU93/DU93.OPT"), "BC:\\OLD\n");
  EXPECT_FALSE(m.drive.exists("DU93/DU93.OP$"));
  m.dos.clearSpaceOverride('C');
  startup::writeOptions(s);  // with room, the new file takes the old one's place
  const std::string now = m.drive.read("DU93/DU93.OPT").value_or("");
  EXPECT_EQ(now.rfind("AC:\\DU93\r\nBC:\\DU93\r\n", 0), 0u) << now;
  EXPECT_FALSE(m.drive.exists("DU93/DU93.OP$"));
}

TEST_F(OptionsTest, AWriteStoppedAnywhereLeavesTheOldOrTheNewOptionsFile) {
  defaults();
  const std::string before = "BC:\\OLD\n";
  m.writeProgramFile("DU93.OPT", before);
  m.dos.failWriteOperation('C', 0);
  startup::writeOptions(s);
  const std::string after = m.drive.read("DU93/DU93.OPT").value_or("");
  ASSERT_NE(after, before);  // else the old and the new file could not be told apart
  const int operations = m.dos.writeOperations('C');
  ASSERT_GE(operations, 3);  // the file made, written, committed and renamed
  for (int n = 1; n <= operations; ++n) {
    for (bool stop : {true, false}) {
      m.writeProgramFile("DU93.OPT", before);
      m.dos.failWriteOperation('C', n, stop);
      startup::writeOptions(s);
      m.dos.failWriteOperation('C', 0);
      const std::string now = m.drive.read("DU93/DU93.OPT").value_or("");
      EXPECT_TRUE(now == before || now == after) << n << (stop ? " stopped" : " failed");
    }
  }
  startup::writeOptions(s);  // what a stopped write left goes with the next one
  EXPECT_EQ(m.drive.read("DU93/DU93.OPT"), after);
  EXPECT_FALSE(m.drive.exists("DU93/DU93.OP$"));
}

TEST_F(OptionsTest, SettingsTheFileAlreadyHoldsAreNotWrittenAgain) {
  defaults();
  const std::vector<std::string> lines = written();
  std::string held;  // the bytes the file holds now
  for (const std::string& line : lines) held += line + "\r\n";
  ASSERT_EQ(m.drive.read("DU93/DU93.OPT"), held);
  struct Case {
    const char* what;
    std::string bytes;  // DU93.OPT before the write
    bool rewritten;
  };
  std::string lfOnly = held;
  for (size_t at; (at = lfOnly.find("\r\n")) != std::string::npos;) lfOnly.erase(at, 1);
  const Case cases[] = {
      {"the same bytes", held, false},
      {"the same lines ended by LF alone", lfOnly, true},
      {"one setting changed", "BC:\\OLD\r\n" + held.substr(held.find("\r\nb") + 2), true},
      {"the same lines and an end-of-file mark", held + "\x1A", true},
      {"the first line only", held.substr(0, held.find('\n') + 1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m.writeProgramFile("DU93.OPT", c.bytes);
    m.dos.failWriteOperation('C', 0);
    startup::writeOptions(s);
    EXPECT_EQ(m.drive.read("DU93/DU93.OPT"), held);
    EXPECT_FALSE(m.drive.exists("DU93/DU93.OP$"));
    // Left alone, the file takes no write at all.
    if (c.rewritten) {
      EXPECT_GE(m.dos.writeOperations('C'), 4);
    } else {
      EXPECT_EQ(m.dos.writeOperations('C'), 0);
    }
  }
}

}  // namespace
}  // namespace nj93
