// Turning an edit buffer into a field's value: amount and whole-dollar normalisation, the reading of
// numbers, and the conversion of every type letter.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/bytes.h"
#include "entry/conversions.h"
#include "forms/block_codec.h"
#include "forms/definitions.h"

namespace nj93::entry {
namespace {

// One edit buffer before and after normalising. The whole-dollar test uses the same struct, but
// its function takes neither letter nor rounding.
struct AmountCase {
  const char* typed;  // the buffer, its length the field's width
  char letter;
  bool rounding;
  const char* normalised;
  bool fits;
};

TEST(AmountNormalisation, MovesTheTextToTwoDecimalsOrFillsItWithAsterisks) {
  const AmountCase cases[] = {
      {"1234      ", '$', false, "   1234.00", true},
      {"  12.5    ", '$', false, "     12.50", true},
      {"12.       ", '$', false, "     12.00", true},
      {"12.34     ", '$', false, "     12.34", true},
      {"1.23456   ", '$', false, "      1.23", true},  // extra decimals are cut, not rounded
      {"9.999     ", '$', false, "      9.99", true},
      {"-12       ", '$', false, "    -12.00", true},
      {"          ", '$', false, "          ", true},  // blank amounts stay blank
      {"          ", '%', false, "          ", true},
      {"        ", 'Z', false, "    0.00", true},  // Z and @ show a zero
      {"        ", '@', false, "    0.00", true},
      {"1234567   ", '$', false, "1234567.00", true},  // exactly three blanks lead after aligning
      {"12345678  ", '$', false, "**********", false},
      {"123456", '$', false, "******", false},
      {"1234.5", '$', false, "******", false},  // one place to the left needs one leading blank
      {"12345.", '$', false, "******", false},
      {" 1234.", '$', false, "******", false},   // two places needed, one blank
      {"1234.56", '$', false, "1234.56", true},  // two decimals: nothing moves, however full
      // Whole-dollar rounding of $ and Z: tenths of 5 or more add a dollar; cents become 00.
      {"12.50     ", '$', true, "     13.00", true},
      {"12.49     ", '$', true, "     12.00", true},
      {"19.5      ", '$', true, "     20.00", true},
      {"999.9     ", '$', true, "   1000.00", true},
      {".5        ", '$', true, "      1.00", true},
      {"-2.5      ", '$', true, "     -3.00", true},
      {"$9.5      ", '$', true, "    $10.00", true},
      {"0.7     ", 'Z', true, "    1.00", true},
      {"12.50   ", '%', true, "   12.50", true},  // % and @ are never rounded
      {"12.50   ", '@', true, "   12.50", true},
      {"99.50 ", '$', true, "100.00", true},   // the carry takes the leading blank
      {"999.50", '$', true, "******", false},  // no place left for the carry
      {"-99.50", '$', true, "******", false},
      {"899.50", '$', true, "900.00", true},
  };
  for (const AmountCase& c : cases) {
    // A writable copy, because the text is changed in place; its size stands for the field's
    // width, blanks included.
    std::string buf = c.typed;
    SCOPED_TRACE(std::string(1, c.letter) + " '" + c.typed + "'" + (c.rounding ? " rounded" : ""));
    EXPECT_EQ(normaliseAmount(buf.data(), int(buf.size()), c.letter, c.rounding), c.fits);
    EXPECT_EQ(buf, c.normalised);
  }
}

// Here just a point must follow the dollars, so a full 12345. fits in six places while 123456 has
// no room for the point. Decimals are cut, not rounded: 7.9 becomes 7.
TEST(WholeDollarNormalisation, EndsTheTextInAPoint) {
  const AmountCase cases[] = {
      {"123.45", 'X', false, "  123.", true},  {"123   ", 'X', false, "  123.", true},
      {"12.   ", 'X', false, "   12.", true},  {"  7.9 ", 'X', false, "    7.", true},
      {"      ", 'X', false, "      ", true},  {"-4    ", 'X', false, "   -4.", true},
      {"123456", 'X', false, "******", false}, {"12345.", 'X', false, "12345.", true},
  };
  for (const AmountCase& c : cases) {
    std::string buf = c.typed;
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(normaliseWholeDollars(buf.data(), int(buf.size())), c.fits);
    EXPECT_EQ(buf, c.normalised);
  }
}

// Money is read in hundredths: 12.5 gives 1250, and digits past the second decimal are dropped, so
// -1.239 gives -123. Signs, commas and blanks may stand between or after the digits. Without the
// money flag the point is skipped like any other character, which makes 4.2 read as 42. Text with
// no digits reads as 0, including a field full of asterisks.
TEST(NumberReading, DigitsSignAndPointAsTheMoneyTypesCountThem) {
  struct Case {
    const char* text;
    bool money;
    int64_t value;
  };
  const Case cases[] = {
      {"  1234.00", true, 123400}, {"1234", true, 123400},     {"12.", true, 1200},    {"12.5", true, 1250},
      {"12.34", true, 1234},       {"1.234", true, 123},       {"-1.239", true, -123}, {"1.2345", true, 123},
      {"12-", true, -1200},        {"$1,234.5", true, 123450}, {"  .05", true, 5},     {"", true, 0},
      {"  42", false, 42},         {"-42", false, -42},        {"4.2", false, 42},     {"1 2 3", false, 123},
      {"abc", false, 0},           {"********", true, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readNumber(c.text, int(std::strlen(c.text)), c.money), c.value) << c.text;
  }
}

// Blanks inside the text move with it, and a buffer that is all blank or already full stays
// unchanged.
TEST(RightAlignment, MovesTheLastNonBlankToTheLastPlace) {
  for (auto [in, out] : {std::pair{"ab  ", "  ab"}, {" a b ", "  a b"}, {"    ", "    "}, {"abcd", "abcd"}}) {
    std::string buf = in;
    rightAlign(buf.data(), int(buf.size()));
    EXPECT_EQ(buf, out);
  }
}

// One buffer stored through a field of the given letter. A null storedText means the value is a
// number and storedNumber holds what to expect.
struct StoreCase {
  char letter;
  const char* buffer;
  bool rounding;
  const char* shownAfter;
  const char* storedText;  // 'A', 'B', 'Y'
  int64_t storedNumber;
};

// An 'A' loses the fill characters _ - / at its end but keeps those between letters, so A_B___
// becomes A_B. An amount that does not fit shows asterisks and is stored as 0, since the number is
// read from the text after normalising. 99999 keeps its low 16 bits, 34463, which as a signed
// value is -31073.
TEST(BufferConversion, EachTypeLetterStoresItsValueAndLeavesTheShownText) {
  const StoreCase cases[] = {
      {'A', "AB_-/ ", false, "AB    ", "AB    ", 0},
      {'A', "A_B___", false, "A_B   ", "A_B   ", 0},
      {'A', " __/", false, "    ", "    ", 0},
      {'B', "xy", false, "xy", "x", 0},
      {'Y', "N", false, "N", "N", 0},
      {'I', "12__", false, "  12", nullptr, 12},
      {'I', "____", false, "   _", nullptr, 0},  // the first place stays as it is
      {'I', "-5  ", false, "  -5", nullptr, -5},
      {'I', "99999", false, "99999", nullptr, int16_t(99999 & 0xFFFF)},  // kept in 16 bits
      {'N', "123  ", false, "  123", nullptr, 123},
      {'N', "-1234567", false, "-1234567", nullptr, -1234567},
      {'$', "5         ", false, "      5.00", nullptr, 500},
      {'$', "5.5       ", true, "      6.00", nullptr, 600},
      {'Z', "          ", false, "      0.00", nullptr, 0},
      {'%', "7.25  ", true, "  7.25", nullptr, 725},
      {'@', "1.5     ", false, "    1.50", nullptr, 150},
      {'$', "123456", false, "******", nullptr, 0},
      {'X', "77.7  ", false, "   77.", nullptr, 7700},
      {'X', "123456", false, "******", nullptr, 0},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(std::string(1, c.letter) + " '" + c.buffer + "'");
    uint8_t value[64];
    // A pattern no case stores, so that a byte written past the value's own size shows up in the
    // checks below.
    std::memset(value, 0xEE, sizeof value);
    forms::FieldDefinition f;
    f.kind = static_cast<uint8_t>(forms::entryKindOf(c.letter));
    f.width = static_cast<uint8_t>(std::strlen(c.buffer));
    // storeBuffer writes straight through this pointer; for an 'A' the target must hold the width
    // plus one byte.
    f.value = value;
    std::string buf = c.buffer;
    storeBuffer(f, buf.data(), c.rounding);
    EXPECT_EQ(buf, c.shownAfter);
    if (c.storedText) {
      size_t n = std::strlen(c.storedText);
      EXPECT_EQ(std::string(reinterpret_cast<char*>(value), n), c.storedText);
      if (c.letter == 'A') {
        EXPECT_EQ(value[n], 0);  // a text keeps its zero byte
      }
      // An 'A' fills its width and a zero, so the first untouched byte is at n + 1; B and Y take a
      // single byte, even when the buffer is two wide.
      EXPECT_EQ(value[c.letter == 'A' ? n + 1 : 1], 0xEE);
    } else if (c.letter == 'I') {
      EXPECT_EQ(getI16(value), c.storedNumber);
      EXPECT_EQ(value[2], 0xEE);
    } else {
      EXPECT_EQ(getI32(value), c.storedNumber);
      EXPECT_EQ(value[4], 0xEE);
    }
  }
}

// The kind is set directly rather than through entryKindOf, to reach a number above 9. Rounding is
// on, yet X still cuts its decimals.
TEST(BufferConversion, AnXKindAboveNineIsStoredAsWholeDollars) {
  uint8_t value[4] = {};
  forms::FieldDefinition f;
  f.kind = 13;  // kinds 9 to 15 are all 'X'
  f.width = 6;
  f.value = value;
  std::string buf = "12.34 ";
  storeBuffer(f, buf.data(), true);
  EXPECT_EQ(buf, "   12.");
  // Twelve whole dollars, held in hundredths like the other amounts.
  EXPECT_EQ(getI32(value), 1200);
}

}  // namespace
}  // namespace nj93::entry
