// The saved return: the bytes written, loading them back, refusing damaged files, and the save
// procedure with its backup question.
#include <gtest/gtest.h>

#include <cstring>

#include "core/bytes.h"
#include "core/record.h"
#include "core/text.h"
#include "files/save_and_load.h"
#include "forms/instances.h"
#include "forms/main_record.h"
#include "startup/program.h"
#include "storage/return_file.h"
#include "support/fixture_files.h"
#include "support/test_machine.h"

namespace nj93 {
namespace {

using namespace test::block;
namespace mf = forms::mf;

constexpr int kMainFields = 30;
constexpr int kFreeForm = 12;

class ReturnFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m.writeProgramFile("NJFORMS.S93", test::catalogueText({{kFreeForm, 150}}));
    m.writeProgramFile("DU93.S93", test::formFileBytes({{1, test::fieldsFromBinder(1, kMainFields)},
                                                        {kFreeForm, test::packedFields("A20 $ $")}}));
    m.writeProgramFile("NJSCRN1.S93",
                       bytes({startScreen(1), startScreen(4), text(5, 5, "Directory"), field(5, 20, 'A', 40),
                              field(6, 20, 'A', 8), field(7, 20, 'A', 25), startScreen(5),
                              item(10, 10, "1 Keep"), item(11, 10, "2 Overwrite"), item(12, 10, "3 Cancel"),
                              startScreen(6), text(11, 30, "?"), item(12, 36, "Yes"), item(12, 42, "No")}));
    m.startUp();
    files::prepareTempStore(s, '1');
    forms::clearReturn(s);
    startup::createNewReturn(s, 1);
    setFixedText(s.ret.returnFileName, 8, "TEST");
    setFixedText(s.ret.taxpayerName, 25, "JOHN Q PUBLIC");
  }

  RecordView main() { return RecordView(s.forms.mainRecord()); }

  std::string saved(const char* name = "TEST.NJ3") {
    return m.drive.read(std::string("DU93/") + name).value_or("");
  }

  // Adds a copy of the free-form statement with a text and two amounts.
  int addFreeForm(const std::string& text, int32_t a, int32_t b) {
    int n = forms::addInstance(s, kFreeForm);
    EXPECT_GT(n, 0);
    s.forms.loadForm(kFreeForm);
    forms::makeResident(s, kFreeForm, n);
    s.forms.selectForm(kFreeForm);
    uint8_t* rec = s.forms.data();
    setFixedText(rec, 20, text);
    putI32(rec + 22, a);
    putI32(rec + 26, b);
    return n;
  }

  bool load() {
    setFixedText(s.ret.returnFileName, 8, "TEST");
    return files::loadReturnFile(s);
  }

  test::TestMachine m;
  Session& s = m.s();
};

std::string record(const std::string& content) {
  std::string out(2, '\0');
  putI16(reinterpret_cast<uint8_t*>(out.data()), static_cast<int32_t>(content.size() + 2));
  return out + content;
}

TEST_F(ReturnFileTest, WritesTheRecordsByteForByte) {
  main().set(mf::firstName, "JOHN");
  s.forms.marksOf(1)[1] = 0x80;  // a marked blank text gets a record without its value
  ASSERT_TRUE(storage::writeReturnFile(s, "C:\\DU93\\TEST.NJ3"));

  std::string expected = record(std::string("H") + "04/10/94" + "09:30" + "JOHN Q PUBLIC            ");
  std::string instance0 = std::string("F") + '\x01' + '\x01' + std::string(4, '\0') +
                          std::string("   \0", 4) + '\0' + '\0' + std::string(20, ' ') + '\0' + '\0' +
                          "\xFF\xFF\xFF\xFF";
  expected += record(instance0);
  expected += record(std::string("D\x00\x00\x00\x00", 5) + "JOHN" + std::string(16, ' ') + '\0');
  expected += record(std::string("D\x01\x00\x00\x80", 5));
  expected += record(std::string("D\x16\x00\x01\x00", 5) + "1");
  expected += record(std::string("D\x1B\x00\x01\x00", 5) + "X");
  expected += record("S") + std::string(20, '\0') + "  ";
  EXPECT_EQ(saved(), expected);
}

