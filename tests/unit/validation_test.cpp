// Checking a field's value as the cursor leaves it: the form check by edit code, and the screen check of
// the data screens (directories, the TO drive, the colour, printer and option fields).
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "core/bytes.h"
#include "core/record.h"
#include "core/text.h"
#include "entry/validation.h"
#include "forms/main_record.h"
#include "support/form_fixtures.h"

namespace nj93 {
namespace {

using namespace test::block;

// The refusals, short for the tables.
constexpr std::optional<Message> ok;
constexpr Message invalid = Message::invalidValue;
constexpr Message notJoint = Message::notFilingJoint;
constexpr Message badDate = Message::badDateFormat;
constexpr Message before93 = Message::date93OrLater;
constexpr Message before94 = Message::date94OrLater;
constexpr Message badPath = Message::invalidDriveOrPath;

// One row of a table: the field to build, the value put in it, and what the check must answer. The
// expected result is not stored separately, since a value is accepted exactly when no message is
// expected.
struct CheckCase {
  const char* editCode;
  char letter;  // 'A' (width of the value, or 11 for SSN), 'B', or 'I' (value is a number)
  const char* value;
  // Stored in the main record before the check. It decides the EE and YSJ rows, where the values
  // for a spouse need status 2; the other rows just carry '1'.
  char filingStatus;
  std::optional<Message> message;  // empty: accepted
  // A refused value can be changed too: "y" under edit code X is refused and still left as "Y".
  const char* normalised;          // nullptr: unchanged
};

class FormCheckTest : public ::testing::Test {
 protected:
  // One field with the edit code on a screen of its own, holding the value.
  bool check(const CheckCase& c) {
    // A text field is made as wide as its value, so the values in the tables carry their own
    // padding, as "1/1/93  " does. SSN fields keep their 11 places, which lets an empty value be
    // tested.
    int width = c.letter == 'A' ? (std::strcmp(c.editCode, "SSN") == 0 ? 11 : int(std::strlen(c.value))) : 1;
    if (c.letter == 'I') width = 3;
    EXPECT_TRUE(test::loadScreenFile(m, {startScreen(2), field(5, 20, c.letter, width, c.editCode)}));
    std::memset(value, 0, sizeof value);
    if (c.letter == 'A') {
      setFixedText(value, size_t(width), c.value);
    } else if (c.letter == 'I') {
      // An 'I' field holds a 16-bit binary number, not digits, which is why the text comparison
      // later leaves these rows out.
      putI16(value, std::atoi(c.value));
    } else {
      value[0] = static_cast<uint8_t>(c.value[0]);
    }
    // The field is bound to the fixture's own buffer. The check changes the value in place, and
    // text() then reads the result from there.
    s.forms.bindHolder(0, value, sizeof value);
    RecordView(s.forms.mainRecord()).set(forms::mf::filingStatus, c.filingStatus);
    // The session lives through the whole table, so the message of an earlier refusal would
    // otherwise be taken for this case's.
    s.messages.lastMessage.reset();
    width_ = width;
    return entry::checkFormField(s, 0);
  }
  // Uses the width of the latest check(), so it has a meaning only after one.
  std::string text() const { return std::string(cText(value, size_t(width_))); }

