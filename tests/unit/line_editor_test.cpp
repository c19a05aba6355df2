// The line of one field on its own, without a screen: keys pressed on a text, the text, cursor and
// insert mode afterwards and what the last key did; then the text converted into the field's value.
#include "entry/line_editor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "entry/conversions.h"
#include "forms/definitions.h"
#include "platform/keys.h"
#include "screen/keycodes.h"

namespace nj93 {
namespace {

using entry::LineEditor;
using entry::LineEvent;
using entry::LineField;
using entry::LineOutcome;
using entry::LineSwitches;
namespace key = screen::key;

std::vector<int> keyCodes(const char* script) {
  std::string error;
  auto items = platform::parseKeyScript(script, &error);
  EXPECT_TRUE(items.has_value()) << error;
  std::vector<int> codes;
  if (items) {
    for (const platform::ScriptItem& item : *items) codes.push_back(screen::key::codeOf(item.key));
  }
  return codes;
}

// A text of width places: the given characters, then blanks.
std::string padded(const char* text, int width) {
  std::string t(text);
  t.resize(static_cast<size_t>(width), ' ');
  return t;
}

struct Line {
  std::string text;
  bool insertMode = false;
  LineOutcome last;  // what the last key did
  int cursor = 0;
  bool changed = false;
  int keysTaken = 0;  // the keys pressed before the edit ended (all of them when it did not)
};

// Presses the keys on the text until one ends the edit.
Line press(const LineField& field, const char* before, const char* keys, bool insertMode = false,
           LineSwitches switches = {}) {
  Line l;
  l.text = padded(before, field.width);
  l.insertMode = insertMode;
  std::string buffer = l.text;
  LineEditor line(field, std::span<char>(buffer.data(), buffer.size()), l.insertMode, switches);
  for (int k : keyCodes(keys)) {
    ++l.keysTaken;
    l.last = line.press(k);
    if (l.last.event == LineEvent::Left) break;
  }
  l.text = std::string(line.text());
  l.cursor = line.cursor();
  l.changed = line.changed();
  return l;
}

struct LineCase {
  char letter;
  int width;
  const char* editCode;
  const char* before;
  const char* keys;
  const char* after;  // the text afterwards, blanks at the end left out
  int cursor;
  LineEvent last;
  int leaveKey;  // when the last key ended the edit
};

void check(const LineCase& c, bool insertMode = false) {
  SCOPED_TRACE(std::string(1, c.letter) + std::to_string(c.width) + " " + c.editCode + " [" + c.before +
               "] " + c.keys);
  const LineField field{c.width, c.letter, c.editCode};
  const Line l = press(field, c.before, c.keys, insertMode);
  EXPECT_EQ(l.text, padded(c.after, c.width));
  EXPECT_EQ(l.cursor, c.cursor);
  EXPECT_EQ(l.last.event, c.last);
  EXPECT_EQ(l.last.leaveKey, c.last == LineEvent::Left ? c.leaveKey : 0);
  EXPECT_EQ(l.keysTaken, static_cast<int>(keyCodes(c.keys).size())) << "the edit ended before the last key";
}

constexpr LineEvent kMoved = LineEvent::Moved;
constexpr LineEvent kChanged = LineEvent::Changed;
constexpr LineEvent kLeft = LineEvent::Left;
constexpr LineEvent kBell = LineEvent::Bell;

TEST(LineEditor, TypingOverwritingAndTheEditingKeysOfAShortField) {
  const LineCase cases[] = {
      // Typing at the start of a short field replaces its whole text.
      {'A', 6, "", "ABCDEF", "\"Z\"", "Z", 1, kChanged, 0},
      {'A', 6, "", "ABCDEF", "Right Left Left \"Q\"", "Q", 1, kChanged, 0},
      {'A', 11, "", "___________", "\"1\"", "1", 1, kChanged, 0},
      // Elsewhere a typed character overwrites one place.
      {'A', 6, "", "ABCDEF", "Right \"xy\"", "AxyDEF", 3, kChanged, 0},
      // Backspace moves one place left (not below 0) and blanks it; nothing shifts.
      {'A', 6, "", "ABCDEF", "Backspace", " BCDEF", 0, kChanged, 0},
      {'A', 6, "", "ABCDEF", "Right Right Backspace", "A CDEF", 1, kChanged, 0},
      // Del takes the character under the cursor, the rest moving left; on the last place it blanks it.
      {'A', 6, "", "ABCDEF", "Right Del", "ACDEF", 1, kChanged, 0},
      {'A', 6, "", "ABCDEF", "Right Right Right Right Right Del", "ABCDE", 5, kChanged, 0},
      // Ctrl-End blanks from the cursor to the end.
      {'A', 6, "", "ABCDEF", "Right Right CtrlEnd", "AB", 2, kChanged, 0},
      {'$', 8, "", "   12.00", "CtrlEnd", "", 0, kChanged, 0},
      // Left and Right stop at the ends.
      {'A', 6, "", "ABCDEF", "Left", "ABCDEF", 0, kMoved, 0},
      {'A', 6, "", "ABCDEF", "Right Right Right Right Right Right Right", "ABCDEF", 5, kMoved, 0},
      // A key the field does not take sounds the bell and changes nothing.
      {'A', 6, "", "ABCDEF", "F5", "ABCDEF", 0, kBell, 0},
      {'$', 6, "", "  5.00", "Right \"a\"", "  5.00", 1, kBell, 0},
      {'Y', 1, "", "N", "\"1\"", "N", 0, kBell, 0},
      {'N', 4, "", "", "\".\"", "", 0, kBell, 0},
      {'%', 6, "", "", "\"-\"", "", 0, kBell, 0},
      {'@', 6, "", "", "\"$\"", "", 0, kBell, 0},
      {'I', 4, "", "", "\" \"", "", 0, kBell, 0},
      {'N', 4, "", "", "PgDn", "", 0, kBell, 0},  // page keys off
      // A Y field stores its answer in capitals.
      {'Y', 1, "", " ", "\"y\"", "Y", 0, kLeft, key::kTab},
      // Navigation keys end the edit at once.
      {'A', 6, "", "ABCDEF", "Right \"x\" Enter", "AxCDEF", 2, kLeft, key::kEnter},
      {'A', 29, "", "ABC", "Tab", "ABC", 0, kLeft, key::kTab},
      {'A', 29, "", "ABC", "ShiftTab", "ABC", 0, kLeft, key::kShiftTab},
      {'A', 29, "", "ABC", "Home", "ABC", 0, kLeft, key::kHome},
      {'A', 29, "", "ABC", "Right End", "ABC", 1, kLeft, key::kEnd},
      {'A', 29, "", "ABC", "Up", "ABC", 0, kLeft, key::kUp},
      {'A', 29, "", "ABC", "Down", "ABC", 0, kLeft, key::kDown},
  };
  for (const LineCase& c : cases) check(c);
}

TEST(LineEditor, FillingTheLastPlaceLeavesAsTabUnlessAutoAdvanceIsOff) {
  check({'A', 3, "", "", "\"ABC\"", "ABC", 2, kLeft, key::kTab});
  check({'$', 6, "", "", "\"123456\"", "123456", 5, kLeft, key::kTab});
  check({'A', 6, "", "ABCDEF", "Right Right Right Right Right \"Z\"", "ABCDEZ", 5, kLeft, key::kTab});
  const Line l = press({3, 'A', ""}, "", "\"ABCD\"", false, {.autoAdvance = false});
  EXPECT_EQ(l.text, "ABD");  // the fourth character overwrites the last place
  EXPECT_EQ(l.cursor, 2);
  EXPECT_EQ(l.last.event, kChanged);
  EXPECT_EQ(l.keysTaken, 4);
}

TEST(LineEditor, WideLinesMoveByFivePlacesAndKeepTheirTextWhenTypedAtTheStart) {
  const LineCase cases[] = {
      {'A', 30, "", "HELLO", "\"J\"", "JELLO", 1, kChanged, 0},
      {'A', 30, "", "HELLO", "Tab", "HELLO", 5, kMoved, 0},
      {'A', 30, "", "HELLO", "Tab Tab \"X\"", "HELLO     X", 11, kChanged, 0},
      {'A', 30, "", "", "Tab Tab Tab Tab Tab", "", 25, kMoved, 0},
      {'A', 30, "", "", "Tab Tab Tab Tab Tab Tab", "", 29, kLeft, key::kTab},  // reaches the width
      {'A', 34, "", "", "Tab Tab Tab Tab Tab Tab", "", 30, kMoved, 0},
      {'A', 34, "", "", "Tab Tab Tab Tab Tab Tab Tab", "", 33, kLeft, key::kTab},
      {'A', 30, "", "", "Tab Tab ShiftTab", "", 5, kMoved, 0},
      {'A', 30, "", "", "Tab ShiftTab", "", 0, kMoved, 0},
      {'A', 30, "", "", "Right ShiftTab", "", 0, kLeft, key::kShiftTab},  // goes below place 0
      {'A', 30, "", "", "ShiftTab", "", 0, kLeft, key::kShiftTab},
      // Home goes to place 0; End just after the last character that is not blank.
      {'A', 30, "", "HELLO", "Tab Tab Home", "HELLO", 0, kMoved, 0},
      {'A', 30, "", "HELLO  X", "End", "HELLO  X", 8, kMoved, 0},
      {'A', 30, "", "HELLO", "End \"!\"", "HELLO!", 6, kChanged, 0},
      {'A', 30, "", "", "End", "", 1, kMoved, 0},  // a blank line: place 1
      {'A', 30, "", "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz", "End", "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz", 29, kMoved, 0},
      // Underscores count as characters.
      {'A', 30, "", "______________________________", "End", "______________________________", 29, kMoved, 0},
      // Enter, Up and Down still leave.
      {'A', 30, "", "HELLO", "Tab Enter", "HELLO", 5, kLeft, key::kEnter},
      {'A', 30, "", "HELLO", "Down", "HELLO", 0, kLeft, key::kDown},
  };
  for (const LineCase& c : cases) check(c);
}

TEST(LineEditor, EditCodesPutTheirSeparatorsInWhileDigitsAreTyped) {
  const LineCase cases[] = {
      {'A', 11, "SSN", "", "\"12\"", "12", 2, kChanged, 0},
      {'A', 11, "SSN", "", "\"123\"", "123-", 4, kChanged, 0},  // the cursor skips the dash
      {'A', 11, "SSN", "", "\"12345\"", "123-45-", 7, kChanged, 0},
      {'A', 11, "SSN", "", "\"123456789\"", "123-45-6789", 10, kLeft, key::kTab},
      {'A', 11, "SSN", "", "\"12-\"", "12", 2, kChanged, 0},  // a typed '-' is swallowed
      {'A', 11, "SSN", "", "\"12-3-456789\"", "123-45-6789", 10, kLeft, key::kTab},
      {'A', 11, "SSN", "", "\"APPLIED\"", "APPLIED", 7, kChanged, 0},  // a letter first: no dashes
      {'A', 8, "MDY", "", "\"123193\"", "12/31/93", 7, kLeft, key::kTab},
      {'A', 8, "DT1", "", "\"12/31-93\"", "12/31/93", 7, kLeft, key::kTab},
      {'A', 8, "DT2", "", "\"0415\"", "04/15/", 6, kChanged, 0},  // a trailing / goes on leaving
      {'A', 8, "MDY", "", "\"Jan-93\"", "Jan-93", 6, kChanged, 0},
      {'A', 12, "PH", "", "\"201-555/1212\"", "201-555-1212", 11, kLeft, key::kTab},
      {'A', 10, "EID", "", "\"12-3456789\"", "12-3456789", 9, kLeft, key::kTab},
      {'A', 10, "EID", "", "\"12/\"", "12-/", 4, kChanged, 0},  // only '-' is swallowed
  };
  for (const LineCase& c : cases) check(c);
}

TEST(LineEditor, InsertModeShiftsTheRestRightAndIsSetOffByTypingAtTheStartOfAShortField) {
  // Ins switches it and asks for its indicator.
  {
    const Line l = press({6, 'A', ""}, "ABCDEF", "Right Ins");
    EXPECT_TRUE(l.insertMode);
    EXPECT_EQ(l.last.event, LineEvent::InsertToggled);
    EXPECT_TRUE(l.last.showInsertMode);
    EXPECT_FALSE(l.changed);
  }
  // Inserting: the characters from the cursor on move right and the last one falls off; no separators.
  check({'A', 6, "", "ABCDEF", "Right \"X\"", "AXBCDE", 2, kChanged, 0}, true);
  check({'A', 11, "SSN", "1", "Right \"23\"", "123", 3, kChanged, 0}, true);
  {
    const Line l = press({6, 'A', ""}, "ABCDEF", "Right \"X\"", true);
    EXPECT_TRUE(l.insertMode);  // kept for the next field
    EXPECT_FALSE(l.last.showInsertMode);
  }
  // Typing at the start of a short field sets it off; a wide field keeps it.
  {
    const Line l = press({6, 'A', ""}, "ABCDEF", "\"Q\"", true);
    EXPECT_EQ(l.text, "Q     ");
    EXPECT_FALSE(l.insertMode);
    EXPECT_TRUE(l.last.showInsertMode);
  }
  {
    const Line l = press({6, 'A', ""}, "ABCDEF", "\"Q\"", false);
    EXPECT_TRUE(l.last.showInsertMode);  // its indicator is shown off even when it was off
  }
  {
    const Line l = press({30, 'A', ""}, "HELLO", "\"J\"", true);
    EXPECT_EQ(l.text, padded("JHELLO", 30));
    EXPECT_TRUE(l.insertMode);
    EXPECT_FALSE(l.last.showInsertMode);
  }
}

TEST(LineEditor, AStopWithoutInputAndALockedLineTakeNothingButNavigation) {
  for (const char* keys : {"\"a\"", "Backspace", "Del", "F5", "Ins"}) {
    SCOPED_TRACE(keys);
    const Line stop = press({0, 'A', ""}, "", keys);
    EXPECT_EQ(stop.last.event, LineEvent::Ignored);
    EXPECT_FALSE(stop.insertMode);
    const Line locked = press({10, '$', "", true}, "     50.00", keys);
    EXPECT_EQ(locked.last.event, LineEvent::Locked);
    EXPECT_EQ(locked.text, "     50.00");
    EXPECT_FALSE(locked.changed);
    EXPECT_FALSE(locked.insertMode);
  }
  EXPECT_EQ(press({0, 'A', ""}, "", "Tab").last.leaveKey, key::kTab);
  EXPECT_EQ(press({10, '$', "", true}, "", "Enter").last.leaveKey, key::kEnter);
}

TEST(LineEditor, PageKeysLeaveOnlyWhenTheScreenSwitchesThemOn) {
  for (const char* k : {"PgUp", "PgDn"}) {
    EXPECT_EQ(press({4, 'N', ""}, "", k).last.event, kBell);
    const Line l = press({4, 'N', ""}, "", k, false, {.pageKeys = true});
    EXPECT_EQ(l.last.event, kLeft);
    EXPECT_EQ(l.last.leaveKey, keyCodes(k)[0]);
  }
}

// The typed text converted into the field's value, as the field editor does when the edit ends.
struct ConversionCase {
  char letter;
  int width;
  const char* keys;
  bool rounding;
  const char* shown;
  int64_t stored;
};

TEST(LineEditor, TypedAmountsAndNumbersConvertIntoTheirValues) {
  const ConversionCase cases[] = {
      {'$', 10, "\"1234\"", false, "   1234.00", 123400},
      {'$', 10, "\"1234.5\"", false, "   1234.50", 123450},
      {'$', 10, "\"1.234\"", false, "      1.23", 123},  // truncated to cents
      {'$', 10, "\"-12\"", false, "    -12.00", -1200},
      {'$', 10, "\"$45.\"", false, "    $45.00", 4500},
      {'$', 10, "\".07\"", false, "       .07", 7},
      {'$', 6, "\"123456\"", false, "******", 0},  // does not fit
      {'$', 8, "CtrlEnd", false, "        ", 0},
      {'Z', 8, "CtrlEnd", false, "    0.00", 0},
      {'@', 8, "\"5\"", false, "    5.00", 500},
      {'%', 6, "\"12.5\"", false, " 12.50", 1250},
      {'X', 6, "\"123.45\"", false, "  123.", 12300},
      {'X', 6, "\"-5\"", false, "   -5.", -500},
      {'X', 4, "\"1234\"", false, "****", 0},
      {'N', 5, "\"42\"", false, "   42", 42},
      {'I', 3, "\"12a\"", false, " 12", 12},
      // Whole-dollar rounding applies to $ and Z amounts only.
      {'$', 10, "\"12.50\"", true, "     13.00", 1300},
      {'$', 10, "\"12.49\"", true, "     12.00", 1200},
      {'$', 10, "\"99.5\"", true, "    100.00", 10000},
      {'$', 10, "\"-9.5\"", true, "    -10.00", -1000},
      {'Z', 8, "\"0.75\"", true, "    1.00", 100},
      {'%', 6, "\"12.50\"", true, " 12.50", 1250},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(std::string(1, c.letter) + std::to_string(c.width) + " " + c.keys);
    std::string buffer(static_cast<size_t>(c.width), ' ');
    bool insertMode = false;
    LineEditor line({c.width, c.letter, ""}, std::span<char>(buffer.data(), buffer.size()), insertMode, {});
    for (int k : keyCodes(c.keys)) line.press(k);
    ASSERT_TRUE(line.changed());
    forms::FieldDefinition f;
    f.width = static_cast<uint8_t>(c.width);
    while (forms::typeLetter(f.kind) != c.letter) ++f.kind;
    uint8_t value[8] = {};
    f.value = value;
    entry::storeBuffer(f, buffer.data(), c.rounding);
    EXPECT_EQ(buffer, c.shown);
    EXPECT_EQ(c.letter == 'I' ? getI16(value) : getI32(value), c.stored);
  }
}

}  // namespace
}  // namespace nj93