TEST_F(ReturnFileTest, ARoundTripGivesTheSameBytes) {
  main().set(mf::firstName, "MARY");
  main().set(mf::regularCount, 2);
  addFreeForm("FIRST", 100, -250);
  addFreeForm("SECOND", 2147483647, 0);
  addFreeForm("THIRD", 0, 1);
  s.ret.support.retirementExclusionResult = 12345;
  s.ret.support.copyMark = {'1', '2'};
  ASSERT_TRUE(storage::writeReturnFile(s, "C:\\DU93\\TEST.NJ3"));
  std::string first = saved();

  files::prepareTempStore(s, '2');
  forms::clearReturn(s);
  ASSERT_TRUE(load());
  EXPECT_EQ(s.ret.lastInstanceIndex, 3);
  EXPECT_EQ(s.forms.catalogue[kFreeForm].copiesInReturn, 3);
  EXPECT_EQ(cText(s.ret.taxpayerName, 25), "JOHN Q PUBLIC            ");
  EXPECT_EQ(s.ret.support.retirementExclusionResult, 12345);
  EXPECT_EQ(forms::instanceOf(s, kFreeForm, 2), 2);
  ASSERT_TRUE(storage::writeReturnFile(s, "C:\\DU93\\TEST.NJ3"));
  EXPECT_EQ(saved(), first);
}

TEST_F(ReturnFileTest, TheTaxpayersBoxLeftBlankComesBackBlank) {
  main().set(mf::selfBox, ' ');
  ASSERT_TRUE(storage::writeReturnFile(s, "C:\\DU93\\TEST.NJ3"));
  const std::string bytes = saved();
  EXPECT_EQ(bytes.find(std::string("D\x1B\x00", 3)), std::string::npos);  // a blank box has no record
  main().set(mf::selfBox, 'X');
  ASSERT_TRUE(load());
  EXPECT_EQ(main().get(mf::selfBox), ' ');
  EXPECT_EQ(main().get(mf::filingStatus), '1');
  // A return of another program may leave the box out: it starts checked, as in a new return.
  std::string other = bytes;
  other.replace(3, 8, "TAX     ");
  m.drive.write("DU93/TEST.NJ3", other);
  ASSERT_TRUE(load());
  EXPECT_EQ(main().get(mf::selfBox), 'X');
}

TEST_F(ReturnFileTest, AFileEndingAfterAnInstanceLoadsItEmpty) {
  ASSERT_TRUE(storage::writeReturnFile(s, "C:\\DU93\\TEST.NJ3"));
  std::string bytes = saved();
  std::string cut = bytes.substr(0, 41 + 41);  // the header and instance 0
  main().set(mf::firstName, "LEFTOVER");
  m.drive.write("DU93/TEST.NJ3", cut);
  ASSERT_TRUE(load());
  EXPECT_EQ(main().get(mf::firstName), std::string(20, ' '));
  EXPECT_EQ(main().get(mf::filingStatus), '1');
}

TEST_F(ReturnFileTest, DamagedFilesAreRefusedWithMessage28) {
  addFreeForm("COPY", 5, 6);
  ASSERT_TRUE(storage::writeReturnFile(s, "C:\\DU93\\TEST.NJ3"));
  const std::string good = saved();
  const size_t firstD = 41 + 41;  // the first 'D' record, of field 0 of the main form
  struct Case {
    const char* what;
    std::string bytes;
  };
  auto withByte = [&](size_t at, char b) {
    std::string x = good;
    x[at] = b;
    return x;
  };
  const size_t copyRecord = good.find(std::string("F\x0C\x01", 3)) - 2;
  std::string tooManyInstances = good.substr(0, 41 + 41);
  for (int i = 0; i < 101; ++i) tooManyInstances += good.substr(copyRecord, 41);
  std::string dRecordFor200 = good.substr(0, firstD) + record(std::string("D\xC8\x00\x05\x00", 5) + "1234");
  const Case cases[] = {
      {"a record of length 2", good + std::string("\x02\x00", 2)},
      {"a record of length 259", good + std::string("\x03\x01", 2) + std::string(257, 'D')},
      {"a truncated record", good.substr(0, good.size() - 30)},
      {"a field index beyond the form", dRecordFor200},
      {"a text longer than its field",
       good.substr(0, firstD) + record(std::string("D\x00\x00\x00\x00", 5) + std::string(30, 'A'))},
      {"a count of three bytes",
       good.substr(0, firstD) + record(std::string("D\x1D\x00\x03\x00", 5) + "123")},
      {"a letter mismatch", withByte(firstD + 5, 0)},
      {"more instances than the table holds", tooManyInstances},
      {"a form number of 13", withByte(41 + 3, 13)},
      {"a supporting form first", withByte(41 + 3, kFreeForm)},
      {"a skipped block cut short", good + record("I") + std::string(100, '\0')},
      {"a mark beyond the instances", withByte(firstD + 6, 120)},
      {"a chain pointing past the return", withByte(good.find(std::string("F\x0C\x01", 3)) + 11, 40)},
      {"only a header", good.substr(0, 41)},
  };
  for (const Case& c : cases) {
    m.drive.write("DU93/TEST.NJ3", c.bytes);
    s.messages.shown = false;
    s.messages.lastMessage.reset();
    EXPECT_FALSE(load()) << c.what;
    EXPECT_EQ(s.messages.lastMessage, Message::errorLoadingReturn) << c.what;
  }
  m.drive.write("DU93/TEST.NJ3", good);
  EXPECT_TRUE(load());
}

