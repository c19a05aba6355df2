// The file utilities on the scripted console: copying and moving returns to a diskette, the failures
// of a full or refusing destination, deleting with one question, restoring from the backups, and the
// menu around them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "files/file_utilities.h"
#include "platform/dos_fs.h"
#include "support/files_fixture.h"

namespace nj93 {
namespace {

class FileUtilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(s.pf.dos.mapDrive('A', diskette.path())); }

  test::FilesMachine m;
  Session& s = m.s();
  test::TempDir diskette;  // drive A:
  test::TempDir& c = m.machine.drive;

  std::string returns(const std::string& name) const { return c.read("RETURNS/" + name).value_or("(none)"); }
  std::string onDiskette(const std::string& name) const { return diskette.read(name).value_or("(none)"); }
  void copyOrMove(char kind, const std::string& keys) {
    m.con().type(keys);
    files::copyOrMoveReturns(s, kind);
  }
};

TEST_F(FileUtilitiesTest, CopyAndMoveToADiskette) {
  for (char kind : {'C', 'M'}) {
    const std::string adams = test::headerRecord("ADAMS") + std::string(3000, 'a');
    const std::string smith = test::headerRecord("SMITH") + "smith data";
    m.writeFile("RETURNS/ADAMS.NJ3", adams);
    m.writeFile("RETURNS/SMITH.NJ3", smith);
    m.writeFile("RETURNS/JONES.NJ3", "not chosen");
    // The destination A is made A:\ by its check; in the picker ADAMS and SMITH are marked.
    copyOrMove(kind, R"(Tab "A" F2 Space Down Space Enter)");
    EXPECT_EQ(onDiskette("ADAMS.NJ3"), adams) << kind;
    EXPECT_EQ(onDiskette("SMITH.NJ3"), smith) << kind;
    EXPECT_FALSE(diskette.exists("JONES.NJ3"));
    const bool moved = kind == 'M';
    EXPECT_EQ(c.exists("RETURNS/ADAMS.NJ3"), !moved) << kind;
    EXPECT_EQ(c.exists("RETURNS/SMITH.NJ3"), !moved) << kind;
    EXPECT_TRUE(c.exists("RETURNS/JONES.NJ3"));
    EXPECT_EQ(s.directory.stale, 1);
    // The progress panel shows the last file.
    EXPECT_EQ(m.con().charAt(12, 15), 0xC9);
    EXPECT_EQ(m.con().charAt(15, 64), 0xBC);
    EXPECT_EQ(m.con().text(13, 19, 50),
              std::string(moved ? "Moving...." : "Copying...") + "C:\\RETURNS\\SMITH.NJ3  ");
    EXPECT_EQ(m.con().text(14, 19, 40), "     to...A:\\SMITH.NJ3");
    EXPECT_EQ(m.con().attrAt(13, 29), s.video.colours.menuColour);
    EXPECT_EQ(m.messageRow(), "");
    diskette.write("ADAMS.NJ3", "");  // emptied for the next pass
    s.pf.dos.remove("A:\\ADAMS.NJ3");
    s.pf.dos.remove("A:\\SMITH.NJ3");
  }
}

TEST_F(FileUtilitiesTest, CopyingAFileOntoItselfIsSkipped) {
  const std::string smith = test::headerRecord("SMITH") + "smith data";
  struct Case {
    char kind;
    const char* dataPath;
    const char* keys;
  };
  const Case cases[] = {
      {'C', "C:\\RETURNS", R"(Tab "c:\\returns" F2 Enter)"},  // the same directory in other letters
      {'M', "C:\\RETURNS", R"(Tab "c:\\returns" F2 Enter)"},
      {'M', "C:\\DU93", "F2 Enter"},  // a blank destination is the current directory, here the source
      {'M', "C:\\RETURNS", R"(Tab "D:\\" F2 Enter)"},  // another drive of the same folder
      {'C', "C:\\RETURNS", R"(Tab "D:\\" F2 Enter)"},
      {'C', "C:\\DU93", R"(Tab "C:" F2 Enter)"},  // C: is made C:\, another directory: copied
  };
  ASSERT_TRUE(s.pf.dos.mapDrive('D', c.path() + "/RETURNS"));
  for (const Case& cs : cases) {
    copyCText(s.options.dataPath, sizeof s.options.dataPath, cs.dataPath);
    const std::string folder = std::string(cs.dataPath) == "C:\\DU93" ? "DU93/" : "RETURNS/";
    m.writeFile(folder + "SMITH.NJ3", smith);
    m.con().resetBells();
    copyOrMove(cs.kind, cs.keys);
    EXPECT_EQ(c.read(folder + "SMITH.NJ3").value_or(""), smith) << cs.keys;
    EXPECT_EQ(m.messageRow(), "") << cs.keys;
    EXPECT_EQ(m.con().bells(), 0);
  }
  EXPECT_EQ(c.read("SMITH.NJ3").value_or(""), smith);  // the last case copied to the root
  EXPECT_EQ(m.con().text(13, 19, 28), "Copying...");
}

