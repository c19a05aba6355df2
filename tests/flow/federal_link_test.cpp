// The federal program menu and the start of the federal program: what is protected before the start,
// the messages of a start that fails, and a return in memory that goes on after one, its copies kept.
#include <gtest/gtest.h>

#include <string>

#include "core/text.h"
#include "support/fixture_files.h"
#include "support/test_machine.h"

namespace nj93 {
namespace {

using Result = platform::ProgramLauncher::Result;

class FederalLink : public ::testing::Test {
 protected:
  void SetUp() override { m.installData(); }
  std::string message() {
    std::string t = m.con().text(24, 3, 53);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return m.s().messages.shown ? t : "";
  }
  bool shows(const std::string& text) { return m.con().screen().find(text) != std::string::npos; }
  test::TestMachine m;
};

TEST_F(FederalLink, TheMenuShowsTheFederalProgramsDirectory) {
  m.run("\"6\"");
  ASSERT_TRUE(m.keysRanOut());
  EXPECT_TRUE(shows(" FEDERAL PROGRAM "));
  EXPECT_EQ(m.s().forms.currentScreenFile, "NJSCRN3.S93");
  EXPECT_EQ(m.con().text(14, 9, 20), "C:\\DU93     ") << "no federal installation: the program's own";
  EXPECT_EQ(m.con().text(25, 73, 80), "F0Return");
  EXPECT_EQ(m.launcher.launches, 0);
}

TEST_F(FederalLink, EscOrF10ReturnsToTheMainMenu) {
  for (const char* leave : {"Esc", "F10"}) {
    SCOPED_TRACE(leave);
    test::TestMachine t;
    t.installData();
    t.run(std::string("\"6\" ") + leave);
    ASSERT_TRUE(t.keysRanOut());
    EXPECT_NE(t.con().screen().find("MAIN MENU"), std::string::npos);
    EXPECT_EQ(t.s().forms.currentScreenFile, "NJSCRN1.S93");
    EXPECT_EQ(t.launcher.launches, 0);
  }
}

TEST_F(FederalLink, AFailedStartIsToldAndTheProgramGoesOn) {
  struct Case {
    Result result;
    const char* message;
  };
  for (const Case& c : {Case{Result::NotFound, "Pemrix federal program not found"},
                        Case{Result::NotEnoughMemory, "Not enough memory"}}) {
    SCOPED_TRACE(c.message);
    test::TestMachine t;
    t.installData();
    t.launcher.result = c.result;
    std::string shown;
    bool menuBack = false;
    t.con().type("\"6\" Enter");
    t.con().then([&] {
      shown = t.con().text(24, 3, 2 + int(std::string(c.message).size()));
      menuBack = t.con().screen().find(" FEDERAL PROGRAM ") != std::string::npos;
    });
    // The program goes on: the menus work and it ends as usual.
    EXPECT_EQ(t.run("Esc Esc"), 0);
    EXPECT_EQ(shown, c.message);
    EXPECT_TRUE(menuBack);
    EXPECT_EQ(t.launcher.launches, 1);
    EXPECT_EQ(t.launcher.lastPath, t.drive.file("DU93/TAX93.EXE"));
    EXPECT_FALSE(t.con().released()) << "the terminal is taken again";
    EXPECT_EQ(t.con().releases(), 1);
    EXPECT_EQ(t.con().text(10, 27, 52), "THANK YOU for using Pemrix");
  }
}

TEST_F(FederalLink, TheUsersDataIsProtectedBeforeTheStart) {
  m.launcher.result = Result::Started;
  bool optionsWritten = false, tempFileThere = true, released = false;
  int openFiles = -1;
  std::string screenText;
  m.launcher.atLaunch = [&] {
    optionsWritten = m.drive.exists("DU93/DU93.OPT");
    tempFileThere = m.drive.exists("DU93/TEMP!.S93");
    openFiles = m.dos.openCount();
    released = m.con().released();
    screenText = m.con().screen();
  };
  // A return worked on, its temporary storage file open; back to the main menu and to the federal menu.
  m.con().type("\"1\" \"1\" \"JOHN\" F10 \"Y\"");
  m.con().then([&] { ASSERT_TRUE(m.drive.exists("DU93/TEMP!.S93")); });
  EXPECT_EQ(m.run("\"6\" Enter"), 0) << "this program ends when the other has started";
  EXPECT_FALSE(m.keysRanOut());
  EXPECT_EQ(m.launcher.launches, 1);
  EXPECT_TRUE(optionsWritten);
  EXPECT_FALSE(tempFileThere);
  EXPECT_EQ(openFiles, 0);
  EXPECT_TRUE(released);
  EXPECT_TRUE(m.con().cursorVisible());
  std::string cleared;
  for (int r = 1; r <= 25; ++r) cleared += std::string(80, ' ') + (r < 25 ? "\n" : "");
  EXPECT_EQ(screenText, cleared);
  EXPECT_FALSE(m.drive.exists("DU93/TEMP!.S93"));
}

TEST_F(FederalLink, TheDirectoryTypedInTheMenuIsWhereTheProgramIsLookedFor) {
  m.drive.makeDirectory("PEMRX93");
  EXPECT_EQ(m.run(R"("6" CtrlEnd "c:\\pemrx93" Enter Esc Esc)"), 0);
  EXPECT_EQ(m.launcher.lastPath, m.drive.file("PEMRX93/TAX93.EXE"));
  EXPECT_STREQ(m.s().options.federalProgramPath, "c:\\pemrx93");
  const std::string opt = m.drive.read("DU93/DU93.OPT").value_or("");
  EXPECT_NE(opt.find("\nxc:\\pemrx93\r\n"), std::string::npos) << opt;
}

// --- A return in memory after a failed start --------------------------------------------------------------

// A nonresident fixture return with two copies of a five-copy form on line 3, their first fields "AAA"
// and "BBB": one of them is kept in the temporary storage file while the other is resident.  The
// editor is left without saving, and the federal program fails to start.
struct ReturnAfterAFailedStart {
  static constexpr int kCredit = 5;
  explicit ReturnAfterAFailedStart(int64_t totalOfC) {
    m.installData();
    auto form2 = test::fieldsFromBinder(2, 30);
    test::setSupport(form2, 3, kCredit, "L3");
    m.writeProgramFile("NJFORMS.S93", test::catalogueText({{kCredit, 5}}));
    m.writeProgramFile("DU93.S93", test::formFileBytes({{1, test::fieldsFromBinder(1, 30)},
                                                        {2, form2},
                                                        {kCredit, test::packedFields("A15 $ $")}}));
    m.dos.setSpace('C', 1'000'000, totalOfC);
    m.con().type("\"1\" \"N\" " + std::string(kLine3) +
                 " F6 Enter \"AAA\" Esc Enter \"BBB\" Esc Esc F10 \"Y\" \"6\" Enter Esc");
  }
  static constexpr const char* kLine3 = "Home Down Down Down";
  test::TestMachine m;
};

TEST(FederalLinkReturn, ContinuingTheReturnFindsBothCopies) {
  for (int64_t total : {int64_t(3907) * 512, int64_t(3906) * 512}) {  // temporary storage mode 2, mode 1
    SCOPED_TRACE(total);
    ReturnAfterAFailedStart r(total);
    test::TestMachine& t = r.m;
    bool fileBack = false;
    size_t imageSize = 0;
    t.con().then([&] {
      EXPECT_EQ(t.s().temp.tempStoreMode, total > 2'000'000 ? 2 : 1);
      EXPECT_EQ(t.s().forms.catalogue[ReturnAfterAFailedStart::kCredit].copiesInReturn, 2);
      // The file deleted before the start is back, as the run had written it.
      const std::vector<uint8_t>& image = t.s().temp.tempStoreImage;
      imageSize = image.size();
      fileBack = t.drive.read("DU93/TEMP!.S93") == std::string(image.begin(), image.end());
    });
    // Continue with '3'; F6 on line 3 lists the two copies; the first, then the second.
    t.con().type("\"1\" \"3\" " + std::string(ReturnAfterAFailedStart::kLine3) + " F6 Enter");
    std::string first;
    t.con().then([&] { first = t.con().screen(); });
    t.run("Esc Enter");  // the list comes back on the entry after the one picked
    ASSERT_TRUE(t.keysRanOut());
    EXPECT_GT(imageSize, 0u) << "a copy was put away before the start";
    EXPECT_TRUE(fileBack);
    EXPECT_NE(first.find("AAA"), std::string::npos);
    EXPECT_NE(t.con().screen().find("BBB"), std::string::npos);
  }
}

}  // namespace
}  // namespace nj93
