/*
 * Drives the message line on row 24 and the yes/no question box through a simulated machine, then
 * checks the characters, attributes and bell count left on its console. The box tests share a
 * fixture that supplies form 0 with its Yes and No items.
 */
#include <gtest/gtest.h>

#include "screen/keycodes.h"
#include "support/test_machine.h"

namespace nj93 {
namespace {

using namespace test::block;

TEST(Messages, LevelDecidesTheBellAndProgressWaitsForTheNextKey) {
  test::TestMachine m;
  Session& s = m.s();
  s.messages.showMessage(Message::invalidValue);
  EXPECT_EQ(m.con().text(24, 3, 15), "Invalid value");
  EXPECT_EQ(m.con().attrAt(24, 3), s.video.colours.messageColour);
  EXPECT_EQ(m.con().bells(), 1);
  // The error above left shown set, so neither this text nor clearProgress may disturb row 24
  // until the flag is reset.
  s.messages.showProgress("Working. Please wait...");
  EXPECT_EQ(m.con().text(24, 3, 15), "Invalid value");
  s.messages.clearProgress();
  EXPECT_EQ(m.con().text(24, 3, 15), "Invalid value");
  s.messages.shown = false;  // as the next key does
  s.messages.showMessage(Message::updatingDcns);
  EXPECT_EQ(m.con().bells(), 1);
  EXPECT_EQ(m.con().text(24, 3, 18), "Updating DCNs...");
  s.messages.shown = false;
  s.messages.showProgress("Reading directory...");
  // Bit 7 of a text-mode attribute is blink, so progress text has the message colour plus
  // blinking.
  EXPECT_EQ(m.con().attrAt(24, 3), s.video.colours.messageColour | 0x80);
}

class Confirm : public ::testing::Test {
 protected:
  void SetUp() override {
    m.writeProgramFile("NJSCRN1.S93", bytes({startScreen(6), text(11, 30, "question", 2), item(12, 36, "Yes"),
                                             item(12, 42, "No")}));
    ASSERT_TRUE(m.dos.changeDirectory("C:\\DU93"));
    ASSERT_TRUE(m.s().forms.loadForm(0));
  }
  bool ask(const std::string& keys) {
    // Keys are queued first because confirm returns only once it has an answer.
    m.con().type(keys);
    return m.s().messages.confirm("OK to quit without saving tax return?");
  }
  test::TestMachine m;
};

TEST_F(Confirm, IsCentredOnColumn40) {
  EXPECT_TRUE(ask("\"y\""));
  // 37 characters, h = 18: frame from column 20 to 60 on rows 9 to 13, the question from column 22.
  EXPECT_EQ(m.con().charAt(9, 20), 0xC9);
  // The text spans columns 22 to 58 (40 - 18, then 37 characters), and the frame stands two
  // columns outside it.
  EXPECT_EQ(m.con().charAt(13, 60), 0xBC);
  EXPECT_EQ(m.con().text(11, 22, 58), "OK to quit without saving tax return?");
  EXPECT_EQ(m.con().text(25, 65, 80), "F9  Yes F0  No  ");
}

TEST_F(Confirm, Answers) {
  struct Case {
    const char* keys;
    bool yes;
  };
  // Enter alone gives yes, so the bar starts on Yes; Right moves it to No before Enter.
  for (const Case& c :
       {Case{"\"y\"", true}, Case{"\"Y\"", true}, Case{"Enter", true}, Case{"F9", true}, Case{"\"n\"", false},
        Case{"\"N\"", false}, Case{"Esc", false}, Case{"F10", false}, Case{"Right Enter", false}}) {
    EXPECT_EQ(ask(c.keys), c.yes) << c.keys;
  }
}

}  // namespace
}  // namespace nj93