TEST_F(FileUtilitiesTest, TheDestinationMustDifferFromTheSource) {
  m.writeReturn("SMITH.NJ3", "SMITH");
  EXPECT_TRUE(m.runsOutOfKeys([&] { copyOrMove('C', R"(Tab "C:\\RETURNS" F2)"); }));
  EXPECT_EQ(m.messageRow(), "  TO drive cannot be same as FROM drive");
  EXPECT_EQ(m.con().cursorRow, 9);  // still in the destination field (row 10)
  // A source that is no directory is refused too.
  EXPECT_TRUE(m.runsOutOfKeys([&] { copyOrMove('C', R"("C:\\NOSUCH" Tab)"); }));
  EXPECT_EQ(m.messageRow(), "  Drive and/or path invalid.");
  // Esc once the fields are acceptable leaves without copying; the data path is not changed.
  copyOrMove('C', R"("C:\\DU93" Tab "A" Esc)");
  EXPECT_TRUE(diskette.list().empty());
  EXPECT_EQ(std::string(s.options.dataPath), "C:\\RETURNS");
  copyOrMove('M', "F10");
  EXPECT_TRUE(c.exists("RETURNS/SMITH.NJ3"));
}

TEST_F(FileUtilitiesTest, AFullDisketteDeletesThePartialCopyKeepsTheSourceAndGoesOn) {
  for (char kind : {'C', 'M'}) {
    const std::string big = test::headerRecord("BIG") + std::string(5000, 'b');
    const std::string small = test::headerRecord("SMALL") + "s";
    m.writeFile("RETURNS/AAA.NJ3", big);
    m.writeFile("RETURNS/BBB.NJ3", small);
    s.pf.dos.setSpace('A', 1024, 1457664);  // two clusters of 512 bytes
    copyOrMove(kind, R"(Tab "A" F2 F9 Enter)");
    EXPECT_EQ(m.messageRow(), "  Diskette error (probably full)") << kind;
    EXPECT_FALSE(diskette.exists("AAA.NJ3")) << kind;
    EXPECT_EQ(returns("AAA.NJ3"), big) << kind;  // a move keeps a source whose copy failed
    EXPECT_EQ(onDiskette("BBB.NJ3"), small) << kind;
    EXPECT_EQ(c.exists("RETURNS/BBB.NJ3"), kind == 'C') << kind;
    s.pf.dos.remove("A:\\BBB.NJ3");
    s.messages.shown = false;
  }
}

TEST_F(FileUtilitiesTest, ACopyThatFailsLeavesTheReturnAlreadyAtTheDestination) {
  // The diskette holds an older copy of AAA; the new one does not fit beside it.  The older copy is
  // replaced only by a complete one, so it is still there after the failure.
  const std::string older = test::headerRecord("AAA") + "older";
  const std::string big = test::headerRecord("AAA") + std::string(5000, 'b');
  // A version that saving left in AAA.$$$ (its rename failed) is not the copy's to touch.
  diskette.write("AAA.$$$", "kept by a save");
  const std::vector<std::string> files{"AAA.$$$", "AAA.NJ3"};
  for (char kind : {'C', 'M'}) {
    diskette.write("AAA.NJ3", older);
    m.writeFile("RETURNS/AAA.NJ3", big);
    s.pf.dos.setSpace('A', 1024, 1457664);
    copyOrMove(kind, R"(Tab "A" F2 F9 Enter)");
    EXPECT_EQ(m.messageRow(), "  Diskette error (probably full)") << kind;
    EXPECT_EQ(onDiskette("AAA.NJ3"), older) << kind;
    EXPECT_EQ(diskette.list(), files) << kind;
    EXPECT_EQ(returns("AAA.NJ3"), big) << kind;
    s.messages.shown = false;
    // With room the complete copy takes the older one's place.
    s.pf.dos.clearSpaceOverride('A');
    copyOrMove(kind, R"(Tab "A" F2 F9 Enter)");
    EXPECT_EQ(m.messageRow(), "") << kind;
    EXPECT_EQ(onDiskette("AAA.NJ3"), big) << kind;
    EXPECT_EQ(diskette.list(), files) << kind;
    EXPECT_EQ(c.exists("RETURNS/AAA.NJ3"), kind == 'C') << kind;
    EXPECT_EQ(onDiskette("AAA.$$$"), "kept by a save") << kind;
  }
}