TEST_F(ReturnFileTest, ParentsThatNeverLeadToTheMainFormAreRefusedWithMessage28) {
  addFreeForm("FIRST", 1, 2);
  addFreeForm("SECOND", 3, 4);
  ASSERT_TRUE(storage::writeReturnFile(s, "C:\\DU93\\TEST.NJ3"));
  const std::string good = saved();
  const size_t copy1 = good.find(std::string("F\x0C\x01", 3));
  const size_t copy2 = good.find(std::string("F\x0C\x02", 3));
  ASSERT_NE(copy1, std::string::npos);
  ASSERT_NE(copy2, std::string::npos);
  // The parent form and parent copy of each of the two copies.
  struct Case {
    const char* what;
    int parentOf1[2];
    int parentOf2[2];
  };
  const Case cases[] = {
      {"a copy that is its own parent", {kFreeForm, 1}, {1, 1}},
      {"two copies that are each other's parent", {kFreeForm, 2}, {kFreeForm, 1}},
  };
  for (const Case& c : cases) {
    std::string bytes = good;
    bytes[copy1 + 3] = static_cast<char>(c.parentOf1[0]);
    bytes[copy1 + 4] = static_cast<char>(c.parentOf1[1]);
    bytes[copy2 + 3] = static_cast<char>(c.parentOf2[0]);
    bytes[copy2 + 4] = static_cast<char>(c.parentOf2[1]);
    m.drive.write("DU93/TEST.NJ3", bytes);
    s.messages.lastMessage.reset();
    EXPECT_FALSE(load()) << c.what;
    EXPECT_EQ(s.messages.lastMessage, Message::errorLoadingReturn) << c.what;
  }
  // A copy attached to another copy that hangs from the main form is sound.
  std::string chained = good;
  chained[copy2 + 3] = static_cast<char>(kFreeForm);
  chained[copy2 + 4] = 1;
  m.drive.write("DU93/TEST.NJ3", chained);
  ASSERT_TRUE(load());
  forms::deleteInstance(s, 1);
  EXPECT_EQ(s.ret.lastInstanceIndex, 0);
}

TEST_F(ReturnFileTest, AReturnIsSavedWholeWhenTheTemporaryFileCannotTakeACopy) {
  s.temp.tempStoreMode = 1;
  addFreeForm("FIRST", 1, 2);
  addFreeForm("SECOND", 3, 4);
  // Copy 2 is changed while the temporary drive has no room for the file: saving tells of the file
  // (message 19) but still writes every copy as it stands.
  putI32(s.forms.data() + 22, 33);
  m.dos.setSpace(s.options.tempPath[0], 19999, 10000000);
  s.messages.lastMessage.reset();
  EXPECT_TRUE(storage::writeReturnFile(s, "C:\\DU93\\TEST.NJ3"));
  EXPECT_EQ(s.messages.lastMessage, Message::tempStorageError);
  m.dos.clearSpaceOverride(s.options.tempPath[0]);
  files::prepareTempStore(s, '2');
  forms::clearReturn(s);
  ASSERT_TRUE(load());
  ASSERT_EQ(s.forms.catalogue[kFreeForm].copiesInReturn, 2);
  const int32_t expected[2][2] = {{1, 2}, {33, 4}};
  for (int copy = 1; copy <= 2; ++copy) {
    ASSERT_TRUE(s.forms.loadForm(kFreeForm));
    ASSERT_TRUE(forms::makeResident(s, kFreeForm, forms::instanceOf(s, kFreeForm, copy)));
    s.forms.selectForm(kFreeForm);
    EXPECT_EQ(getI32(s.forms.data() + 22), expected[copy - 1][0]) << copy;
    EXPECT_EQ(getI32(s.forms.data() + 26), expected[copy - 1][1]) << copy;
  }
}

