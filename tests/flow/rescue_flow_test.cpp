// The run ended from outside (a signal, the terminal gone) with a return in memory: the return kept in
// its rescue file, and offered by "Continue with the return in memory" at the next start.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <string>

#include "core/record.h"
#include "core/text.h"
#include "forms/main_record.h"
#include "support/test_machine.h"

namespace nj93 {
namespace {

namespace mf = forms::mf;

constexpr const char* kQuestion = "Load the return rescued when the program was ended?";

// Runs the program with keys typed, then ends it as the signal would at its next wait for a key.
int runEndedBy(test::TestMachine& m, int signal, const std::string& keys) {
  m.con().type(keys);
  m.con().then([&m, signal] { m.con().requestEnd(signal); });
  return m.run("");
}

// A new session of the program on the same machine, its end no longer asked for.
void newSession(test::TestMachine& m) {
  m.con().requestEnd(0);
  m.session = std::make_unique<Session>(m.pf);
}

class RescueFlow : public ::testing::Test {
 protected:
  void SetUp() override { m.installData(); }

  // The program started again on the same drive, with keys typed (after those typed before).
  int startAgain(const std::string& keys = "") {
    newSession(m);
    return m.run(keys);
  }
  // Keys typed, then action when the program next waits for a key.
  void typeThen(const std::string& keys, std::function<void()> action) {
    m.con().type(keys);
    m.con().then(std::move(action));
  }
  Session& s() { return m.s(); }
  RecordView main() { return RecordView(s().forms.mainRecord()); }
  std::string row24() { return m.con().text(24, 3, 53); }
  bool shows(const std::string& text) { return m.con().screen().find(text) != std::string::npos; }