TEST_F(FileUtilitiesTest, ACopyStoppedAnywhereLeavesTheOldOrTheNewReturnAndTheSource) {
  const std::string older = test::headerRecord("AAA") + "older";
  const std::string newer = test::headerRecord("AAA") + std::string(1500, 'n');
  for (char kind : {'C', 'M'}) {
    auto restart = [&] {
      diskette.write("AAA.NJ3", older);
      m.writeFile("RETURNS/AAA.NJ3", newer);
    };
    restart();
    s.pf.dos.failWriteOperation('A', 0);
    copyOrMove(kind, R"(Tab "A" F2 F9 Enter)");
    const int operations = s.pf.dos.writeOperations('A');
    ASSERT_GE(operations, 4) << kind;  // made, written (three pieces), committed, renamed
    for (int n = 1; n <= operations; ++n) {
      for (bool stop : {true, false}) {
        restart();
        s.pf.dos.failWriteOperation('A', n, stop);
        copyOrMove(kind, R"(Tab "A" F2 F9 Enter)");
        s.pf.dos.failWriteOperation('A', 0);
        const std::string what =
            std::string(1, kind) + " " + std::to_string(n) + (stop ? " stopped" : " failed");
        const std::string now = onDiskette("AAA.NJ3");
        EXPECT_TRUE(now == older || now == newer) << what;
        // A move takes the source away only after a complete copy.
        EXPECT_EQ(returns("AAA.NJ3"), kind == 'M' && now == newer ? "(none)" : newer) << what;
        s.messages.shown = false;
      }
    }
    // Not stopped, the copy replaces the older return, and nothing else is left on the diskette.
    restart();
    copyOrMove(kind, R"(Tab "A" F2 F9 Enter)");
    EXPECT_EQ(onDiskette("AAA.NJ3"), newer) << kind;
    EXPECT_EQ(returns("AAA.NJ3"), kind == 'M' ? "(none)" : newer) << kind;
    EXPECT_EQ(diskette.list(), std::vector<std::string>{"AAA.NJ3"}) << kind;
  }
}

TEST_F(FileUtilitiesTest, ASourceThatCannotBeOpenedOrADestinationThatCannotBeCreatedEndsTheOperation) {
  struct Case {
    const char* what;
    bool removeSourceWhilePicking;
    bool protectDiskette;
    const char* message;
  };
  const Case cases[] = {
      {"source gone", true, false, "  Can't open tax file"},
      {"write-protected", false, true, "  Can't create tax file"},
  };
  for (const Case& cs : cases) {
    test::FilesMachine fresh;
    Session& fs = fresh.s();
    test::TempDir a;
    ASSERT_TRUE(fs.pf.dos.mapDrive('A', a.path()));
    fresh.writeReturn("AAA.NJ3", "FIRST");
    fresh.writeReturn("BBB.NJ3", "SECOND");
    if (cs.protectDiskette) fs.pf.dos.setDriveFault('A', platform::critical::kWriteProtect, true);
    fresh.con().type(R"(Tab "A" F2 F9 Enter)");
    // The fifth key is the picker's Enter.
    if (cs.removeSourceWhilePicking)
      fresh.con().beforeKey(5, [&] { fs.pf.dos.remove("C:\\RETURNS\\AAA.NJ3"); });
    files::copyOrMoveReturns(fs, 'M');
    EXPECT_EQ(fresh.messageRow(), cs.message) << cs.what;
    EXPECT_TRUE(a.list().empty()) << cs.what;  // the next file is not tried
    EXPECT_TRUE(fresh.machine.drive.exists("RETURNS/BBB.NJ3")) << cs.what;
    EXPECT_EQ(fresh.machine.drive.exists("RETURNS/AAA.NJ3"), !cs.removeSourceWhilePicking) << cs.what;
  }
}

