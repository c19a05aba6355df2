// Menus, the forms pick list and the wait for a key, on a small screen file of their own.
#include <gtest/gtest.h>

#include "screen/keycodes.h"
#include "support/test_machine.h"

namespace nj93 {
namespace {

using namespace test::block;
namespace key = screen::key;

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m.writeProgramFile("NJSCRN1.S93", bytes({
                                          startScreen(1),
                                          startScreen(2),
                                          text(4, 30, "MAIN MENU", 1),
                                          item(6, 30, "1 Tax return"),
                                          item(7, 30, "2 Print"),
                                          text(8, 30, "plain"),
                                          item(9, 30, "Q Quit"),
                                          startScreen(17),
                                          text(3, 10, "a"),
                                          item(8, 10, "One"),
                                          item(8, 40, "Two"),
                                          item(9, 10, "Three"),
                                          item(9, 40, "Four"),
                                      }));
    ASSERT_TRUE(m.dos.changeDirectory("C:\\DU93"));
    ASSERT_TRUE(s.forms.loadForm(0));
    s.keys.clearKeyAssignments();
  }
  test::TestMachine m;
  Session& s = m.s();
  screen::Keyboard& k = s.keys;
};

TEST_F(MenuTest, ALetterChoosesAtOnceAndTheBarStaysThere) {
  m.con().type("\"q\"");
  EXPECT_EQ(k.menu(2), 'Q');
  int quit = k.menuPosition;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.forms.text(quit).text)), "Q Quit");
  // The next call starts on the remembered item: Enter takes it.
  m.con().type("Enter");
  EXPECT_EQ(k.menu(2), 'Q');
  // A letter no item starts with leaves the bar where it was.
  m.con().type("\"z\" Enter");
  EXPECT_EQ(k.menu(2), 'Q');
}

TEST_F(MenuTest, NavigationWrapsWithinTheScreenAndSkipsPlainTexts) {
  k.menuPosition = 0;
  m.con().type("Up Enter");  // Up on the first item goes to the last
  EXPECT_EQ(k.menu(2), 'Q');
  k.menuPosition = 0;
  m.con().type("Down Down Enter");  // the plain text is skipped
  EXPECT_EQ(k.menu(2), 'Q');
  m.con().type("Down Enter");  // Down on the last goes to the first
  EXPECT_EQ(k.menu(2), '1');
  m.con().type("End Home Enter");
  EXPECT_EQ(k.menu(2), '1');
}

TEST_F(MenuTest, CommandKeysTranslateThroughTheShortcutTableOnly) {
  k.addCommandKey(key::kF8);
  k.menuPosition = 0;
  m.con().type("F8");  // a shortcut for the item of letter 1
  EXPECT_EQ(k.menu(2), '1');
  // F2 is neither a command key nor labelled: an ordinary key that no item starts with.
  m.con().type("F2 Esc");
  EXPECT_EQ(k.menu(2), key::kEsc);
  k.setLabel(9, 11);
  m.con().type("F9");
  EXPECT_EQ(k.menu(2), key::kF9);
  m.con().type("F10");
  EXPECT_EQ(k.menu(2), key::kF10);
}

TEST_F(MenuTest, TheBarIsOneCellWiderThanItsItemAndTheHotLetterComesBack) {
  k.menuPosition = 0;
  m.con().type("Down");
  EXPECT_THROW(k.menu(2), platform::KeysExhausted);
  const auto& cs = s.video.colours;
  // The bar is on "2 Print": columns 29 to 37; "1 Tax return" is drawn as the painter drew it.
  EXPECT_EQ(m.con().attrAt(7, 29), cs.selectionColour);
  EXPECT_EQ(m.con().attrAt(7, 37), cs.selectionColour);
  EXPECT_EQ(m.con().attrAt(6, 30), cs.hotLetterColour);
  EXPECT_EQ(m.con().attrAt(6, 31), cs.menuColour);
  EXPECT_EQ(m.con().text(6, 30, 41), "1 Tax return");
}

TEST_F(MenuTest, FormsPickListMovesAlongRowsAndTicksInTickMode) {
  k.formOfItem = {3, 4, 5, 6};
  k.menuPosition = 0;
  m.con().type("Right Right Enter");  // Right on the last column of a row goes to its first item
  int first = k.firstItem(17);
  EXPECT_EQ(k.pickForm(17), first);
  m.con().type("Down Down Enter");
  EXPECT_EQ(k.pickForm(17), first + 2);
  m.con().type("Esc");
  EXPECT_EQ(k.pickForm(17), -1);

  k.tickMode = true;
  k.checkMarks.fill(' ');
  k.menuPosition = 0;
  m.con().type("Enter");  // nothing ticked: Enter ticks the highlighted form
  EXPECT_EQ(k.pickForm(17), first);
  EXPECT_EQ(k.checkMarks[3], 0xFB);
  m.con().type("Down Enter");  // with a tick elsewhere Enter ticks nothing more
  EXPECT_EQ(k.pickForm(17), first + 1);
  EXPECT_EQ(k.checkMarks[4], ' ');
  m.con().type("Space Esc");  // space ticks and moves on
  EXPECT_EQ(k.pickForm(17), -1);
  EXPECT_EQ(k.checkMarks[4], 0xFB);
  EXPECT_EQ(k.menuPosition, first + 2);
  EXPECT_EQ(m.con().charAt(8, 39), 0xFB);
}

TEST_F(MenuTest, AMessageStaysUntilTheNextKeyAndTheIndicatorsSurvive) {
  m.con().setKeyboardFlags(platform::kFlagNumLock | platform::kFlagCapsLock);
  k.showIndicators(true);
  EXPECT_EQ(m.con().text(24, 56, 63), "NUM CAPS");
  s.messages.showMessage(Message::invalidValue);
  EXPECT_EQ(m.con().text(24, 3, 15), "Invalid value");
  EXPECT_EQ(m.con().bells(), 1);
  m.con().type("\"x\"");
  EXPECT_EQ(k.readKey(), 'x');
  EXPECT_EQ(m.con().text(24, 1, 53), std::string(53, ' '));
  EXPECT_EQ(m.con().text(24, 56, 63), "NUM CAPS");
  EXPECT_FALSE(s.messages.shown);
}

TEST_F(MenuTest, WaitingPaintsTheClockAndTheIndicatorsWhenTheyChange) {
  m.con().type("Wait(60) \"a\"");
  m.con().setKeyboardFlags(platform::kFlagCapsLock);
  EXPECT_EQ(k.readKey(), 'a');
  EXPECT_EQ(m.con().text(1, 75, 79), "09:31");
  EXPECT_EQ(m.con().text(24, 60, 63), "CAPS");
}

}  // namespace
}  // namespace nj93
