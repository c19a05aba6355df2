// The field editor on fields of a small screen file: keys typed, the text the field then shows and the
// value stored, per type letter and edit code; insert mode, message 29, wide fields, width-0 stops, the
// colours of editing; the screen edit loop with its checks, wrap key and page keys; field navigation.
#include <gtest/gtest.h>

#include <cstring>

#include "core/bytes.h"
#include "core/text.h"
#include "screen/keycodes.h"
#include "support/form_fixtures.h"

namespace nj93 {
namespace {

using namespace test::block;
namespace key = screen::key;

constexpr int kRow = 5;
constexpr int kCol = 20;

struct TypingCase {
  char letter;
  int width;
  const char* editCode;
  const char* keys;
  int endKey;
  const char* shown;
  const char* storedText;  // for 'A', 'B', 'Y'; nullptr: storedNumber
  int64_t storedNumber;
};

class FieldEditorTest : public ::testing::Test {
 protected:
  // One field on screen 3 of the menu screen file, bound to value and painted.
  void setField(char letter, int width, const std::string& editCode = "", bool highlight = false) {
    width_ = width;
    letter_ = letter;
    ASSERT_TRUE(test::loadScreenFile(
        m, {startScreen(3), field(kRow, kCol, letter, width, editCode, 0, false, highlight)}));
    std::memset(value, 0, sizeof value);
    if (letter == 'A') setFixedText(value, size_t(width), "");
    if (letter == 'B' || letter == 'Y') value[0] = ' ';
    s.forms.bindHolder(0, value, sizeof value);
  }
  void setText(const std::string& t) {
    if (letter_ == 'A') {
      setFixedText(value, size_t(width_), t);
    } else {
      value[0] = static_cast<uint8_t>(t.empty() ? ' ' : t[0]);
    }
  }
  void setNumber(int64_t v) {
    if (letter_ == 'I') {
      putI16(value, static_cast<int32_t>(v));
    } else {
      putI32(value, v);
    }
  }
  int64_t number() const { return letter_ == 'I' ? getI16(value) : getI32(value); }
  std::string storedText() const {
    return letter_ == 'A' ? std::string(cText(value, size_t(width_))) : std::string(1, char(value[0]));
  }
  // Paints the field, types the keys and edits it.
  int edit(const std::string& keys) {
    s.painter.paintFields(0, 3);
    m.con().type(keys);
    return s.fieldEditor.editField(0);
  }
  // Types a case's keys into a new field of its kind and compares the outcome.
  void type(const TypingCase& c) {
    SCOPED_TRACE(std::string(1, c.letter) + std::to_string(c.width) + " " + c.editCode + " " + c.keys);
    setField(c.letter, c.width, c.editCode);
    EXPECT_EQ(edit(c.keys), c.endKey);
    EXPECT_EQ(shown(), c.shown);
    if (c.storedText) {
      std::string stored = storedText();
      EXPECT_EQ(c.letter == 'A' ? std::string(trimRight(stored)) : stored, c.storedText);
    } else {
      EXPECT_EQ(number(), c.storedNumber);
    }
    EXPECT_EQ(m.con().pendingKeys(), 0u);
  }
  std::string shown() { return m.con().text(kRow, kCol, kCol + width_ - 1); }

