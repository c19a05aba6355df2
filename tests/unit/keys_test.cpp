/*
 * Checks the way of a key from its name in a key script to the integer code the program works
 * with. parseKeyScript splits the text into items, codeOf turns an item's key into its code, and
 * fromScan does the same for a bare scan code. Names must also survive the way back through
 * namedKey and keyName. The tests share no state.
 */
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "screen/keycodes.h"

namespace nj93 {
namespace {

using platform::parseKeyScript;

TEST(KeyScript, NamesAndTextsGiveTheProgramsKeyCodes) {
  struct Case {
    const char* script;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {"F1 F10", {181, 190}},
      {"ShiftTab Alt1 Alt0 AltMinus AltEquals", {137, 242, 251, 252, 253}},
      {"AltQ AltR AltT AltA AltS AltD AltF AltK", {138, 141, 142, 152, 153, 154, 155, 159}},
      {"Home Up PgUp Left Right End Down PgDn Ins Del CtrlEnd",
       {193, 194, 195, 197, 199, 201, 202, 203, 204, 205, 239}},
      {"\"1N\" Enter Esc Tab Backspace Space", {'1', 'N', 13, 27, 9, 8, 32}},
      {"\"a\\\"b\"", {'a', '"', 'b'}},
      // A script file: items on several lines, comments where an item could start, a # inside a text.
      {"# the tax-return menu\n\"1\"\tEnter # a new return\n  \"#2\" # done", {'1', 13, '#', '2'}},
  };
  for (const Case& c : cases) {
    auto items = parseKeyScript(c.script);
    ASSERT_TRUE(items) << c.script;
    std::vector<int> codes;
    // The whole lists are compared, so a missing or extra item fails as well as a wrong code.
    for (const auto& item : *items) codes.push_back(screen::key::codeOf(item.key));
    EXPECT_EQ(codes, c.codes) << c.script;
  }
}

TEST(KeyScript, WaitAndErrors) {
  auto items = parseKeyScript("Wait(60) F4");
  ASSERT_TRUE(items);
  // Checked first, since the next lines index the items.
  ASSERT_EQ(items->size(), 2u);
  EXPECT_EQ((*items)[0].kind, platform::ScriptItem::Kind::Wait);
  EXPECT_EQ((*items)[0].seconds, 60);
  std::string error;
  EXPECT_FALSE(parseKeyScript("F11", &error));
  EXPECT_NE(error.find("F11"), std::string::npos);
  EXPECT_FALSE(parseKeyScript("\"open", &error));
}

TEST(KeyNames, RoundTripThroughTheScriptForm) {
  for (const char* name :
       {"F1", "F10", "ShiftTab", "Alt1", "Alt0", "AltQ", "AltZ", "CtrlEnd", "PgDn", "Enter"}) {
    auto key = platform::namedKey(name);
    ASSERT_TRUE(key) << name;
    EXPECT_EQ(platform::keyName(*key), name);
  }
  // A character key is named in quotes, as a script writes it.
  EXPECT_EQ(platform::keyName(platform::charKey('x')), "\"x\"");
}

// Scan codes up to 132 are moved up by 122, so F1 gives 59 + 122 = 181 and 132 gives 254.
TEST(KeyCodes, ScanCodesAbove132StayAsTheyAre) {
  EXPECT_EQ(screen::key::fromScan(59), 181);
  EXPECT_EQ(screen::key::fromScan(132), 254);
  EXPECT_EQ(screen::key::fromScan(133), 133);
  EXPECT_EQ(screen::key::fromScan(140), 140);
}

}  // namespace
}  // namespace nj93