TEST_F(FileUtilitiesTest, DeletingAsksOnceForAllMarkedReturns) {
  for (const char* name : {"ADAMS", "JONES", "SMITH", "YOUNG"}) {
    m.writeReturn(std::string(name) + ".NJ3", name);
    m.writeReturn(std::string(name) + ".BNJ", name);
  }
  m.con().type("Space Space Space Enter \"n\"");
  files::deleteReturns(s);
  EXPECT_EQ(c.list("RETURNS").size(), 8u);
  EXPECT_EQ(s.directory.stale, 1);

  c.setMode("RETURNS/JONES.NJ3", 0444);  // DOS refuses it: passed over without a message
  m.con().type("Space Space Space Enter \"y\"");
  files::deleteReturns(s);  // would wait for a key if it asked again
  EXPECT_EQ(c.list("RETURNS"), (std::vector<std::string>{"ADAMS.BNJ", "JONES.BNJ", "JONES.NJ3", "SMITH.BNJ",
                                                         "YOUNG.BNJ", "YOUNG.NJ3"}));
  EXPECT_EQ(m.messageRow(), "");
  // F9 marks nothing in the delete mode: Enter then deletes the current return alone (F9 answers yes).
  m.con().type("F9 Down Enter F9");
  files::deleteReturns(s);
  EXPECT_EQ(c.list("RETURNS").size(), 5u);
  EXPECT_FALSE(c.exists("RETURNS/YOUNG.NJ3"));
  EXPECT_TRUE(c.exists("RETURNS/JONES.NJ3"));
}

TEST_F(FileUtilitiesTest, RestoringPutsTheBackupInPlaceOfTheReturn) {
  m.writeFile("RETURNS/SMITH.NJ3", test::headerRecord("SMITH") + "current");
  m.writeFile("RETURNS/SMITH.BNJ", test::headerRecord("SMITH") + "backup");
  m.writeFile("RETURNS/JONES.BNJ", test::headerRecord("JONES") + "backup only");
  m.writeFile("RETURNS/ADAMS.NJ3", test::headerRecord("ADAMS") + "no backup");
  m.con().type("F9 Enter");
  files::restoreFromBackup(s);
  EXPECT_EQ(returns("SMITH.NJ3"), test::headerRecord("SMITH") + "backup");
  EXPECT_EQ(returns("JONES.NJ3"), test::headerRecord("JONES") + "backup only");
  EXPECT_EQ(returns("ADAMS.NJ3"), test::headerRecord("ADAMS") + "no backup");
  EXPECT_EQ(c.list("RETURNS"), (std::vector<std::string>{"ADAMS.NJ3", "JONES.NJ3", "SMITH.NJ3"}));
  EXPECT_EQ(s.directory.stale, 1);
  // Nothing left to restore.
  files::restoreFromBackup(s);
  EXPECT_EQ(m.messageRow(), "  No tax returns found on data drive/path");
}

TEST_F(FileUtilitiesTest, TheMenuKeepsItsPlaceAndItsKeysAcrossOperations) {
  m.writeReturn("ADAMS.NJ3", "ADAMS");
  m.writeReturn("SMITH.NJ3", "SMITH");
  // Delete, left with Esc in the picker; back on the menu the keys are the menu's again.
  m.con().type(R"("2" Esc)");
  EXPECT_TRUE(m.runsOutOfKeys([&] { files::fileUtilitiesMenu(s); }));
  EXPECT_EQ(m.con().text(25, 17, 24), "F3      ");
  EXPECT_EQ(m.con().text(25, 73, 80), "F0Return");
  EXPECT_EQ(m.con().text(4, 30, 43), "FILE UTILITIES");
  EXPECT_EQ(m.con().attrAt(7, 29), s.video.colours.selectionColour);  // the bar on "2 Delete returns"

  // A letter of no item is ignored; Enter on the kept item deletes; q leaves.
  m.con().type(R"("2" Esc "x" Enter Enter "y" "q")");
  files::fileUtilitiesMenu(s);
  EXPECT_FALSE(c.exists("RETURNS/ADAMS.NJ3"));
  EXPECT_TRUE(c.exists("RETURNS/SMITH.NJ3"));

  for (const char* leave : {"Esc", "F10", R"("Q")"}) {
    m.con().type(leave);
    files::fileUtilitiesMenu(s);
    EXPECT_EQ(m.con().pendingKeys(), 0u) << leave;
  }
}

TEST_F(FileUtilitiesTest, TheMenuRunsEachOperation) {
  m.writeFile("RETURNS/SMITH.NJ3", "current");
  m.writeFile("RETURNS/SMITH.BNJ", "backup");
  m.con().type(R"("3" Enter "1" Tab "A" F2 Enter "4" Tab "A" F2 Enter "q")");
  files::fileUtilitiesMenu(s);
  EXPECT_EQ(returns("SMITH.NJ3"), "(none)");  // restored, copied, then moved
  EXPECT_EQ(onDiskette("SMITH.NJ3"), "backup");
  EXPECT_FALSE(c.exists("RETURNS/SMITH.BNJ"));
}

}  // namespace
}  // namespace nj93