  test::TestMachine m;
  Session& s = m.s();
  uint8_t value[130] = {};
  int width_ = 0;
  char letter_ = 'A';
};

// --- Typing into each kind of field --------------------------------------------------------------------

TEST_F(FieldEditorTest, TypedKeysGiveTheShownTextAndTheStoredValue) {
  const TypingCase cases[] = {
      // Amounts: free-form digits, point and sign, normalised to two decimals.
      {'$', 10, "", "\"1234\" Tab", key::kTab, "   1234.00", nullptr, 123400},
      {'$', 10, "", "\"1234.5\" Tab", key::kTab, "   1234.50", nullptr, 123450},
      {'$', 10, "", "\"1.234\" Tab", key::kTab, "      1.23", nullptr, 123},
      {'$', 10, "", "\"-12\" Tab", key::kTab, "    -12.00", nullptr, -1200},
      {'$', 10, "", "\"$45.\" Enter", key::kEnter, "    $45.00", nullptr, 4500},
      {'$', 10, "", "\".07\" Enter", key::kEnter, "       .07", nullptr, 7},
      {'$', 6, "", "\"123456\"", key::kTab, "******", nullptr, 0},  // filled: auto-advance
      {'$', 6, "", "\"12.5\" Tab", key::kTab, " 12.50", nullptr, 1250},
      {'$', 8, "", "CtrlEnd Tab", key::kTab, "        ", nullptr, 0},
      {'$', 8, "", "\"a,\" Tab", key::kTab, "        ", nullptr, 0},  // refused characters change nothing
      {'Z', 8, "", "CtrlEnd Tab", key::kTab, "    0.00", nullptr, 0},
      {'Z', 8, "", "\"-3.1\" Tab", key::kTab, "   -3.10", nullptr, -310},
      {'@', 8, "", "\"5\" Tab", key::kTab, "    5.00", nullptr, 500},
      {'@', 8, "", "CtrlEnd Tab", key::kTab, "    0.00", nullptr, 0},
      {'%', 6, "", "\"12.5\" Tab", key::kTab, " 12.50", nullptr, 1250},
      {'%', 6, "", "\"-1$\" Tab", key::kTab, "  1.00", nullptr, 100},  // '-' and '$' are refused
      {'X', 6, "", "\"123.45\"", key::kTab, "  123.", nullptr, 12300},
      {'X', 6, "", "\"77\" Tab", key::kTab, "   77.", nullptr, 7700},
      {'X', 6, "", "\"-5\" Tab", key::kTab, "   -5.", nullptr, -500},
      {'X', 4, "", "\"1234\"", key::kTab, "****", nullptr, 0},
      // Whole numbers.
      {'N', 5, "", "\"42\" Tab", key::kTab, "   42", nullptr, 42},
      {'N', 5, "", "\"4-2.\" Tab", key::kTab, "   42", nullptr, 42},  // only digits are taken
      {'I', 3, "", "\"7\" Tab", key::kTab, "  7", nullptr, 7},
      {'I', 3, "", "\"12a\" Tab", key::kTab, " 12", nullptr, 12},
      {'I', 5, "", "\"-3\" Enter", key::kEnter, "    3", nullptr, 3},
      // One-character fields.
      {'Y', 1, "", "\"y\"", key::kTab, "Y", "Y", 0},
      {'Y', 1, "", "\"n\"", key::kTab, "N", "N", 0},
      {'Y', 1, "", "\"1\" Enter", key::kEnter, " ", " ", 0},
      {'B', 1, "", "\"x\"", key::kTab, "x", "x", 0},
      {'B', 1, "", "\"%\"", key::kTab, "%", "%", 0},
      // Texts: trailing underscores, blanks, '-' and '/' become blanks.
      {'A', 6, "", "\"Ab 1\" Tab", key::kTab, "Ab 1  ", "Ab 1", 0},
      {'A', 6, "", "\"AB-/\" Enter", key::kEnter, "AB    ", "AB", 0},
      {'A', 6, "", "\"ABCDEF\"", key::kTab, "ABCDEF", "ABCDEF", 0},
      // Edit codes put their separators in while digits are typed.
      {'A', 11, "SSN", "\"123456789\"", key::kTab, "123-45-6789", "123-45-6789", 0},
      {'A', 11, "SSN", "\"12-3-456789\"", key::kTab, "123-45-6789", "123-45-6789", 0},
      {'A', 11, "SSN", "\"APPLIED\" Tab", key::kTab, "APPLIED    ", "APPLIED", 0},
      {'A', 11, "SSN", "\"12\" Tab", key::kTab, "12         ", "12", 0},
      {'A', 8, "MDY", "\"123193\"", key::kTab, "12/31/93", "12/31/93", 0},
      {'A', 8, "DT1", "\"12/31-93\"", key::kTab, "12/31/93", "12/31/93", 0},
      {'A', 8, "DT2", "\"0415\" Tab", key::kTab, "04/15   ", "04/15", 0},
      {'A', 12, "PH", "\"201-555/1212\"", key::kTab, "201-555-1212", "201-555-1212", 0},
      {'A', 10, "EID", "\"12-3456789\"", key::kTab, "12-3456789", "12-3456789", 0},
      {'A', 8, "MDY", "\"Jan-93\" Tab", key::kTab, "Jan-93  ", "Jan-93", 0},  // a letter first: no separators
  };
  for (const TypingCase& c : cases) type(c);
}

TEST_F(FieldEditorTest, WholeDollarRoundingAppliesToDollarAndZAmountsOnly) {
  s.options.roundToWholeDollars = 'Y';
  const TypingCase cases[] = {
      {'$', 10, "", "\"12.50\" Tab", key::kTab, "     13.00", nullptr, 1300},
      {'$', 10, "", "\"12.49\" Tab", key::kTab, "     12.00", nullptr, 1200},
      {'$', 10, "", "\"99.5\" Tab", key::kTab, "    100.00", nullptr, 10000},
      {'$', 10, "", "\".5\" Tab", key::kTab, "      1.00", nullptr, 100},
      {'$', 10, "", "\"-9.5\" Tab", key::kTab, "    -10.00", nullptr, -1000},
      {'$', 10, "", "CtrlEnd Tab", key::kTab, "          ", nullptr, 0},
      {'Z', 8, "", "\"0.75\" Tab", key::kTab, "    1.00", nullptr, 100},
      {'%', 6, "", "\"12.50\" Tab", key::kTab, " 12.50", nullptr, 1250},
      {'@', 8, "", "\"1.99\" Tab", key::kTab, "    1.99", nullptr, 199},
  };
  for (const TypingCase& c : cases) type(c);
}

TEST_F(FieldEditorTest, RefusedCharactersSoundTheBellAndChangeNothing) {
  struct Case {
    char letter;
    int width;
    const char* refused;
  };
  const Case cases[] = {{'Y', 1, "1x+"},  {'$', 6, "a,+"}, {'%', 6, "-$a"}, {'@', 6, "-$ "},
                        {'N', 6, ".-a "}, {'I', 6, "a. "}, {'X', 6, "a /"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    setField(c.letter, c.width);
    if (c.letter == 'Y') {
      setText("N");
    } else {
      setNumber(500);
    }
    s.painter.paintFields(0, 3);
    std::string before = shown();
    m.con().resetBells();
    EXPECT_EQ(edit(std::string("\"") + c.refused + "\" Enter"), key::kEnter);
    EXPECT_EQ(m.con().bells(), int(std::strlen(c.refused)));
    EXPECT_EQ(shown(), before);
    if (c.letter == 'Y') {
      EXPECT_EQ(storedText(), "N");
    } else {
      EXPECT_EQ(number(), 500);
    }
  }
}

TEST_F(FieldEditorTest, SocialSecurityDashesAppearAsTheThirdAndFifthDigitsAreTyped) {
  setField('A', 11, "SSN");
  EXPECT_EQ(shown(), "           ");
  s.painter.paintFields(0, 3);
  EXPECT_EQ(shown(), "___-__-____");
  m.con().type("\"12\"");
  EXPECT_THROW(s.fieldEditor.editField(0), platform::KeysExhausted);
  EXPECT_EQ(shown(), "12         ");  // typing at place 0 blanked the painted underscores
  EXPECT_EQ(m.con().cursorCol + 1, kCol + 2);
  m.con().type("Left Left \"123\"");
  EXPECT_THROW(s.fieldEditor.editField(0), platform::KeysExhausted);
  EXPECT_EQ(shown(), "123-       ");
  EXPECT_EQ(m.con().cursorCol + 1, kCol + 4);  // the cursor skipped over the dash
  m.con().type("Left Left Left Left \"1234-5\"");
  EXPECT_THROW(s.fieldEditor.editField(0), platform::KeysExhausted);
  EXPECT_EQ(shown(), "123-45-    ");
  EXPECT_EQ(m.con().cursorCol + 1, kCol + 7);
}

TEST_F(FieldEditorTest, AutoAdvanceOffKeepsTheCursorOnTheLastPlace) {
  s.options.autoAdvance = 'N';
  setField('A', 3);
  // The fourth character overwrites the last place; Tab then leaves.
  EXPECT_EQ(edit("\"ABCD\" Tab"), key::kTab);
  EXPECT_EQ(storedText(), "ABD");
}

// --- Editing keys -------------------------------------------------------------------------------------

struct KeysCase {
  const char* initial;
  const char* keys;
  const char* stored;
};

TEST_F(FieldEditorTest, EditingKeysOnAShortTextField) {
  const KeysCase cases[] = {
      {"ABCDEF", "Backspace Enter", " BCDEF"},                         // at place 0 it blanks place 0
      {"ABCDEF", "Right Right Backspace Enter", "A CDEF"},             // one place left, nothing shifts
      {"ABCDEF", "Right Right Right Right Right Del Enter", "ABCDE"},  // Del on the last place
      {"ABCDEF", "Right Del Enter", "ACDEF"},
      {"ABCDEF", "Right Right CtrlEnd Enter", "AB"},
      {"ABCDEF", "Right Right Right Right Right Right Right \"Z\"", "ABCDEZ"},  // Right stops at the end
      {"ABCDEF", "Left \"Z\" Tab", "Z"},  // typing at place 0 replaces the whole text
      {"ABCDEF", "Right Left Left \"Q\" Tab", "Q"},
      {"ABCDEF", "Right \"xy\" Enter", "AxyDEF"},         // overtyping elsewhere keeps the rest
      {"ABCDEF", "Right Ins \"X\" Ins Enter", "AXBCDE"},  // insert: the last one falls off
      {"AB", "Right Right Ins \"-\" Ins Enter", "AB"},    // a trailing '-' is dropped on leaving
      {"ABCDEF", "F5 Enter", "ABCDEF"},                   // an unlabelled function key is refused
  };
  for (const KeysCase& c : cases) {
    SCOPED_TRACE(std::string(c.initial) + " / " + c.keys);
    setField('A', 6);
    s.fieldEditor.insertMode = false;
    setText(c.initial);
    edit(c.keys);
    EXPECT_EQ(trimRight(storedText()), c.stored);
  }
}

TEST_F(FieldEditorTest, InsertModeShowsInsAndIsKeptUntilTypingAtTheStartOfAShortField) {
  const auto& cs = s.video.colours;
  setField('A', 6);
  setText("ABCDEF");
  s.fieldEditor.insertMode = false;
  edit("Right Ins \"X\" Enter");
  EXPECT_EQ(storedText(), "AXBCDE");
  EXPECT_TRUE(s.fieldEditor.insertMode);
  EXPECT_EQ(m.con().text(24, 65, 67), "INS");
  EXPECT_EQ(m.con().attrAt(24, 65), cs.statusColour);
  // Kept for the next field: typing in the middle inserts again.
  edit("Right Right \"Y\" Enter");
  EXPECT_EQ(storedText(), "AXYBCD");
  // Typing at place 0 of a short field replaces it and turns insert mode off.
  edit("\"Q\" Enter");
  EXPECT_EQ(trimRight(storedText()), "Q");
  EXPECT_FALSE(s.fieldEditor.insertMode);
  EXPECT_EQ(m.con().text(24, 65, 67), "   ");
  EXPECT_EQ(m.con().attrAt(24, 65), cs.screenColour);
  // Ins again turns it on, and a second Ins off.
  edit("Ins Ins Enter");
  EXPECT_FALSE(s.fieldEditor.insertMode);
  EXPECT_EQ(m.con().text(24, 65, 67), "   ");
}

TEST_F(FieldEditorTest, InsertModeDoesNotPutSeparatorsIn) {
  setField('A', 11, "SSN");
  setText("1");
  s.fieldEditor.insertMode = false;
  edit("Right Ins \"23\" Ins Enter");
  EXPECT_EQ(trimRight(storedText()), "123");
}

TEST_F(FieldEditorTest, WideFieldsMoveByFivePlacesAndKeepTheirTextWhenTypedAtTheStart) {
  setField('A', 30);
  setText("HELLO");
  // Typing at place 0 of a wide field overwrites one place only.
  EXPECT_EQ(edit("\"J\" Enter"), key::kEnter);
  EXPECT_EQ(trimRight(storedText()), "JELLO");
  // Tab moves five places until it reaches the width.
  EXPECT_EQ(edit("Tab Tab \"X\" Tab Tab Tab Tab"), key::kTab);
  EXPECT_EQ(trimRight(storedText()), "JELLO     X");
  EXPECT_EQ(m.con().pendingKeys(), 0u);
  // Shift-Tab moves back five places and leaves below place 0.
  EXPECT_EQ(edit("Tab Tab ShiftTab \"Y\" ShiftTab ShiftTab"), key::kShiftTab);
  EXPECT_EQ(trimRight(storedText()), "JELLOY    X");
  // End goes just past the last non-blank character, Home to place 0.
  EXPECT_EQ(edit("End \"!\" Home \"h\" Enter"), key::kEnter);
  EXPECT_EQ(trimRight(storedText()), "hELLOY    X!");
  // In a full field End stays on the last place.
  setText(std::string(30, 'z'));
  s.options.autoAdvance = 'N';
  EXPECT_EQ(edit("End \"E\" Enter"), key::kEnter);
  EXPECT_EQ(storedText(), std::string(29, 'z') + "E");
  // An empty text field shows underscores, which count as characters: End goes to the last place.
  setText("");
  EXPECT_EQ(edit("End \"b\" Enter"), key::kEnter);
  EXPECT_EQ(trimRight(storedText()), std::string(29, '_') + "b");
}

TEST_F(FieldEditorTest, EndInAWideFieldShowingBlanksGoesToPlaceOne) {
  setField('$', 30);
  EXPECT_EQ(edit("End \"5\" Enter"), key::kEnter);
  EXPECT_EQ(number(), 500);
  EXPECT_EQ(shown(), std::string(26, ' ') + "5.00");
}

TEST_F(FieldEditorTest, ANarrowFieldTreatsTabHomeAndEndAsNavigation) {
  setField('A', 29);
  for (auto [keys, code] : {std::pair{"Tab", key::kTab},
                            {"ShiftTab", key::kShiftTab},
                            {"Home", key::kHome},
                            {"End", key::kEnd},
                            {"Up", key::kUp},
                            {"Down", key::kDown},
                            {"Enter", key::kEnter}}) {
    EXPECT_EQ(edit(keys), code) << keys;
  }
}

TEST_F(FieldEditorTest, PageKeysEndTheEditOnlyWhenSwitchedOn) {
  setField('N', 4);
  s.keys.pageKeys = false;
  m.con().resetBells();
  EXPECT_EQ(edit("PgDn PgUp Enter"), key::kEnter);
  EXPECT_EQ(m.con().bells(), 2);
  s.keys.pageKeys = true;
  EXPECT_EQ(edit("PgDn"), key::kPgDn);
  EXPECT_EQ(edit("PgUp"), key::kPgUp);
  s.keys.pageKeys = false;
}

TEST_F(FieldEditorTest, CommandKeysEndTheEditNegated) {
  setField('N', 4);
  s.keys.clearKeyAssignments();
  s.keys.addCommandKey(key::kEsc);
  s.keys.setLabel(2, 3);
  EXPECT_EQ(edit("\"12\" Esc"), -key::kEsc);
  EXPECT_EQ(number(), 12);  // the typed value is stored all the same
  EXPECT_EQ(edit("F2"), -key::kF2);
  // A character that is in the command-key list is a command, not a digit.
  s.keys.addCommandKey('9');
  EXPECT_EQ(edit("\"9\""), -'9');
}

TEST_F(FieldEditorTest, AWidthZeroFieldIsAStopWithoutInput) {
  setField('A', 0);
  s.keys.clearKeyAssignments();
  s.keys.addCommandKey(key::kEsc);
  m.con().resetBells();
  EXPECT_EQ(edit("\"abc\" Backspace Del F5 Tab"), key::kTab);
  EXPECT_EQ(m.con().bells(), 0);
  EXPECT_EQ(edit("Esc"), -key::kEsc);
}

TEST_F(FieldEditorTest, ALineWithASupportingStatementRefusesEntryWithMessage29) {
  setField('$', 10);
  setNumber(5000);
  s.forms.marks()[0] = 3;
  EXPECT_EQ(edit("\"7\" Backspace Enter"), key::kEnter);
  EXPECT_EQ(number(), 5000);
  EXPECT_EQ(s.messages.lastMessage, Message::entryNotPermitted);
  EXPECT_EQ(shown(), "     50.00");
  // The override mark (bit 7) is no attachment: entry is allowed.
  s.forms.marks()[0] = 0x81;
  s.messages.lastMessage.reset();
  EXPECT_EQ(edit("\"7\" Tab"), key::kTab);
  EXPECT_EQ(number(), 700);
  EXPECT_EQ(s.messages.lastMessage, std::nullopt);
  s.forms.marks()[0] = 0;
}

TEST_F(FieldEditorTest, TheFieldIsShownInTheEditingColoursWhileEditedAndTheReturnMarkedUnsaved) {
  const auto& cs = s.video.colours;
  for (bool highlight : {false, true}) {
    SCOPED_TRACE(highlight);
    setField('A', 4, "", highlight);
    setText("AB");
    s.ret.returnSaved = true;
    s.painter.paintFields(0, 3);
    m.con().type("Right");
    EXPECT_THROW(s.fieldEditor.editField(0), platform::KeysExhausted);
    uint8_t editing = highlight ? cs.selectionColour : cs.keyLabelColour;
    EXPECT_EQ(m.con().attrAt(kRow, kCol - 1), editing);  // a blank before the field
    EXPECT_EQ(m.con().charAt(kRow, kCol - 1), ' ');
    EXPECT_EQ(m.con().attrAt(kRow, kCol + 3), editing);
    EXPECT_EQ(m.con().attrAt(kRow, kCol + 4), editing);  // and one after it
    EXPECT_EQ(m.con().cursorCol + 1, kCol + 1);
    // Leaving without a change keeps the return saved and shows the normal colour.
    m.con().type("Enter");
    EXPECT_EQ(s.fieldEditor.editField(0), key::kEnter);
    EXPECT_TRUE(s.ret.returnSaved);
    uint8_t normal = highlight ? cs.hotLetterColour : cs.fieldColour;
    EXPECT_EQ(m.con().attrAt(kRow, kCol - 1), normal);
    EXPECT_EQ(m.con().attrAt(kRow, kCol + 2), normal);
    EXPECT_EQ(m.con().attrAt(kRow, kCol + 4), normal);
    EXPECT_EQ(shown(), "AB  ");
    // A change clears the saved flag.
    EXPECT_EQ(edit("Right \"C\" Enter"), key::kEnter);
    EXPECT_FALSE(s.ret.returnSaved);
    EXPECT_EQ(shown(), "AC  ");
  }
}

// --- The screen edit loop and field navigation ---------------------------------------------------------

class ScreenLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Screen 3: fields 0-3 (1 display-only, 2 and 3 on one row); screen 4: fields 4-5 (5 a directory).
    ASSERT_TRUE(test::loadScreenFile(
        m, {startScreen(1), startScreen(3), text(3, 2, "Three"), field(5, 20, 'N', 4),
            field(6, 20, 'N', 4, "", 0, true), field(7, 20, 'N', 4), field(7, 40, 'N', 4), startScreen(4),
            text(3, 2, "Four"), field(5, 20, 'N', 4), field(9, 20, 'A', 20, "DIR")}));
    for (int i = 0; i < 5; ++i) s.forms.bindHolder(i, numbers[i], 4);
    setFixedText(dir, 20, "");
    s.forms.bindHolder(5, dir, sizeof dir);
    s.keys.clearKeyAssignments();
    s.keys.addCommandKey(key::kEsc);
    s.keys.wrapKey = 0;
    s.keys.pageKeys = false;
    s.options.autoAdvance = 'N';
  }
  int32_t n(int i) const { return getI32(numbers[i]); }

