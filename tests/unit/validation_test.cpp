// Checking a field's value as the cursor leaves it: the form check by edit code, and the screen check of
// the data screens (directories, the TO drive, the colour, printer and option fields).
#include <gtest/gtest.h>

#include <cstring>

#include "core/bytes.h"
#include "core/record.h"
#include "core/text.h"
#include "entry/validation.h"
#include "forms/main_record.h"
#include "support/form_fixtures.h"

namespace nj93 {
namespace {

using namespace test::block;

struct CheckCase {
  const char* editCode;
  char letter;  // 'A' (width of the value, or 11 for SSN), 'B', or 'I' (value is a number)
  const char* value;
  char filingStatus;
  int message;             // 0: accepted
  const char* normalised;  // nullptr: unchanged
};

class FormCheckTest : public ::testing::Test {
 protected:
  // One field with the edit code on a screen of its own, holding the value.
  bool check(const CheckCase& c) {
    int width = c.letter == 'A' ? (std::strcmp(c.editCode, "SSN") == 0 ? 11 : int(std::strlen(c.value))) : 1;
    if (c.letter == 'I') width = 3;
    EXPECT_TRUE(test::loadScreenFile(m, {startScreen(2), field(5, 20, c.letter, width, c.editCode)}));
    std::memset(value, 0, sizeof value);
    if (c.letter == 'A') {
      setFixedText(value, size_t(width), c.value);
    } else if (c.letter == 'I') {
      putI16(value, std::atoi(c.value));
    } else {
      value[0] = static_cast<uint8_t>(c.value[0]);
    }
    s.forms.bindHolder(0, value, sizeof value);
    RecordView(s.forms.mainRecord()).set(forms::mf::filingStatus, c.filingStatus);
    s.messages.lastMessage = -1;
    width_ = width;
    return entry::checkFormField(s, 0);
  }
  std::string text() const { return std::string(cText(value, size_t(width_))); }

