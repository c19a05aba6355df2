// The message file's lookup, through the program's DOS file system: the lines of an entry copied into
// a report in the help line format, the addition, the empty line after each entry, and what happens
// to key lines and last lines that do not read back as written.
#include <gtest/gtest.h>

#include <string>

#include "help/message_file.h"
#include "support/temp_dir.h"
#include "support/test_machine.h"

namespace nj93 {
namespace {

const std::string kEnd = "\xFF";

class MessageFile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m.dos.changeDirectory("C:\\DU93")); }

  // What writing the entry of code (with addition) puts into a fresh report.
  std::string report(const std::string& code, const std::string& addition = "") {
    int h = m.dos.open("REPORT.TMP", "wb");
    EXPECT_GE(h, 0);
    EXPECT_TRUE(help::writeMessage(m.s(), h, code, addition));
    m.dos.close(h);
    return m.drive.read("DU93/REPORT.TMP").value_or("(no report)");
  }

  test::TestMachine m;
};

TEST_F(MessageFile, AnEntryIsCopiedLineByLineWithTheAdditionAndAnEmptyLineAfterIt) {
  m.writeProgramFile("DU93.MSG", "#001\nFirst line\nSecond line\n#002\nOther entry\n");
  EXPECT_EQ(report("001", "ADDED   "),
            "First line" + kEnd + "Second line" + kEnd + "  (ADDED)" + kEnd + " " + kEnd);
  // Without an addition: the lines and the empty line only.  The order of the entries is free.
  EXPECT_EQ(report("002"), "Other entry" + kEnd + " " + kEnd);
}

TEST_F(MessageFile, LinesThatDoNotReadBackAsWritten) {
  struct Case {
    const char* what;
    std::string file;
    std::string code;
    std::string written;
  };
  const Case cases[] = {
      {"a key line with a blank after the code does not match", "#001 \nText\n", "001", ""},
      {"a code without a key line writes nothing", "#001\nText\n", "003", ""},
      {"the last line without a line feed is lost", "#001\nKept\nLost", "001", "Kept" + kEnd + " " + kEnd},
      {"carriage returns are ignored", "#001\r\nLi\rne\r\n#002\r\n", "001", "Line" + kEnd + " " + kEnd},
      {"the last entry ends with the file", "#002\nA\n#001\nB\nC\n", "001",
       "B" + kEnd + "C" + kEnd + " " + kEnd},
      {"an entry may be empty", "#001\n#002\nA\n", "001", " " + kEnd},
      {"a line of the entry may be empty", "#001\n\nA\n", "001", kEnd + "A" + kEnd + " " + kEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m.writeProgramFile("DU93.MSG", c.file);
    EXPECT_EQ(report(c.code), c.written);
  }
}

TEST_F(MessageFile, ALongLineIsCutAndTheNextLineReadWhole) {
  m.writeProgramFile("DU93.MSG", "#001\n" + std::string(300, 'x') + "\nNext\n");
  EXPECT_EQ(report("001"), std::string(help::kLongestMessageLine, 'x') + kEnd + "Next" + kEnd + " " + kEnd);
}

TEST_F(MessageFile, AMissingFileIsToldInTheReportOnceForEachEntryAsked) {
  EXPECT_EQ(report("001", "ADDED"), std::string(help::kMessageFileMissing) + kEnd);
}

TEST_F(MessageFile, TheFileIsTakenFromDriveBWhenTheProgramDirectoryHasNone) {
  test::TempDir b;
  b.write("DU93.MSG", "#001\nFrom B\n");
  ASSERT_TRUE(m.dos.mapDrive('B', b.path()));
  EXPECT_EQ(report("001"), "From B" + kEnd + " " + kEnd);
  // The program directory's file comes first.
  m.writeProgramFile("DU93.MSG", "#001\nFrom C\n");
  EXPECT_EQ(report("001"), "From C" + kEnd + " " + kEnd);
}

TEST_F(MessageFile, ReadLineGivesOneForEachCompleteLineOnly) {
  m.writeProgramFile("LINES.TXT", "one\r\ntwo\nthree");
  int h = m.dos.open("LINES.TXT", "rt");
  ASSERT_GE(h, 0);
  std::string line;
  EXPECT_EQ(help::readLine(m.dos, h, line), 1);
  EXPECT_EQ(line, "one");
  EXPECT_EQ(help::readLine(m.dos, h, line), 1);
  EXPECT_EQ(line, "two");
  EXPECT_EQ(help::readLine(m.dos, h, line), 0);
  EXPECT_EQ(line, "") << "the partial last line is dropped";
  EXPECT_EQ(help::readLine(m.dos, h, line), 0);
  m.dos.close(h);
}

TEST_F(MessageFile, AReportThatCannotTakeTheEntryIsTold) {
  m.writeProgramFile("DU93.MSG", "#001\nA line of the entry\n");
  int h = m.dos.open("REPORT.TMP", "wb");
  ASSERT_GE(h, 0);
  m.dos.setSpace('C', 0, 1 << 20);
  EXPECT_FALSE(help::writeMessage(m.s(), h, "001", ""));
  m.dos.close(h);
}

}  // namespace
}  // namespace nj93