  test::TestMachine m;
  Session& s = m.s();
  uint8_t numbers[5][4] = {};
  char dir[21] = {};
  entry::FieldEditor& fe = s.fieldEditor;
};

TEST_F(ScreenLoopTest, NavigationSkipsDisplayOnlyFieldsAndWrapsWithinTheScreen) {
  EXPECT_EQ(fe.firstField(3), 0);
  EXPECT_EQ(fe.lastField(3), 3);
  EXPECT_EQ(fe.nextField(3, 0), 2);  // field 1 is display-only
  EXPECT_EQ(fe.nextField(3, 3), 0);  // field 4 is on screen 4
  EXPECT_EQ(fe.previousField(3, 2), 0);
  EXPECT_EQ(fe.previousField(3, 0), 3);
  EXPECT_EQ(fe.nextRowField(3, 0), 2);
  EXPECT_EQ(fe.nextRowField(3, 2), 0);  // field 3 shares the row; field 4 is on another screen
  EXPECT_EQ(fe.nextField(4, 5), 4);     // past the form's last field back to field 0, outside: first
  EXPECT_EQ(fe.previousField(4, 4), 5);
  EXPECT_EQ(fe.nextScreen(3), 4);
  EXPECT_EQ(fe.nextScreen(4), fe.firstField(1));  // after the last screen comes screen 1
  EXPECT_EQ(fe.previousScreen(4), 0);
  EXPECT_EQ(fe.previousScreen(1), 4);
  EXPECT_EQ(fe.screenOfField(0), 3);
  EXPECT_EQ(fe.screenOfField(5), 4);
}

TEST_F(ScreenLoopTest, KeysMoveBetweenFieldsAndACommandKeyEndsTheLoop) {
  m.con().type(
      "\"1\" Tab \"2\" Tab \"3\" ShiftTab ShiftTab \"4\" Down \"5\" End \"6\" Home \"7\" Up \"8\" Esc");
  EXPECT_EQ(fe.editScreen(0, 3), key::kEsc);
  // 1 -> field 0; Tab to 2; Tab to 3; back twice to 0 (4); Down to 2 (5); End to 3 (6); Home to 0 (7);
  // Up to the last field, 3 (8).
  EXPECT_EQ(n(0), 7);
  EXPECT_EQ(n(2), 5);
  EXPECT_EQ(n(3), 8);
  EXPECT_EQ(n(1), 0);
}

TEST_F(ScreenLoopTest, FillingAFieldMovesOnAsTabDoesWhenAutoAdvanceIsOn) {
  s.options.autoAdvance = 'Y';
  m.con().type("\"1234\" \"56\" Esc");
  EXPECT_EQ(fe.editScreen(0, 3), key::kEsc);
  EXPECT_EQ(n(0), 1234);
  EXPECT_EQ(n(2), 56);
}

TEST_F(ScreenLoopTest, TheWrapKeyIsReturnedWhenTabWrapsToTheFirstField) {
  s.keys.wrapKey = 999;
  m.con().type("Tab Tab Enter");
  EXPECT_EQ(fe.editScreen(0, 3), 999);
  EXPECT_EQ(m.con().pendingKeys(), 0u);
}

TEST_F(ScreenLoopTest, PageKeysPaintTheOtherScreenAndAFailedCheckKeepsTheField) {
  ASSERT_TRUE(m.dos.makeDirectory("C:\\RETURNS"));
  s.keys.pageKeys = true;
  m.con().type("PgDn Tab \"C:\\\\NOSUCH\" Tab \"c:\\\\returns\" Tab Tab \"d\" F1");
  s.keys.setLabel(1, 1);
  EXPECT_EQ(fe.editScreen(0, 3), key::kF1);
  EXPECT_EQ(m.con().text(3, 2, 5), "Four");
  // C:\NOSUCH was refused with message 24 and the field edited again; the existing path was kept.
  // Then F1 left the field without the check, so "d" stays as typed.
  EXPECT_EQ(std::string(trimRight(dir)), "d");
  EXPECT_EQ(s.messages.lastMessage, Message::invalidDriveOrPath);
  s.keys.pageKeys = false;
}

TEST_F(ScreenLoopTest, TheDirectoryCheckNormalisesBeforeTheLoopMovesOn) {
  s.keys.pageKeys = true;
  m.con().type("PgDn Tab \"c\" Tab Esc");
  EXPECT_EQ(fe.editScreen(0, 3), key::kEsc);
  EXPECT_EQ(std::string(trimRight(dir)), "c:\\");
  EXPECT_EQ(m.con().text(9, 20, 22), "c:\\");  // and the field shows it so
  s.keys.pageKeys = false;
}

}  // namespace
}  // namespace nj93
