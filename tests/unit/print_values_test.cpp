// Values as printed: every type letter, the commas of amounts, the zero of a 'Z' amount, the one comma
// of whole dollars.
#include <gtest/gtest.h>

#include <array>

#include "core/bytes.h"
#include "forms/definitions.h"
#include "print/value_format.h"

namespace nj93 {
namespace {

struct ValueCase {
  uint8_t type;
  int width;
  int64_t number;      // the numeric types
  const char* stored;  // 'A', 'B', 'Y'
  bool roundToWholeDollars;
  const char* printed;
};

std::string printed(const ValueCase& c) {
  std::array<uint8_t, 64> value{};
  if (c.stored != nullptr) {
    std::string text(c.stored);
    std::copy(text.begin(), text.end(), value.begin());
  } else if (c.type == forms::kTypeI) {
    putI16(value.data(), static_cast<int32_t>(c.number));
  } else {
    putI32(value.data(), c.number);
  }
  forms::FieldDefinition f;
  f.kind = c.type;
  f.width = static_cast<uint8_t>(c.width);
  f.value = value.data();
  return print::formatValueForPrint(f, c.roundToWholeDollars);
}

TEST(PrintValues, EveryTypeLetter) {
  using namespace forms;
  const ValueCase cases[] = {
      {kTypeA, 8, 0, "SMITH   ", false, "SMITH   "},
      {kTypeA, 8, 0, "AB", false, "AB"},  // as stored, to its zero byte
      {kTypeB, 1, 0, "X", false, "X"},
      {kTypeB, 1, 0, "", false, " "},  // a zero byte prints as a blank
      {kTypeY, 1, 0, "Y", false, "YES"},
      {kTypeY, 1, 0, "N", false, "NO"},
      {kTypeY, 1, 0, " ", false, "  "},
      {kTypeI, 3, 7, nullptr, false, "  7"},
      {kTypeI, 3, -7, nullptr, false, " -7"},
      {kTypeI, 3, 0, nullptr, false, "   "},
      {kTypeMoney, 10, 123456, nullptr, false, "   1,234.56"},
      {kTypeMoney, 10, 0, nullptr, false, "           "},
      {kTypeMoney, 11, 1234567, nullptr, false, "   12,345.67"},
      {kTypeMoney, 11, -123456789, nullptr, false, "-1,234,567.89"},
      {kTypeMoney, 10, 5, nullptr, false, "        .05"},
      {kTypeZ, 8, 0, nullptr, false, "     0.00"},
      {kTypeZ, 8, 0, nullptr, true, "     0.  "},
      {kTypeZ, 8, 123456, nullptr, false, " 1,234.56"},
      {kTypeMoney, 11, 123456789, nullptr, false, "1,234,567.89"},  // width + 1 with two commas too
      {kTypeMoney, 11, 99999999, nullptr, false, "  999,999.99"},
      {kTypePercent, 6, 2500, nullptr, false, " 25.00"},
      {kTypeAt, 8, 123456, nullptr, false, " 1234.56"},  // no commas
      {kTypeX, 10, 12345678, nullptr, false, "   123,456."},
      {kTypeX, 10, 9999999, nullptr, false, "    99,999."},
      {kTypeX, 10, 99999, nullptr, false, "       999."},      // below $1,000 the place is a blank
      {kTypeX, 10, 123456789, nullptr, false, "  1234,567."},  // one comma only
      {kTypeX, 10, -12345678, nullptr, false, "  -123,456."},
      {kTypeX, 10, 0, nullptr, false, "           "},
      {kTypeN, 5, 100, nullptr, false, "  100"},
      {kTypeN, 5, -3, nullptr, false, "   -3"},
  };
  for (const ValueCase& c : cases) {
    EXPECT_EQ(printed(c), c.printed) << "type " << int(c.type) << " width " << c.width << " value "
                                     << c.number;
  }
}

TEST(PrintValues, ThousandsCommasKeepTheRightEdgeAndGrowToTheLeft) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"   1234.56", "   1,234.56"},
      {"    123.45", "     123.45"},
      {"1234567.00", "1,234,567.00"},
      {"  -1234.00", "  -1,234.00"},
      {"      1000", "      1,000"},
      {"", " "},
      // A second comma takes the place of a blank before the amount, so an amount of a million
      // and more ends where the smaller ones do; without a blank to spare it grows by two.
      {" 1234567.89", "1,234,567.89"},
      {"    1234567.89", "   1,234,567.89"},
      {"  -1234567.89", " -1,234,567.89"},
      {" -1234567.89", "-1,234,567.89"},
  };
  for (const Case& c : cases) EXPECT_EQ(print::insertThousandsCommas(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace nj93
