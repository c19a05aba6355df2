// The pop-up calculator opened from the form editor with '+' or the editor menu's '5': on the wages line
// of a new resident return (shipped data), and on fields of every amount letter (a small form file).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/record.h"
#include "forms/block_codec.h"
#include "forms/main_record.h"
#include "platform/console.h"
#include "support/fixture_files.h"
#include "support/test_machine.h"

namespace nj93 {
namespace {

namespace mf = forms::mf;
using platform::kFlagCapsLock;
using platform::kFlagLeftShift;
using platform::kFlagNumLock;
using platform::kFlagRightShift;

// The window's rows: memory and result (columns 38-49) and the entry (40-49).
constexpr int kMemoryRow = 10, kResultRow = 11, kEntryRow = 13;
constexpr const char* kLimits = "Calculator result exceeds Pemrix limits";

// A machine with the shipped data, on which a new resident return is started and the calculator is
// opened on the wages line (the first field of screen 3) after the wages were typed.
struct Calc {
  Calc() { m.installData(); }
  // The keys up to the open calculator: wages typed (none when empty), then '+' (or F5 and '5').
  static std::string open(const std::string& wages, bool throughMenu = false) {
    std::string keys = "\"1\" \"1\" PgDn PgDn ";
    if (!wages.empty()) keys += "\"" + wages + "\" ";
    return keys + (throughMenu ? "F5 \"5\" " : "\"+\" ");
  }
  void run(const std::string& keys) { m.run(keys); }
  std::string result() { return m.con().text(kResultRow, 38, 49); }
  std::string memory() { return m.con().text(kMemoryRow, 38, 49); }
  std::string entry() { return m.con().text(kEntryRow, 40, 49); }
  // The message on row 24, if one is shown (the editor's result line is there otherwise).
  std::string message() { return m.s().messages.shown ? trimmed(m.con().text(24, 3, 53)) : ""; }
  Money wages() { return RecordView(m.s().forms.mainRecord()).get(mf::wages); }
  static std::string trimmed(std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }
  test::TestMachine m;
};

TEST(CalculatorFlow, TheWindowOpensOnTheFieldsValue) {
  Calc c;
  c.run(Calc::open("12.34"));
  ASSERT_TRUE(c.m.keysRanOut());
  EXPECT_EQ(c.m.con().charAt(8, 27), 0xC9);
  EXPECT_EQ(c.m.con().charAt(20, 51), 0xBC);
  EXPECT_EQ(c.entry(), "     12.34");
  EXPECT_EQ(c.result(), "        0.00");
  EXPECT_EQ(c.memory(), "        0.00");
  EXPECT_EQ(c.m.con().text(25, 25, 48), "F4C Mem F5Mem - F6R Mem ");
  EXPECT_EQ(c.m.con().text(25, 65, 80), "F9Save RF0NoSave");
  EXPECT_EQ(c.m.con().text(25, 1, 8), "F1      ") << "the editor's keys are not the calculator's";
  EXPECT_EQ(c.m.con().attrAt(14, 30), c.m.s().video.colours.menuColour);
}

TEST(CalculatorFlow, ArithmeticInCentsWithinTheLimits) {
  struct Case {
    const char* wages;
    const char* keys;
    const char* result;  // the result field afterwards
    const char* message;
  };
  const Case cases[] = {
      {"12.34", "Enter", "       12.34", ""},       // the field's value added to 0
      {"", "\"10*3=\"", "       30.00", ""},        // 10 added to 0, then multiplied by 3
      {"", "\"100/3=\"", "       33.33", ""},       // 3333.33 cents, rounded
      {"", "\"200/3\" Enter", "       66.67", ""},  // 6666.67 cents, rounded up
      {"", "\"50/0=\"", "       50.00", ""},        // dividing by zero is skipped
      {"", "\"5-7.5=\"", "       -2.50", ""},
      {"", "\"0.125=\"", "         .13", ""},  // half a cent rounds away from zero
      {"", "\"0-0.125=\"", "        -.13", ""},
      {"", "\"12xyz+\"", "       12.00", ""},              // the number ends where the digits end
      {"", "\"7+3\" \"E\" \"=\"", "        7.00", ""},     // E blanks the entry
      {"", "\"7+3\" \"c\"", "        0.00", ""},           // C clears the result and the entry
      {"", "\"999999+1=\"", "   999999.00", kLimits},      // $1,000,000.00 is beyond the limit
      {"", "\"99999-199999=\"", "    99999.00", kLimits},  // so is -$100,000.00
      {"", "\".5.5+inf+\"", "         .50", ""},           // what is not a number counts as 0
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(std::string(cs.wages) + " | " + cs.keys);
    Calc c;
    c.run(Calc::open(cs.wages) + cs.keys);
    ASSERT_TRUE(c.m.keysRanOut());
    EXPECT_EQ(c.result(), cs.result);
    EXPECT_EQ(c.entry(), "__________") << "every evaluation and every clear blanks the entry";
    EXPECT_EQ(c.message(), cs.message);
  }
}

TEST(CalculatorFlow, TheMemoryKeys) {
  struct Case {
    const char* keys;
    const char* memory;
    const char* result;
    const char* entry;
    const char* message;
  };
  const Case cases[] = {
      // M adds the result to the memory and clears it; F6 shows the memory in the entry.
      {"\"5=\" \"M\" F6", "        5.00", "        0.00", "      5.00", ""},
      {"\"5=m8=m\"", "       13.00", "        0.00", "__________", ""},
      // F5 takes the result from the memory; F4 clears the memory.
      {"\"5=m8=\" F5", "       -3.00", "        0.00", "__________", ""},
      {"\"5=m\" F4", "        0.00", "        0.00", "__________", ""},
      // The memory has the limits of a result: M refuses what would pass them and changes nothing.
      {"\"999999=m1=m\"", "   999999.00", "        1.00", "__________", kLimits},
      // C clears the memory too; F6 of an empty memory shows it as an amount.
      {"\"5=m\" \"C\" F6", "        0.00", "        0.00", "       .00", ""},
      // A memory below zero and below a dollar read back as an entry.
      {"\"0-0.5=m\" F6 \"=\"", "        -.50", "        -.50", "__________", ""},
      // The memory read back is an entry like any other.
      {"\"2.5=m\" F6 \"*\" F6 \"=\"", "        2.50", "        6.25", "__________", ""},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.keys);
    Calc c;
    c.run(Calc::open("") + cs.keys);
    ASSERT_TRUE(c.m.keysRanOut());
    EXPECT_EQ(c.memory(), cs.memory);
    EXPECT_EQ(c.result(), cs.result);
    EXPECT_EQ(c.entry(), cs.entry);
    EXPECT_EQ(c.message(), cs.message);
  }
}

TEST(CalculatorFlow, F9SavesTheResultIntoTheFieldAndF10OrEscDoNot) {
  struct Case {
    const char* wages;
    const char* keys;
    bool throughMenu;
    char rounding;  // the whole-dollar option while the calculator is open
    Money stored;
  };
  const Case cases[] = {
      {"12.34", "Enter F9", false, 'N', 1234},
      {"12.34", "Enter F9", false, 'Y', 1200},  // rounded by the option when saved
      {"12.50", "F9", false, 'Y', 1300},        // F9 at once keeps the field's value
      {"12.34", "\"10*3=\" F9", true, 'N', 3000},
      {"12.34", "\"10*3=\" F10", false, 'N', 1234},
      {"12.34", "\"10*3=\" Esc", true, 'N', 1234},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(std::string(cs.wages) + " | " + cs.keys + " " + cs.rounding);
    Calc c;
    Session& s = c.m.s();
    // The wages are typed with the option off, and the return counted as saved; then the option is set
    // and the calculator opened on the wages.
    c.m.con().type(std::string("\"1\" \"1\" PgDn PgDn \"") + cs.wages + "\" Tab ShiftTab");
    c.m.con().then([&] {
      s.options.roundToWholeDollars = cs.rounding;
      s.ret.returnSaved = true;
    });
    c.m.con().type(cs.throughMenu ? "F5 \"5\"" : "\"+\"");
    c.run(cs.keys);
    ASSERT_TRUE(c.m.keysRanOut());
    EXPECT_EQ(c.wages(), cs.stored);
    EXPECT_EQ(s.options.roundToWholeDollars, cs.rounding) << "the option is put back";
    // A saved result is a change of the return; leaving without one is not.
    EXPECT_EQ(s.ret.returnSaved, std::string(cs.keys).find("F9") == std::string::npos);
    // The editor is back on its screen, the value shown in its field.
    EXPECT_NE(c.m.con().screen().find("PG  3 of  8"), std::string::npos);
    EXPECT_EQ(c.m.con().text(25, 1, 8), "F1 Help ");
  }
}

TEST(CalculatorFlow, WholeDollarRoundingIsOffWhileTheCalculatorIsOpen) {
  Calc c;
  Session& s = c.m.s();
  c.m.con().then([&] { s.options.roundToWholeDollars = 'Y'; });
  c.m.con().type(Calc::open(""));
  char whileOpen = 0;
  c.m.con().then([&] { whileOpen = s.options.roundToWholeDollars; });
  c.run("Esc");
  EXPECT_EQ(whileOpen, 'N');
  EXPECT_EQ(s.options.roundToWholeDollars, 'Y');
}

TEST(CalculatorFlow, NumLockIsOnWhileTheCalculatorIsOpenAndPutBackAfter) {
  struct Case {
    uint8_t before, whileOpen, after;
  };
  const Case cases[] = {
      {0, kFlagNumLock, 0},
      {kFlagNumLock, kFlagNumLock, kFlagNumLock},
      // The shift bits are not kept; Caps Lock is.
      {kFlagCapsLock | kFlagLeftShift | kFlagRightShift, kFlagCapsLock | kFlagNumLock, kFlagCapsLock},
  };
  for (const Case& cs : cases) {
    for (const char* ending : {"F9", "F10", "Esc"}) {
      SCOPED_TRACE(std::to_string(cs.before) + " " + ending);
      Calc c;
      platform::Console& console = c.m.pf.console;
      c.m.con().then([&] { console.setKeyboardFlags(cs.before); });
      c.m.con().type(Calc::open(""));
      uint8_t seen = 0xFF;
      c.m.con().then([&] { seen = console.keyboardFlags(); });
      c.run(ending);
      EXPECT_EQ(seen, cs.whileOpen);
      EXPECT_EQ(console.keyboardFlags(), cs.after);
    }
  }
}

// --- Fields of other letters, on a small main form whose wages line has the letter of the case ---------

TEST(CalculatorFlow, AmountFieldsTakeTheResultAndCountFieldsItsDollars) {
  struct Case {
    char letter;
    const char* entryShown;  // what the entry shows for a field holding 123.45
    Money stored;            // after 10 * 3 = and F9
  };
  const Case cases[] = {
      {'$', "    123.45", 3000},  {'Z', "    123.45", 3000},
      {'X', "    123.45", 3000},  {'N', "__________", 30},     // the dollars of the result
      {'%', "__________", 12345}, {'@', "__________", 12345},  // they keep their value
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(std::string(1, cs.letter));
    test::TestMachine m;
    m.installData();
    std::vector<forms::BlockItem> main = test::fieldsFromBinder(1, 45);
    int n = 0;
    for (forms::BlockItem& item : main) {
      if (item.kind == forms::BlockItem::Kind::Field && n++ == 44)
        item = test::block::field(item.row, item.column, cs.letter, 12);
    }
    m.writeProgramFile("DU93.S93", test::formFileBytes({{1, main}, {2, test::fieldsFromBinder(2, 10)}}));
    RecordView rec(m.s().forms.mainRecord());
    m.con().type("\"1\" \"1\" Alt3 End");
    m.con().then([&] { rec.set(mf::wages, 12345); });
    m.con().type("F4 \"+\"");
    std::string shown;
    m.con().then([&] { shown = m.con().text(kEntryRow, 40, 49); });
    m.run("\"10*3=\" F9");
    ASSERT_TRUE(m.keysRanOut());
    EXPECT_EQ(shown, cs.entryShown);
    EXPECT_EQ(rec.get(mf::wages), cs.stored);
  }
}

TEST(CalculatorFlow, ALineFilledByAStatementTakesNoResult) {
  test::TestMachine m;
  m.installData();
  RecordView rec(m.s().forms.mainRecord());
  m.con().type(Calc::open("12.34"));
  // As if a statement stood behind the wages line.
  m.con().then([&] { m.s().forms.marksOf(1)[44] = 1; });
  m.run("\"10*3=\" F9");
  ASSERT_TRUE(m.keysRanOut());
  EXPECT_EQ(rec.get(mf::wages), 1234);
  EXPECT_EQ(m.con().text(24, 3, 47), "Entry not permitted. Supporting form present.");
}

}  // namespace
}  // namespace nj93