  test::TestMachine m;
  Session& s = m.s();
  uint8_t value[40] = {};
  int width_ = 0;
};

// Blank has a different meaning by code: it becomes "1" under EE and YSJ, stays blank under X and
// SorD, and is refused by a range such as "1-2". Letters are raised to capitals before they are
// judged, so "s" passes as "S". A month or day of 0 is accepted, being the number of an empty
// field.
TEST_F(FormCheckTest, EachEditCodeAcceptsRefusesOrNormalises) {
  const CheckCase cases[] = {
      {"EE", 'B', " ", '1', ok, "1"},
      {"EE", 'B', "1", '1', ok, nullptr},
      {"EE", 'B', "2", '1', notJoint, nullptr},
      {"EE", 'B', "2", '2', ok, nullptr},
      {"EE", 'B', "3", '2', invalid, nullptr},
      {"YSJ", 'B', " ", '1', ok, "1"},
      {"YSJ", 'B', "1", '3', ok, nullptr},
      {"YSJ", 'B', "2", '1', notJoint, nullptr},
      {"YSJ", 'B', "3", '2', ok, nullptr},
      {"YSJ", 'B', "3", '4', notJoint, nullptr},
      {"YSJ", 'B', "4", '2', invalid, nullptr},
      {"mm", 'I', "12", '1', ok, nullptr},
      {"mm", 'I', "13", '1', invalid, nullptr},
      {"mm", 'I', "0", '1', ok, nullptr},
      {"dd", 'I', "31", '1', ok, nullptr},
      {"dd", 'I', "32", '1', invalid, nullptr},
      {"X", 'B', "x", '1', ok, "X"},
      {"X", 'B', " ", '1', ok, nullptr},
      {"X", 'B', "_", '1', ok, nullptr},
      {"X", 'B', "y", '1', invalid, "Y"},
      {"SorD", 'B', "s", '1', ok, "S"},
      {"SorD", 'B', "D", '1', ok, nullptr},
      {"SorD", 'B', " ", '1', ok, nullptr},
      {"SorD", 'B', "j", '1', invalid, "J"},
      {"SorD", 'A', "dual", '1', ok, "DUAL"},
      {"UP", 'A', "main st. 4b", '1', ok, "MAIN ST. 4B"},
      {"1-2", 'B', "1", '1', ok, nullptr},
      {"1-2", 'B', "2", '1', ok, nullptr},
      {"1-2", 'B', "3", '1', invalid, nullptr},
      {"1-2", 'B', "0", '1', invalid, nullptr},
      {"1-2", 'B', " ", '1', invalid, nullptr},
      {"1-5", 'B', "5", '1', ok, nullptr},
      {"1-7", 'B', "7", '1', ok, nullptr},
      {"1-7", 'B', "8", '1', invalid, nullptr},
      {"ee", 'B', "9", '1', ok, nullptr},  // edit codes compare exactly
      {"SSNX", 'A', "12A", '1', ok, nullptr},
      {"1-8", 'B', "9", '1', ok, nullptr},  // not one of "1-2" to "1-7"
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(std::string(c.editCode) + " '" + c.value + "' status " + c.filingStatus);
    EXPECT_EQ(check(c), !c.message);
    // Both sides are optionals, so this also proves that an accepted value leaves no message
    // behind.
    EXPECT_EQ(s.messages.lastMessage, c.message);
    if (c.letter != 'I') {
      EXPECT_EQ(text(), c.normalised ? c.normalised : c.value);
    }
  }
}

// A number may be written with dashes, with blanks or without either, but not with slashes. The
// words must match as a whole and in their exact case: "NRA" passes, "NRAX" and "nra" do not, and
// a leading blank spoils "APPLIED".
TEST_F(FormCheckTest, SocialSecurityNumbersAndTheirSpecialEntries) {
  const char* accepted[] = {"123-45-6789", "123456789", "123 45 6789", "",        "NRA",        "DECEDENT",
                            "REFUSED",     "TAXEXEMPT", "EXEMPT",      "UNABLE",  "AMISH",      "MENNONITE",
                            "SSA205(c)",   "See Stmt",  "APPLIED FOR", "APPLIED", "          X"};
  for (const char* v : accepted) {
    SCOPED_TRACE(v);
    EXPECT_TRUE(check({"SSN", 'A', v, '1', ok, nullptr}));
    EXPECT_EQ(s.messages.lastMessage, std::nullopt);
  }
  const char* refused[] = {"12A-45-6789", "NRAX",        "nra",     "ssa205(c)",
                           "See Stmt 2",  "123/45/6789", " APPLIED"};
  for (const char* v : refused) {
    SCOPED_TRACE(v);
    EXPECT_FALSE(check({"SSN", 'A', v, '1', ok, nullptr}));
    EXPECT_EQ(s.messages.lastMessage, Message::invalidValue);
  }
}

// MDY checks the form alone, with month 01 to 12 and day 01 to 31. DT1 and DT2 add the earliest
// year, 93 and 94. A value that begins with a letter escapes the form check but not the year
// check: "JAN 5 92" ends in 92 and is refused by DT1, while "Various " has no year there and
// passes.
TEST_F(FormCheckTest, DatesByTheirEditCode) {
  const CheckCase cases[] = {
      {"MDY", 'A', "02/30/93", '1', ok, nullptr},  // days are not checked against the month
      {"MDY", 'A', "13/01/93", '1', badDate, nullptr},  {"MDY", 'A', "01/01/00", '1', badDate, nullptr},
      {"MDY", 'A', "00/10/93", '1', badDate, nullptr},  {"MDY", 'A', "12/00/93", '1', badDate, nullptr},
      {"MDY", 'A', "12/32/93", '1', badDate, nullptr},  {"MDY", 'A', "12/31/99", '1', ok, nullptr},
      {"MDY", 'A', "        ", '1', ok, nullptr},       {"MDY", 'A', "See Stmt", '1', ok, nullptr},
      {"MDY", 'A', "Various ", '1', ok, nullptr},       // a value beginning with a letter
      {"MDY", 'A', " 1/01/93", '1', badDate, nullptr},  // beginning with a blank
      {"MDY", 'A', "1/1/93  ", '1', badDate, nullptr},  {"DT1", 'A', "12/31/92", '1', before93, nullptr},
      {"DT1", 'A', "01/01/93", '1', ok, nullptr},       {"DT1", 'A', "        ", '1', ok, nullptr},
      {"DT1", 'A', "13/31/93", '1', badDate, nullptr},  {"DT1", 'A', "06/15/94", '1', ok, nullptr},
      {"DT2", 'A', "12/31/93", '1', before94, nullptr}, {"DT2", 'A', "01/01/94", '1', ok, nullptr},
      {"DT2", 'A', "01/01/92", '1', before94, nullptr}, {"DT2", 'A', "See Stmt", '1', ok, nullptr},
      {"DT1", 'A', "JAN 5 92", '1', before93, nullptr}, {"DT1", 'A', "JAN 5 93", '1', ok, nullptr},
      {"DT2", 'A', "Dec 1 93", '1', before94, nullptr}, {"DT1", 'A', "Various ", '1', ok, nullptr},
  };
  for (const CheckCase& c : cases) {
    // Only the verdict and the message are compared here; what is left in the field is not looked
    // at.
    SCOPED_TRACE(std::string(c.editCode) + " '" + c.value + "'");
    EXPECT_EQ(check(c), !c.message);
    EXPECT_EQ(s.messages.lastMessage, c.message);
  }
}

TEST_F(FormCheckTest, AFieldWithoutAnEditCodeIsAccepted) {
  EXPECT_TRUE(check({"", 'A', "anything", '1', ok, nullptr}));
  EXPECT_EQ(s.messages.lastMessage, std::nullopt);
}

// --- The screen check ---------------------------------------------------------------------------------

class ScreenCheckTest : public ::testing::Test {
 protected:
  // Screen 2 has three fields before the screen under test, so that places count from the screen.
  void load(const std::string& file, int screen, int fields,
            const std::vector<forms::BlockItem>& extra = {}) {
    // Fields are numbered through the whole file, so the three on screen 2 take 0 to 2 and the
    // screen under test begins at field 3. A check that took the file's number for the place on
    // the screen would be off by three.
    std::vector<forms::BlockItem> items{startScreen(2), field(3, 2, 'A', 2), field(4, 2, 'A', 2),
                                        field(5, 2, 'A', 2), startScreen(screen)};
    // The plain fields are two characters wide, one to a row; the extra ones follow them in
    // number.
    for (int k = 0; k < fields; ++k) items.push_back(field(5 + k, 20, 'A', 2));
    items.insert(items.end(), extra.begin(), extra.end());
    ASSERT_TRUE(test::loadScreenFile(m, items, file));
    // The bound must stay within the 20 holders. The largest load in these tests is 3 + 11 = 14
    // fields.
    for (int i = 0; i < 3 + fields + int(extra.size()); ++i) {
      setFixedText(holders[i], 20, "");
      s.forms.bindHolder(i, holders[i], sizeof holders[i]);
    }
  }
  // Sets field i to v and checks it.
  bool check(int i, int screen, const char* v) {
    // The value is set to the field's own width, 20 for a directory and 2 for a plain field, not
    // to the size of the holder.
    setFixedText(holders[i], s.forms.field(i).width, v);
    s.messages.lastMessage.reset();
    return entry::checkScreenField(s, i, screen);
  }