TEST_F(ReturnFileTest, ACopyThatCannotBePutAwayFailsTheLoadWithMessage19) {
  addFreeForm("FIRST", 1, 2);
  addFreeForm("SECOND", 3, 4);
  ASSERT_TRUE(storage::writeReturnFile(s, "C:\\DU93\\TEST.NJ3"));
  s.temp.tempStoreMode = 1;
  files::prepareTempStore(s, '2');
  forms::clearReturn(s);
  m.dos.setSpace(s.options.tempPath[0], 19999, 10000000);  // short of the 20,000 a put-away needs
  s.messages.lastMessage.reset();
  EXPECT_FALSE(load());
  EXPECT_EQ(s.messages.lastMessage, Message::tempStorageError);
  m.dos.clearSpaceOverride(s.options.tempPath[0]);
  EXPECT_TRUE(load());
  EXPECT_EQ(s.forms.catalogue[kFreeForm].copiesInReturn, 2);
}

// The file is read whole before it is loaded, yet the failure told is the first one met in the file's
// order: a copy that cannot be put away before a damage later on is message 19, and a damage before a
// field the form does not have is 28, with what came before it loaded.
TEST_F(ReturnFileTest, TheFirstFailureInTheFilesOrderIsTheOneTold) {
  addFreeForm("FIRST", 1, 2);
  addFreeForm("SECOND", 3, 4);
  ASSERT_TRUE(storage::writeReturnFile(s, "C:\\DU93\\TEST.NJ3"));
  const std::string good = saved();
  s.temp.tempStoreMode = 1;
  files::prepareTempStore(s, '2');
  forms::clearReturn(s);
  m.drive.write("DU93/TEST.NJ3", good.substr(0, good.size() - 3));
  m.dos.setSpace(s.options.tempPath[0], 19999, 10000000);
  s.messages.lastMessage.reset();
  EXPECT_FALSE(load());
  EXPECT_EQ(s.messages.lastMessage, Message::tempStorageError);
  m.dos.clearSpaceOverride(s.options.tempPath[0]);

  const size_t copy2 = good.find(std::string("F\x0C\x02", 3)) - 2;
  const std::string beyond = record(std::string("D\xC8\x00\x05\x00", 5) + "1234");
  m.drive.write("DU93/TEST.NJ3", good.substr(0, copy2) + std::string("\x01\x00", 2) + beyond);
  s.messages.lastMessage.reset();
  EXPECT_FALSE(load());
  EXPECT_EQ(s.messages.lastMessage, Message::errorLoadingReturn);
  EXPECT_EQ(s.forms.catalogue[kFreeForm].copiesInReturn, 1);
}

TEST_F(ReturnFileTest, AMissingFileIsADiskDriveError) {
  setFixedText(s.ret.returnFileName, 8, "NOSUCH");
  EXPECT_FALSE(files::loadReturnFile(s));
  EXPECT_EQ(s.messages.lastMessage, Message::diskDriveError);
}

TEST_F(ReturnFileTest, ATaxHeaderAsksForARecalculation) {
  ASSERT_TRUE(storage::writeReturnFile(s, "C:\\DU93\\TEST.NJ3"));
  std::string bytes = saved();
  bytes.replace(3, 8, "TAX     ");
  m.drive.write("DU93/TEST.NJ3", bytes);
  m.con().cells().fill(platform::Cell{'#', 0x07});
  ASSERT_TRUE(load());
  // The recalculation's progress text came and went: row 24 is cleared across columns 1 to 54.
  EXPECT_EQ(m.con().text(24, 1, 54), std::string(54, ' '));
  EXPECT_EQ(m.con().charAt(24, 55), '#');
}

// --- Saving through the dialog ----------------------------------------------------------------------------

class SaveFlow : public ReturnFileTest {
 protected:
  // The save dialog with the file name typed and F2, then whatever keys follow.
  bool saveWith(const std::string& moreKeys = "") {
    m.con().type("Enter \"TEST\" Tab Tab F2 " + moreKeys);
    return files::saveReturnDialog(s);
  }
};