  test::TestMachine m;
};

TEST_F(RescueFlow, AnUnsavedReturnIsKeptAndComesBackAtTheNextStart) {
  // A new return, a name typed; the last name is still being typed when the terminal hangs up.
  EXPECT_EQ(runEndedBy(m, SIGHUP, R"("1" "1" "JOHN" Tab "SMITH")"), 128 + SIGHUP);
  EXPECT_EQ(s().endSignal, SIGHUP);
  EXPECT_EQ(s().rescueFile, "C:\\DU93\\RESCUE.RSQ");
  EXPECT_TRUE(m.drive.exists("DU93/RESCUE.RSQ"));
  for (const char* gone : {"DU93/TEMP!.S93", "DU93/RESCUE.RS$"}) EXPECT_FALSE(m.drive.exists(gone)) << gone;
  EXPECT_TRUE(m.drive.exists("DU93/DU93.OPT"));  // the settings are kept as at any end

  // Started again: '3' with no return in memory asks, and yes loads it into the editor, unsaved and
  // without a name, as it was; saved, it needs its rescue file no more.
  typeThen(R"("1" "3")", [&] { EXPECT_TRUE(shows(kQuestion)); });
  typeThen("F9", [&] {
    EXPECT_TRUE(shows("NJ-1040 RESIDENT RETURN"));
    EXPECT_EQ(main().get(mf::firstName), "JOHN                ");
    EXPECT_EQ(main().get(mf::lastName), "SMITH               ");
    EXPECT_FALSE(s().ret.returnSaved);
    EXPECT_EQ(cText(s().ret.returnFileName, 8), "        ");
  });
  startAgain(R"(F2 Enter "SMITH" Tab Tab F2)");
  EXPECT_TRUE(m.keysRanOut());
  EXPECT_TRUE(m.drive.exists("DU93/SMITH.NJ3"));
  EXPECT_FALSE(m.drive.exists("DU93/RESCUE.RSQ"));
  EXPECT_TRUE(s().ret.returnSaved);
}

// Saved as SMITH and left, then continued and changed.
constexpr const char* kSavedThenChanged =
    R"("1" "1" "JOHN" F10 "N" Enter "SMITH" Tab "JOHN SMITH" F2 "1" "3" Tab "JONES" Tab)";

TEST_F(RescueFlow, ANamedReturnKeepsItsNameAndF2SavesItWhereItBelongs) {
  EXPECT_EQ(runEndedBy(m, SIGTERM, kSavedThenChanged), 128 + SIGTERM);
  const std::string saved = m.drive.read("DU93/SMITH.NJ3").value_or("");
  ASSERT_FALSE(saved.empty());
  ASSERT_TRUE(m.drive.exists("DU93/SMITH.RSQ"));
  // The file list shows returns only.
  startAgain(R"("1" "2")");
  EXPECT_TRUE(shows("SMITH"));
  EXPECT_FALSE(shows("RSQ"));
  // F2 saves it over SMITH.NJ3, asking about the backup.
  typeThen(R"("1" "3" F9)", [&] {
    EXPECT_EQ(main().get(mf::lastName), "JONES               ");
    EXPECT_EQ(cText(s().ret.returnFileName, 8), "SMITH   ");
  });
  startAgain(R"(F2 F2 "2")");
  EXPECT_TRUE(m.keysRanOut());
  EXPECT_NE(m.drive.read("DU93/SMITH.NJ3"), saved);
  EXPECT_FALSE(m.drive.exists("DU93/SMITH.RSQ"));
}

TEST_F(RescueFlow, TheSaveDialogOpenWhenTheRunEndsLeavesTheReturnItsNameAndDirectory) {
  m.drive.makeDirectory("OTHER");
  // F2 after the change: another directory and another name typed, and the run ends before the save.
  runEndedBy(m, SIGTERM, std::string(kSavedThenChanged) + R"( F2 CtrlEnd "C:\\OTHER" Enter CtrlEnd "X")");
  EXPECT_NE(m.drive.read("DU93/SMITH.RSQ").value_or("").find("JONES"), std::string::npos);
  EXPECT_EQ(m.drive.list("OTHER"), std::vector<std::string>{});
  EXPECT_STREQ(s().options.dataPath, "C:\\DU93");
  EXPECT_EQ(cText(s().ret.returnFileName, 8), "SMITH   ");
  EXPECT_NE(m.drive.read("DU93/DU93.OPT").value_or("").find("BC:\\DU93\r\n"), std::string::npos);
}

TEST_F(RescueFlow, NoKeepsTheFileAndTellsThatNoReturnIsInMemory) {
  runEndedBy(m, SIGINT, R"("1" "1" "JOHN" Tab)");
  ASSERT_TRUE(m.drive.exists("DU93/RESCUE.RSQ"));
  typeThen(R"("1" "3" F10)", [&] {
    EXPECT_EQ(row24(), "First load a tax return into memory                ");
    EXPECT_TRUE(m.drive.exists("DU93/RESCUE.RSQ"));
  });
  // Asked again the next time.
  startAgain(R"("3")");
  EXPECT_TRUE(shows(kQuestion));
}

// Wherever the program waits for a key when the run ends, the return rescued is whole: the help
// viewer (which takes the text pool of the menu screens), the forms list, the print setup, the
// question on leaving, the setup menu, a supporting form.
TEST(RescueFromAnywhere, TheRescuedReturnLoadsBackWithWhatWasTyped) {
  for (const char* place : {"F1 \"1\"", "F8", "F7", "F10", "AltS", "PgDn PgDn PgDn F6"}) {
    test::TestMachine m;
    m.installData();
    EXPECT_EQ(runEndedBy(m, SIGTERM, std::string(R"("1" "1" "JOHN" Tab )") + place), 128 + SIGTERM) << place;
    ASSERT_TRUE(m.drive.exists("DU93/RESCUE.RSQ")) << place;
    newSession(m);
    m.con().type(R"("1" "3" F9)");
    m.con().then([&] {
      EXPECT_EQ(RecordView(m.s().forms.mainRecord()).get(mf::firstName), "JOHN                ") << place;
    });
    m.run("");
    EXPECT_TRUE(m.keysRanOut()) << place;
    EXPECT_EQ(m.con().pendingKeys(), 0u) << place;
  }
}

TEST_F(RescueFlow, TheNewestRescueFileIsOffered) {
  runEndedBy(m, SIGTERM, R"("1" "1" "OLDER" Tab)");
  ASSERT_TRUE(m.drive.exists("DU93/RESCUE.RSQ"));
  m.drive.write("DU93/ADAMS.RSQ", m.drive.read("DU93/RESCUE.RSQ").value_or(""));
  m.drive.setModified("DU93/ADAMS.RSQ", 700'000'000);
  startAgain(R"("1" "3" F9)");
  EXPECT_TRUE(m.keysRanOut());
  EXPECT_EQ(main().get(mf::firstName), "OLDER               ");
  EXPECT_EQ(cText(s().ret.returnFileName, 8), "        ");
}

TEST_F(RescueFlow, ADamagedRescueFileIsRefusedAndKept) {
  m.drive.write("DU93/SMITH.RSQ", std::string("\x05\x00HXYZ", 6));
  startAgain(R"("1" "3" F9)");
  EXPECT_TRUE(m.keysRanOut());
  EXPECT_EQ(row24(), "Error loading tax return                           ");
  EXPECT_TRUE(shows("TAX RETURN"));
  EXPECT_EQ(m.drive.read("DU93/SMITH.RSQ"), std::string("\x05\x00HXYZ", 6));
  EXPECT_EQ(s().ret.instances[0].formNumber, 0);  // nothing of it is in memory
}

TEST_F(RescueFlow, NothingIsWrittenForASavedOrNoReturn) {
  for (const char* keys : {R"("1")", R"("1" "1" "JOHN" F10 "N" Enter "SMITH" Tab "JOHN SMITH" F2 "3")"}) {
    test::TestMachine fresh;
    fresh.installData();
    EXPECT_EQ(runEndedBy(fresh, SIGTERM, keys), 128 + SIGTERM) << keys;
    EXPECT_EQ(fresh.s().rescueFile, "") << keys;
    for (const std::string& file : fresh.drive.list("DU93"))
      EXPECT_EQ(file.find(".RS"), std::string::npos) << keys << ": " << file;
  }
}

TEST_F(RescueFlow, ADataDirectoryThatCannotTakeItGivesWayToTheProgramDirectory) {
  test::TempDir d;
  ASSERT_TRUE(m.dos.mapDrive('D', d.path()));
  m.writeProgramFile("DU93.OPT", "BD:\\\n");
  m.dos.setDriveFault('D', platform::critical::kWriteProtect, /*writesOnly=*/true);
  runEndedBy(m, SIGHUP, R"("1" "1" "JOHN" Tab)");
  EXPECT_EQ(s().rescueFile, "C:\\DU93\\RESCUE.RSQ");
  EXPECT_TRUE(m.drive.exists("DU93/RESCUE.RSQ"));
  EXPECT_EQ(d.list(), std::vector<std::string>{});
  // Found there at the next start, the data directory having none.
  startAgain(R"("1" "3" F9)");
  EXPECT_EQ(main().get(mf::firstName), "JOHN                ");

  // Neither can take it: nothing is written, and the run still ends by its signal.
  m.drive.write("DU93/DU93.OPT", "BD:\\\n");
  ASSERT_TRUE(m.dos.remove("C:\\DU93\\RESCUE.RSQ"));
  newSession(m);
  m.con().type(R"("1" "1" "JOHN" Tab)");
  m.con().then([this] {
    m.dos.setDriveFault('C', platform::critical::kWriteProtect, /*writesOnly=*/true);
    m.con().requestEnd(SIGHUP);
  });
  EXPECT_EQ(m.run(""), 128 + SIGHUP);
  m.dos.setDriveFault('C', std::nullopt);
  EXPECT_EQ(s().rescueFile, "");
  EXPECT_FALSE(m.drive.exists("DU93/RESCUE.RSQ"));
  EXPECT_FALSE(m.drive.exists("DU93/RESCUE.RS$"));
}

TEST_F(RescueFlow, ALineBeingTypedIsKeptWhenItsCheckLetsItGo) {
  // The first name still being typed is kept; half a birth date, which its check refuses, is not.
  struct Case {
    const char* keys;
    const char* typed;
    bool kept;
  } cases[] = {
      {R"("1" "1" "JOHN")", "JOHN                ", true},
      {R"("1" "1" "JOHN" Tab "SMITH" Tab "123456789" Tab Tab "0101")", "01/01/", false},
  };
  for (const Case& c : cases) {
    test::TestMachine fresh;
    fresh.installData();
    runEndedBy(fresh, SIGHUP, c.keys);
    const std::string rescued = fresh.drive.read("DU93/RESCUE.RSQ").value_or("");
    EXPECT_NE(rescued.find("JOHN"), std::string::npos) << c.keys;
    EXPECT_EQ(rescued.find(c.typed) != std::string::npos, c.kept) << c.keys;
  }
}

}  // namespace
}  // namespace nj93