  test::TestMachine m;
  Session& s = m.s();
  uint8_t value[40] = {};
  int width_ = 0;
};

TEST_F(FormCheckTest, EachEditCodeAcceptsRefusesOrNormalises) {
  const CheckCase cases[] = {
      {"EE", 'B', " ", '1', 0, "1"},         {"EE", 'B', "1", '1', 0, nullptr},
      {"EE", 'B', "2", '1', 21, nullptr},    {"EE", 'B', "2", '2', 0, nullptr},
      {"EE", 'B', "3", '2', 2, nullptr},     {"YSJ", 'B', " ", '1', 0, "1"},
      {"YSJ", 'B', "1", '3', 0, nullptr},    {"YSJ", 'B', "2", '1', 21, nullptr},
      {"YSJ", 'B', "3", '2', 0, nullptr},    {"YSJ", 'B', "3", '4', 21, nullptr},
      {"YSJ", 'B', "4", '2', 2, nullptr},    {"mm", 'I', "12", '1', 0, nullptr},
      {"mm", 'I', "13", '1', 2, nullptr},    {"mm", 'I', "0", '1', 0, nullptr},
      {"dd", 'I', "31", '1', 0, nullptr},    {"dd", 'I', "32", '1', 2, nullptr},
      {"X", 'B', "x", '1', 0, "X"},          {"X", 'B', " ", '1', 0, nullptr},
      {"X", 'B', "_", '1', 0, nullptr},      {"X", 'B', "y", '1', 2, "Y"},
      {"SorD", 'B', "s", '1', 0, "S"},       {"SorD", 'B', "D", '1', 0, nullptr},
      {"SorD", 'B', " ", '1', 0, nullptr},   {"SorD", 'B', "j", '1', 2, "J"},
      {"SorD", 'A', "dual", '1', 0, "DUAL"}, {"UP", 'A', "main st. 4b", '1', 0, "MAIN ST. 4B"},
      {"1-2", 'B', "1", '1', 0, nullptr},    {"1-2", 'B', "2", '1', 0, nullptr},
      {"1-2", 'B', "3", '1', 2, nullptr},    {"1-2", 'B', "0", '1', 2, nullptr},
      {"1-2", 'B', " ", '1', 2, nullptr},    {"1-5", 'B', "5", '1', 0, nullptr},
      {"1-7", 'B', "7", '1', 0, nullptr},    {"1-7", 'B', "8", '1', 2, nullptr},
      {"ee", 'B', "9", '1', 0, nullptr},  // edit codes compare exactly
      {"SSNX", 'A', "12A", '1', 0, nullptr}, {"1-8", 'B', "9", '1', 0, nullptr},  // not one of "1-2" to "1-7"
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(std::string(c.editCode) + " '" + c.value + "' status " + c.filingStatus);
    EXPECT_EQ(check(c), c.message == 0);
    EXPECT_EQ(s.messages.lastMessage, c.message == 0 ? -1 : c.message);
    if (c.letter != 'I') {
      EXPECT_EQ(text(), c.normalised ? c.normalised : c.value);
    }
  }
}

TEST_F(FormCheckTest, SocialSecurityNumbersAndTheirSpecialEntries) {
  const char* accepted[] = {"123-45-6789", "123456789", "123 45 6789", "",        "NRA",        "DECEDENT",
                            "REFUSED",     "TAXEXEMPT", "EXEMPT",      "UNABLE",  "AMISH",      "MENNONITE",
                            "SSA205(c)",   "See Stmt",  "APPLIED FOR", "APPLIED", "          X"};
  for (const char* v : accepted) {
    SCOPED_TRACE(v);
    EXPECT_TRUE(check({"SSN", 'A', v, '1', 0, nullptr}));
    EXPECT_EQ(s.messages.lastMessage, -1);
  }
  const char* refused[] = {"12A-45-6789", "NRAX",        "nra",     "ssa205(c)",
                           "See Stmt 2",  "123/45/6789", " APPLIED"};
  for (const char* v : refused) {
    SCOPED_TRACE(v);
    EXPECT_FALSE(check({"SSN", 'A', v, '1', 0, nullptr}));
    EXPECT_EQ(s.messages.lastMessage, 2);
  }
}

TEST_F(FormCheckTest, DatesByTheirEditCode) {
  const CheckCase cases[] = {
      {"MDY", 'A', "02/30/93", '1', 0, nullptr},  // days are not checked against the month
      {"MDY", 'A', "13/01/93", '1', 31, nullptr}, {"MDY", 'A', "01/01/00", '1', 31, nullptr},
      {"MDY", 'A', "00/10/93", '1', 31, nullptr}, {"MDY", 'A', "12/00/93", '1', 31, nullptr},
      {"MDY", 'A', "12/32/93", '1', 31, nullptr}, {"MDY", 'A', "12/31/99", '1', 0, nullptr},
      {"MDY", 'A', "        ", '1', 0, nullptr},  {"MDY", 'A', "See Stmt", '1', 0, nullptr},
      {"MDY", 'A', "Various ", '1', 0, nullptr},   // a value beginning with a letter
      {"MDY", 'A', " 1/01/93", '1', 31, nullptr},  // beginning with a blank
      {"MDY", 'A', "1/1/93  ", '1', 31, nullptr}, {"DT1", 'A', "12/31/92", '1', 35, nullptr},
      {"DT1", 'A', "01/01/93", '1', 0, nullptr},  {"DT1", 'A', "        ", '1', 0, nullptr},
      {"DT1", 'A', "13/31/93", '1', 31, nullptr}, {"DT1", 'A', "06/15/94", '1', 0, nullptr},
      {"DT2", 'A', "12/31/93", '1', 36, nullptr}, {"DT2", 'A', "01/01/94", '1', 0, nullptr},
      {"DT2", 'A', "01/01/92", '1', 36, nullptr}, {"DT2", 'A', "See Stmt", '1', 0, nullptr},
      {"DT1", 'A', "JAN 5 92", '1', 35, nullptr}, {"DT1", 'A', "JAN 5 93", '1', 0, nullptr},
      {"DT2", 'A', "Dec 1 93", '1', 36, nullptr}, {"DT1", 'A', "Various ", '1', 0, nullptr},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(std::string(c.editCode) + " '" + c.value + "'");
    EXPECT_EQ(check(c), c.message == 0);
    EXPECT_EQ(s.messages.lastMessage, c.message == 0 ? -1 : c.message);
  }
}

TEST_F(FormCheckTest, AFieldWithoutAnEditCodeIsAccepted) {
  EXPECT_TRUE(check({"", 'A', "anything", '1', 0, nullptr}));
  EXPECT_EQ(s.messages.lastMessage, -1);
}

// --- The screen check ---------------------------------------------------------------------------------

class ScreenCheckTest : public ::testing::Test {
 protected:
  // Screen 2 has three fields before the screen under test, so that places count from the screen.
  void load(const std::string& file, int screen, int fields,
            const std::vector<forms::BlockItem>& extra = {}) {
    std::vector<forms::BlockItem> items{startScreen(2), field(3, 2, 'A', 2), field(4, 2, 'A', 2),
                                        field(5, 2, 'A', 2), startScreen(screen)};
    for (int k = 0; k < fields; ++k) items.push_back(field(5 + k, 20, 'A', 2));
    items.insert(items.end(), extra.begin(), extra.end());
    ASSERT_TRUE(test::loadScreenFile(m, items, file));
    for (int i = 0; i < 3 + fields + int(extra.size()); ++i) {
      setFixedText(holders[i], 20, "");
      s.forms.bindHolder(i, holders[i], sizeof holders[i]);
    }
  }
  // Sets field i to v and checks it.
  bool check(int i, int screen, const char* v) {
    setFixedText(holders[i], s.forms.field(i).width, v);
    s.messages.lastMessage = -1;
    return entry::checkScreenField(s, i, screen);
  }