TEST_F(SaveFlow, ANewFileHasNoBackup) {
  EXPECT_TRUE(saveWith());
  EXPECT_FALSE(saved().empty());
  EXPECT_FALSE(m.drive.exists("DU93/TEST.BNJ"));
  EXPECT_FALSE(m.drive.exists("DU93/TEST.$$$"));
  EXPECT_EQ(s.directory.stale, 1);
}

TEST_F(SaveFlow, SavingAgainUnderTheSameNameMakesTheFileListReadAgain) {
  // The file is on the disk and listed; the list would otherwise keep its old date and time (and its
  // place in a list by date) or, after a save into another directory, the files of the directory before.
  for (const char* answer : {"\"1\"", "\"2\""}) {
    SCOPED_TRACE(answer);
    m.drive.write("DU93/TEST.NJ3", "old version");
    setFixedText(s.ret.returnFileName, 8, "TEST");
    s.directory.stale = 0;
    EXPECT_TRUE(saveWith(answer));
    EXPECT_EQ(s.directory.stale, 1);
  }
}

TEST_F(SaveFlow, TheBackupQuestionKeepsOverwritesOrCancels) {
  m.drive.write("DU93/TEST.NJ3", "old version");
  m.drive.setModified("DU93/TEST.NJ3", 766'000'000);  // April 1994
  platform::FindData before, backup;
  ASSERT_TRUE(m.dos.findFirst("C:\\DU93\\TEST.NJ3", 0, before));
  EXPECT_TRUE(saveWith("\"1\""));
  EXPECT_EQ(saved("TEST.BNJ"), "old version");
  EXPECT_NE(saved(), "old version");
  // The backup is the old file, with its date and time.
  ASSERT_TRUE(m.dos.findFirst("C:\\DU93\\TEST.BNJ", 0, backup));
  EXPECT_EQ(backup.date, before.date);
  EXPECT_EQ(backup.time, before.time);

  m.drive.write("DU93/TEST.NJ3", "old version");
  m.drive.write("DU93/TEST.BNJ", "older");
  EXPECT_TRUE(saveWith("\"2\""));
  EXPECT_EQ(saved("TEST.BNJ"), "older");
  EXPECT_NE(saved(), "old version");

  for (const char* cancel : {"\"3\"", "Esc"}) {
    m.drive.write("DU93/TEST.NJ3", "old version");
    // The dialog stays after a declined save; Esc then leaves it.
    EXPECT_FALSE(saveWith(std::string(cancel) + " Esc"));
    EXPECT_EQ(saved(), "old version") << cancel;
    EXPECT_FALSE(m.drive.exists("DU93/TEST.$$$"));
  }
}

TEST_F(SaveFlow, ACancelledDialogLeavesTheDataDirectoryAsItWas) {
  m.drive.makeDirectory("OTHER");
  // Another directory typed and Esc; then one that does not exist, a refused save, and Esc.
  for (const char* keys : {"CtrlEnd \"C:\\\\OTHER\" Esc", "CtrlEnd \"C:\\\\NOSUCH\" F2 Esc"}) {
    m.con().type(keys);
    EXPECT_FALSE(files::saveReturnDialog(s)) << keys;
    EXPECT_STREQ(s.options.dataPath, "C:\\DU93") << keys;
  }
  EXPECT_EQ(s.messages.lastMessage, Message::invalidFilename);
  // The directory typed for a save that succeeds is where the return goes, and stays the data directory.
  m.con().type("CtrlEnd \"C:\\\\OTHER\" Enter \"TEST\" F2");
  EXPECT_TRUE(files::saveReturnDialog(s));
  EXPECT_STREQ(s.options.dataPath, "C:\\OTHER");
  EXPECT_TRUE(m.drive.exists("OTHER/TEST.NJ3"));
}

