// The key-echo mode on the scripted console: one line per key with its code and name, the list
// scrolling, Esc twice in a row ending it.
#include "startup/key_echo.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_machine.h"

namespace nj93::startup {
namespace {

// The key-echo lines of the test machine's screen.
struct EchoFixture {
  test::TestMachine m;

  std::string line(int row) {
    std::string text = m.console.row(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  // The "KEY code name" part of a line of the list.
  std::string key(int row) {
    std::string text = m.console.text(row, 2, 32);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
};

TEST(KeyEcho, ShowsCodeAndNameOfEachKeyUntilEscEsc) {
  EchoFixture f;
  f.m.console.type("F1 ShiftTab Alt1 AltQ CtrlEnd Esc \"x\" Enter Esc Esc");
  EXPECT_EQ(runKeyEcho(f.m.s()), 0);
  EXPECT_EQ(f.m.console.pendingKeys(), 0u);
  EXPECT_EQ(f.line(4), " KEY 181 F1                      ASCII   0  scan  59");
  EXPECT_EQ(f.key(5), "KEY 137 ShiftTab");
  EXPECT_EQ(f.key(6), "KEY 242 Alt1");
  EXPECT_EQ(f.key(7), "KEY 138 AltQ");
  EXPECT_EQ(f.key(8), "KEY 239 CtrlEnd");
  EXPECT_EQ(f.line(9), " KEY 27 Esc                      ASCII  27  scan   1");
  EXPECT_EQ(f.key(10), "KEY 120 \"x\"");
  EXPECT_EQ(f.key(11), "KEY 13 Enter");
  EXPECT_EQ(f.key(12), "KEY 27 Esc") << "the first of the two Esc is shown";
  EXPECT_EQ(f.line(13), "");
  EXPECT_FALSE(f.m.console.cursorVisible());
}

TEST(KeyEcho, TheListScrollsAtTheBottom) {
  EchoFixture f;
  std::string script;
  for (char c = 'a'; c <= 'z'; ++c) script += std::string("\"") + c + "\" ";
  f.m.console.type(script + "Esc Esc");
  EXPECT_EQ(runKeyEcho(f.m.s()), 0);
  // 22 lines fit (rows 4 to 25); 26 letters and the first Esc scrolled the first five away.
  EXPECT_EQ(f.key(4), "KEY 102 \"f\"");
  EXPECT_EQ(f.key(24), "KEY 122 \"z\"");
  EXPECT_EQ(f.key(25), "KEY 27 Esc");
  EXPECT_EQ(f.line(2), " Press Esc twice in a row to end.");
}

}  // namespace
}  // namespace nj93::startup
