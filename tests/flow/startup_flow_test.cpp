// Start-up and shutdown of the whole program on the scripted console, with the shipped data files.
#include <gtest/gtest.h>

#include <cstring>

#include "forms/instances.h"
#include "support/test_machine.h"

namespace nj93 {
namespace {

// Drives the program from start to exit on a simulated machine and checks what it leaves on the
// screen, on the drive and in the session. A test passes scripted keys to run(), whose result is
// the exit status, or -1 when the keys run out while the program still waits for input. The drive
// outlives a session: a test that starts the program again builds a new Session over the same
// platform, so only what was written to the drive carries over. Drive space, free memory and the
// options file are set before the run that is to see them.
class StartupFlow : public ::testing::Test {
 protected:
  void SetUp() override { m.installData(); }
  test::TestMachine m;
};

TEST_F(StartupFlow, EscOnTheMainMenuShowsTheFarewellAndWritesTheOptions) {
  EXPECT_EQ(m.run("Esc"), 0);
  EXPECT_EQ(m.con().text(10, 27, 52), "THANK YOU for using Pemrix");
  auto opt = m.drive.read("DU93/DU93.OPT");
  ASSERT_TRUE(opt);
  std::string keys;
  size_t at = 0;
  // Collects the first character of each line, which is the line's key. The assertion in the loop
  // also guards its end: without a CR LF, npos + 2 would wrap round to 1 and the scan would never
  // finish.
  while (at < opt->size()) {
    keys += (*opt)[at];
    size_t nl = opt->find("\r\n", at);
    ASSERT_NE(nl, std::string::npos) << "lines end with CR LF in the file";
    at = nl + 2;
  }
  // The comparison fixes the order of the lines as well as their presence, and the case of each
  // key counts: b and B are different lines.
  EXPECT_EQ(keys, "ABbCcDEFGHIJKLMNOPQRSTUVx");
  EXPECT_FALSE(m.drive.exists("DU93/TEMP!.S93"));
}

TEST_F(StartupFlow, AnOptionsFileWithOnlyTheReturnDirectoryLeavesEverythingElseAtItsDefault) {
  ASSERT_EQ(m.run("Esc"), 0);
  auto defaults = m.drive.read("DU93/DU93.OPT");
  ASSERT_TRUE(defaults);
  const std::string defaultReturns = "B" + m.s().program.programPath + "\r\n";
  size_t b = defaults->find(defaultReturns);
  ASSERT_NE(b, std::string::npos);

  m.drive.write("DU93/DU93.OPT", "BC:\\RETURNS\r\n");
  // A fresh session keeps values of the first run from standing in for defaults that the short
  // file does not give.
  m.session = std::make_unique<Session>(m.pf);
  ASSERT_EQ(m.run("Esc"), 0);
  EXPECT_EQ(m.s().video.colours, screen::ColourScheme::colourDefaults());
  EXPECT_STREQ(m.s().options.tempPath, "C:\\DU93");
  // Only the B line is exchanged in the first run's file, so comparing whole files shows that each
  // other line was written back with its default.
  std::string expected = *defaults;
  expected.replace(b, defaultReturns.size(), "BC:\\RETURNS\r\n");
  EXPECT_EQ(m.drive.read("DU93/DU93.OPT"), expected);

  // The file written back starts the next run with the same colours.
  m.session = std::make_unique<Session>(m.pf);
  ASSERT_EQ(m.run("Esc"), 0);
  EXPECT_EQ(m.s().video.colours, screen::ColourScheme::colourDefaults());
}

TEST_F(StartupFlow, ANewReturnNeedsATemporaryStorageFileItCanCreate) {
  struct Case {
    const char* tempPath;
    const char* message;  // on row 24, or "" when the editor opens
  };
  const Case cases[] = {
      {"Q:\\", "Drive for temp work disk not ready"},      // a drive that fails
      {"C:\\NOSUCH", "Invalid drive for temp work file"},  // no such directory
      {"C:\\DU93", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tempPath);
    m.drive.write("DU93/DU93.OPT", std::string("C") + c.tempPath + "\r\n");
    m.session = std::make_unique<Session>(m.pf);
    m.run("\"1\" \"1\"");
    ASSERT_TRUE(m.keysRanOut());
    ASSERT_EQ(m.s().temp.tempStoreMode, 2);
    if (*c.message != 0) {
      // Text starts in column 3, so the last column is 2 plus the length: the 32 characters of
      // "Invalid drive for temp work file" fill columns 3 to 34.
      EXPECT_EQ(m.con().text(24, 3, 2 + int(std::strlen(c.message))), c.message);
      EXPECT_NE(m.con().screen().find("TAX RETURN"), std::string::npos);  // the menu stays
    } else {
      EXPECT_EQ(m.s().ret.instances[0].formNumber, 1);
      EXPECT_TRUE(m.drive.exists("DU93/TEMP!.S93"));
    }
  }
}

TEST_F(StartupFlow, AReturnThatCannotBeStartedLeavesTheCopiesOfTheReturnInMemory) {
  m.dos.setSpace('C', 1'000'000, 40'000'000);
  std::vector<uint8_t> values;
  // Stays -1 if the first callback fails early. An ASSERT inside a lambda leaves only the lambda,
  // so the test body checks this value again before using it as an index.
  int first = -1;
  m.con().type("\"1\" \"1\"");
  // Callbacks queued with then() run between the typed keys, once run() is under way.
  m.con().then([&] {
    // Two copies of form 4 with values of their own.
    Session& s = m.s();
    first = forms::addInstance(s, 4);
    ASSERT_GE(first, 0);
    ASSERT_TRUE(s.forms.loadForm(4));
    s.forms.selectForm(4);
    std::memcpy(s.forms.data(), "FIRST COPY", 10);
    ASSERT_GE(forms::addInstance(s, 4), 0);
  });
  m.con().type("F10 \"y\" \"1\"");
  m.con().then([&] {
    // Back on the tax-return menu the first copy is put away, as it was when the editor was left.
    Session& s = m.s();
    ASSERT_NE(s.forms.catalogue[4].residentInstance, first);
    const int32_t at = s.ret.instances[static_cast<size_t>(first)].storeOffset;
    // A negative offset would turn into a huge index in the cast below, and the size check after
    // it keeps the copied range inside the image.
    ASSERT_GE(at, 0);
    ASSERT_GE(s.temp.tempStoreImage.size(), size_t(at) + forms::kDataSize[4]);
    values.assign(s.temp.tempStoreImage.begin() + at,
                  s.temp.tempStoreImage.begin() + at + forms::kDataSize[4]);
    ASSERT_EQ(std::string(values.begin(), values.begin() + 10), "FIRST COPY");
    m.dos.setSpace('C', 15000, 40'000'000);  // too little to start a return
  });
  // The new return is refused; the return in memory is continued.
  m.run("\"1\" \"3\"");
  ASSERT_TRUE(m.keysRanOut());
  Session& s = m.s();
  ASSERT_EQ(s.messages.lastMessage, Message::notEnoughTempSpace);
  ASSERT_EQ(s.ret.instances[0].formNumber, 1);
  // Cleared so that a message found after makeResident() comes from bringing the copy back, not
  // from the refused return.
  ASSERT_GE(first, 0);
  // The first copy comes back as it was, and the second one, put away now, does not take its place.
  s.messages.lastMessage.reset();
  ASSERT_TRUE(s.forms.loadForm(4));
  EXPECT_TRUE(forms::makeResident(s, 4, first));
  EXPECT_EQ(s.messages.lastMessage, std::nullopt);
  s.forms.selectForm(4);
  EXPECT_EQ(std::vector<uint8_t>(s.forms.data(), s.forms.data() + values.size()), values);
}

TEST_F(StartupFlow, OnASmallDriveTheTemporaryStorageFileWaitsForItsFirstUse) {
  // With this little space the store mode is 1 instead of the 2 seen above, and starting a return
  // does not yet create the file.
  m.dos.setSpace('C', 1000000, 1400000);
  m.run("\"1\" \"1\"");
  ASSERT_TRUE(m.keysRanOut());
  EXPECT_EQ(m.s().temp.tempStoreMode, 1);
  EXPECT_EQ(m.s().ret.instances[0].formNumber, 1);
  EXPECT_FALSE(m.drive.exists("DU93/TEMP!.S93"));
}

TEST_F(StartupFlow, TheMainMenuIsPaintedFromTheScreenFile) {
  EXPECT_EQ(m.run(""), -1);  // waiting on the main menu
  EXPECT_EQ(m.con().text(1, 1, 4), "DU93");
  EXPECT_NE(m.con().screen().find("MAIN MENU"), std::string::npos);
  EXPECT_EQ(m.con().text(25, 73, 80), "F0Return");
}

TEST_F(StartupFlow, ArgumentOneOpensTheTaxReturnMenuAtOnce) {
  EXPECT_EQ(m.run("", {"1"}), -1);
  EXPECT_NE(m.con().screen().find("TAX RETURN"), std::string::npos);
  EXPECT_TRUE(m.keysRanOut());
}

TEST_F(StartupFlow, ArgumentXPaintsTheMainMenuWithInvalidValue) {
  EXPECT_EQ(m.run("", {"X"}), -1);
  EXPECT_NE(m.con().screen().find("MAIN MENU"), std::string::npos);
  EXPECT_EQ(m.con().text(24, 3, 15), "Invalid value");
}

TEST_F(StartupFlow, DataFilesAreFoundWhenStartedFromAnotherDirectory) {
  // The current directory is now the root, yet the program path and the options file must still be
  // those of DU93.
  ASSERT_TRUE(m.dos.changeDirectory("C:\\"));
  EXPECT_EQ(m.run("Esc"), 0);
  EXPECT_EQ(m.s().program.programPath, "C:\\DU93");
  EXPECT_TRUE(m.drive.exists("DU93/DU93.OPT"));
}

TEST_F(StartupFlow, AMissingFormFileStopsWithStatus8) {
  m.drive.write("DU93/DU93.S93", "");
  ASSERT_TRUE(m.dos.remove("C:\\DU93\\DU93.S93"));
  EXPECT_EQ(m.run("Esc"), 8);
  EXPECT_EQ(m.s().messages.fatalMessage, "Program disk not in B: or not installed");
}

TEST_F(StartupFlow, NotEnoughMemoryStopsWithStatus8) {
  m.memory.setLargestFreeBytes(4000);
  EXPECT_EQ(m.run("Esc"), 8);
  EXPECT_EQ(m.s().messages.fatalMessage, "Not enough memory");
}

TEST_F(StartupFlow, TheProgramStartsWithoutADefinitionCacheWhenMemoryIsShort) {
  // Between the two limits tested: 4000 bytes stop the program with status 8, while 20000 let it
  // reach the menu and leave normally.
  m.memory.setLargestFreeBytes(20000);
  EXPECT_EQ(m.run("Esc"), 0);
}

}  // namespace
}  // namespace nj93