TEST_F(SaveFlow, AnOldReturnThatCannotBecomeTheBackupIsKept) {
  // An older backup that DOS will not delete: the old return cannot be renamed to it.
  m.drive.write("DU93/TEST.NJ3", "old version");
  m.drive.write("DU93/TEST.BNJ", "older");
  m.drive.setMode("DU93/TEST.BNJ", 0444);
  EXPECT_FALSE(saveWith("\"1\" Esc"));
  EXPECT_EQ(s.messages.lastMessage, Message::cannotWriteReturn);
  EXPECT_EQ(saved(), "old version");
  EXPECT_EQ(saved("TEST.BNJ"), "older");
  EXPECT_FALSE(m.drive.exists("DU93/TEST.$$$"));
  // Overwriting is still possible: the dialog stays after the refused save.
  EXPECT_TRUE(saveWith("\"1\" F2 \"2\""));
  EXPECT_NE(saved(), "old version");
  EXPECT_EQ(saved("TEST.BNJ"), "older");
}

TEST_F(SaveFlow, AFullDriveKeepsTheOldFile) {
  for (const char* answer : {"\"1\"", "\"2\""}) {
    m.drive.write("DU93/TEST.NJ3", "old version");
    m.dos.setSpace('C', 100, 10000000);
    EXPECT_FALSE(saveWith(std::string(answer) + " Esc")) << answer;
    m.dos.clearSpaceOverride('C');
    EXPECT_EQ(saved(), "old version") << answer;
    EXPECT_FALSE(m.drive.exists("DU93/TEST.$$$"));
    EXPECT_EQ(s.messages.lastMessage, Message::disketteError);
  }
}

TEST_F(SaveFlow, AFailingDriveIsADiskDriveError) {
  m.drive.write("DU93/TEST.NJ3", "old version");
  m.dos.setDriveFault('C', platform::critical::kWriteFault, /*writesOnly=*/true);
  EXPECT_FALSE(saveWith("\"2\" Esc"));
  m.dos.setDriveFault('C', std::nullopt);
  EXPECT_EQ(saved(), "old version");
}

// A save stopped at any of its write operations (as when the program is killed there), or failing at
// one of them alone, leaves the return's name holding the old version or the new one, whole, and a
// backup only as the answer asked; the next save leaves no work file behind.
TEST_F(SaveFlow, ASaveInterruptedAtAnyWriteLeavesTheOldOrTheNewReturn) {
  addFreeForm("FIRST", 100, 200);
  addFreeForm("SECOND", 300, 400);  // the first copy rests in the temporary file: saving brings it back
  auto save = [&](const char* answer) {
    m.con().type(answer);
    const bool ok = files::saveReturn(s);
    EXPECT_EQ(m.con().pendingKeys(), 0u);
    return ok;
  };
  ASSERT_TRUE(save(""));
  const std::string oldVersion = saved();
  main().set(mf::firstName, "MARY");
  ASSERT_TRUE(save("\"2\""));
  const std::string newVersion = saved();
  ASSERT_NE(oldVersion, newVersion);
  auto restart = [&] {
    m.drive.write("DU93/TEST.NJ3", oldVersion);
    m.drive.write("DU93/TEST.BNJ", "older");
  };
  for (const char* answer : {"\"1\"", "\"2\""}) {
    restart();
    m.dos.failWriteOperation('C', 0);
    ASSERT_TRUE(save(answer));
    const int operations = m.dos.writeOperations('C');
    ASSERT_GE(operations, 3);
    for (int n = 1; n <= operations; ++n) {
      for (bool stop : {true, false}) {
        const std::string what =
            std::string(answer) + " write " + std::to_string(n) + (stop ? " stopped" : " failed");
        restart();
        m.dos.failWriteOperation('C', n, stop);
        const bool ok = save(answer);
        m.dos.failWriteOperation('C', 0);
        const std::string now = saved();
        EXPECT_TRUE(now == oldVersion || now == newVersion) << what;
        EXPECT_TRUE(!ok || now == newVersion) << what;
        const std::string backup = saved("TEST.BNJ");
        if (answer[1] == '1' && now == newVersion) {
          EXPECT_EQ(backup, oldVersion) << what;
        } else if (answer[1] == '2') {
          EXPECT_EQ(backup, "older") << what;
        }
      }
    }
    // A save that goes through takes away what the interrupted ones left.
    ASSERT_TRUE(save(answer));
    for (const std::string& file : m.drive.list("DU93")) EXPECT_EQ(file.find('$'), std::string::npos) << file;
  }
  // Either version loads.
  for (const std::string& version : {oldVersion, newVersion}) {
    m.drive.write("DU93/TEST.NJ3", version);
    EXPECT_TRUE(load());
  }
}

}  // namespace
}  // namespace nj93