  test::TestMachine m;
  Session& s = m.s();
  char holders[20][21] = {};
};

TEST_F(ScreenCheckTest, DirectoryFieldsBecomeRootsOrMustExist) {
  ASSERT_TRUE(m.dos.makeDirectory("C:\\RETURNS"));
  load("NJSCRN1.S93", 3, 0, {field(5, 20, 'A', 20, "DIR")});
  struct Case {
    const char* value;
    int message;
    const char* stored;
  };
  const Case cases[] = {
      {"C", 0, "C:\\"},
      {"d:", 0, "d:\\"},
      {"C:\\", 0, "C:\\"},
      {"", 0, ""},
      {"C:\\NOSUCH", 24, "C:\\NOSUCH"},
      {"1:\\", 24, "1:\\"},
      {"c:\\returns  ", 0, "c:\\returns"},
      {"C:\\RETURNS\\", 0, "C:\\RETURNS\\"},
      {" C", 24, " C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(check(3, 3, c.value), c.message == 0);
    EXPECT_EQ(s.messages.lastMessage, c.message == 0 ? -1 : c.message);
    EXPECT_EQ(std::string(trimRight(holders[3])), c.stored);
  }
}

TEST_F(ScreenCheckTest, ATODriveMustDifferFromItsFROMDrive) {
  load("NJSCRN1.S93", 3, 0, {field(5, 20, 'A', 20, "DIR"), field(6, 20, 'A', 20, "TO")});
  setFixedText(holders[3], 20, "C:\\");
  EXPECT_FALSE(check(4, 3, "C:\\   "));
  EXPECT_EQ(s.messages.lastMessage, 8);
  EXPECT_TRUE(check(4, 3, "a"));
  EXPECT_EQ(std::string(trimRight(holders[4])), "a:\\");  // the drive letter as typed
}

TEST_F(ScreenCheckTest, TheSetupAndPrinterScreensCheckTheirFieldsByPlace) {
  struct Case {
    const char* file;
    int screen;
    int place;  // counted from the screen's first field
    const char* value;
    int message;
  };
  const Case cases[] = {
      {"NJSCRN3.S93", 3, 6, "1", 0},  {"NJSCRN3.S93", 3, 6, "4", 0},  {"NJSCRN3.S93", 3, 6, "5", 2},
      {"NJSCRN3.S93", 3, 6, " ", 2},  {"NJSCRN3.S93", 3, 5, "9", 0},  {"NJSCRN3.S93", 3, 7, "9", 0},
      {"NJSCRN3.S93", 4, 0, "16", 2}, {"NJSCRN3.S93", 4, 9, "07", 0}, {"NJSCRN3.S93", 4, 3, "15", 0},
      {"NJSCRN3.S93", 4, 3, " 7", 0}, {"NJSCRN3.S93", 4, 3, "_7", 0}, {"NJSCRN3.S93", 4, 3, "A1", 2},
      {"NJSCRN3.S93", 4, 3, "1A", 2}, {"NJSCRN3.S93", 4, 3, "-1", 2}, {"NJSCRN3.S93", 4, 10, "99", 0},
      {"NJSCRN2.S93", 8, 0, "3", 0},  {"NJSCRN2.S93", 8, 1, "4", 2},  {"NJSCRN2.S93", 8, 1, "0", 2},
      {"NJSCRN2.S93", 8, 4, "9", 0},  {"NJSCRN2.S93", 8, 4, "0", 2},  {"NJSCRN2.S93", 8, 2, "0", 0},
      {"NJSCRN1.S93", 4, 0, "16", 0}, {"NJSCRN2.S93", 3, 6, "9", 0},  // other files: no rule
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " screen " + std::to_string(c.screen) + " place " +
                 std::to_string(c.place) + " '" + c.value + "'");
    load(c.file, c.screen, 11);
    EXPECT_EQ(check(3 + c.place, c.screen, c.value), c.message == 0);
    EXPECT_EQ(s.messages.lastMessage, c.message == 0 ? -1 : c.message);
  }
}

}  // namespace
}  // namespace nj93