  test::TestMachine m;
  Session& s = m.s();
  // One buffer for each field, with 20 characters for the widest and one byte more for the end of
  // the text.
  char holders[20][21] = {};
};

TEST_F(ScreenCheckTest, DirectoryFieldsBecomeRootsOrMustExist) {
  // The lower case "c:\returns  " below is accepted because of this directory, so the lookup
  // ignores case and trailing blanks.
  ASSERT_TRUE(m.dos.makeDirectory("C:\\RETURNS"));
  load("NJSCRN1.S93", 3, 0, {field(5, 20, 'A', 20, "DIR")});
  struct Case {
    const char* value;
    std::optional<Message> message;
    const char* stored;
  };
  // A lone drive letter, with or without its colon, is completed to the root in the case it was
  // typed. Anything longer must exist, and the drive must be a letter. A refused value stays in
  // the field as entered, so " C" keeps its leading blank.
  const Case cases[] = {
      {"C", ok, "C:\\"},
      {"d:", ok, "d:\\"},
      {"C:\\", ok, "C:\\"},
      {"", ok, ""},
      {"C:\\NOSUCH", badPath, "C:\\NOSUCH"},
      {"1:\\", badPath, "1:\\"},
      {"c:\\returns  ", ok, "c:\\returns"},
      {"C:\\RETURNS\\", ok, "C:\\RETURNS\\"},
      {" C", badPath, " C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(check(3, 3, c.value), !c.message);
    EXPECT_EQ(s.messages.lastMessage, c.message);
    EXPECT_EQ(std::string(trimRight(holders[3])), c.stored);
  }
}

TEST_F(ScreenCheckTest, ATODriveMustDifferFromItsFROMDrive) {
  load("NJSCRN1.S93", 3, 0, {field(5, 20, 'A', 20, "DIR"), field(6, 20, 'A', 20, "TO")});
  // The FROM field is the one just before the TO field. It is filled directly, without a check, so
  // it must already hold the completed root.
  setFixedText(holders[3], 20, "C:\\");
  // The blanks after the path do not make it a different drive.
  EXPECT_FALSE(check(4, 3, "C:\\   "));
  EXPECT_EQ(s.messages.lastMessage, Message::toDriveSameAsFromDrive);
  EXPECT_TRUE(check(4, 3, "a"));
  EXPECT_EQ(std::string(trimRight(holders[4])), "a:\\");  // the drive letter as typed
}

TEST_F(ScreenCheckTest, TheSetupAndPrinterScreensCheckTheirFieldsByPlace) {
  struct Case {
    const char* file;
    int screen;
    int place;  // counted from the screen's first field
    const char* value;
    std::optional<Message> message;
  };
  // Each rule is bound to a file, a screen and a place together. In NJSCRN3.S93, place 6 of screen
  // 3 takes 1 to 4 while its neighbours 5 and 7 take "9"; on screen 4 the places tried up to 9
  // stop at 15, and place 10 takes "99". A blank or an underscore before the digit is skipped, but
  // a letter or a minus sign is refused.
  const Case cases[] = {
      {"NJSCRN3.S93", 3, 6, "1", ok},       {"NJSCRN3.S93", 3, 6, "4", ok},
      {"NJSCRN3.S93", 3, 6, "5", invalid},  {"NJSCRN3.S93", 3, 6, " ", invalid},
      {"NJSCRN3.S93", 3, 5, "9", ok},       {"NJSCRN3.S93", 3, 7, "9", ok},
      {"NJSCRN3.S93", 4, 0, "16", invalid}, {"NJSCRN3.S93", 4, 9, "07", ok},
      {"NJSCRN3.S93", 4, 3, "15", ok},      {"NJSCRN3.S93", 4, 3, " 7", ok},
      {"NJSCRN3.S93", 4, 3, "_7", ok},      {"NJSCRN3.S93", 4, 3, "A1", invalid},
      {"NJSCRN3.S93", 4, 3, "1A", invalid}, {"NJSCRN3.S93", 4, 3, "-1", invalid},
      {"NJSCRN3.S93", 4, 10, "99", ok},     {"NJSCRN2.S93", 8, 0, "3", ok},
      {"NJSCRN2.S93", 8, 1, "4", invalid},  {"NJSCRN2.S93", 8, 1, "0", invalid},
      {"NJSCRN2.S93", 8, 4, "9", ok},       {"NJSCRN2.S93", 8, 4, "0", invalid},
      {"NJSCRN2.S93", 8, 2, "0", ok},       {"NJSCRN1.S93", 4, 0, "16", ok},
      {"NJSCRN2.S93", 3, 6, "9", ok},  // other files: no rule
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " screen " + std::to_string(c.screen) + " place " +
                 std::to_string(c.place) + " '" + c.value + "'");
    // Eleven fields give the places 0 to 10, so the highest place in the table still exists.
    load(c.file, c.screen, 11);
    // The place is turned back into the file's field number by adding the three fields of screen
    // 2.
    EXPECT_EQ(check(3 + c.place, c.screen, c.value), !c.message);
    EXPECT_EQ(s.messages.lastMessage, c.message);
  }
}

}  // namespace
}  // namespace nj93
