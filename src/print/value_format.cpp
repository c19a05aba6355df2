/*
 * Turns the stored value of a form field into printed text, choosing the format by the field's
 * type code. Money and whole-dollar amounts come out one character wider than the field, the extra
 * place being for a comma; their zero forms get the same width, so that columns stay aligned. Text
 * and the one-character types are returned without padding to the field width.
 */
#include "print/value_format.h"

#include "core/bytes.h"
#include "forms/definitions.h"
#include "print/context.h"
#include "screen/painter.h"

namespace nj93::print {

namespace {

// A text longer than width is returned whole, never cut, so a large number can come out wider than
// its field.
std::string rightAligned(std::string text, int width) {
  if (int(text.size()) < width) text.insert(0, size_t(width) - text.size(), ' ');
  return text;
}

// A one-character value; a zero byte (which a damaged file may leave) prints as a blank.
char charValue(const uint8_t* value) {
  return value[0] == 0 ? ' ' : static_cast<char>(value[0]);
}

// The cents are dropped by integer division, and one character always goes in before the last
// four, a comma from 1,000 dollars up and a blank below. With width 12, 12345678 cents give
// "123456." padded to 12, then "123,456." padded to 13.
std::string wholeDollars(int32_t cents, int width) {
  std::string text = cents == 0 ? std::string(size_t(width > 0 ? width : 0), ' ')
                                : rightAligned(std::to_string(cents / 100) + ".", width);
  size_t at = text.size() >= 4 ? text.size() - 4 : 0;
  text.insert(at, 1, cents >= 100000 || cents <= -100000 ? ',' : ' ');
  return text;
}

}  // namespace

std::string insertThousandsCommas(std::string_view text) {
  // The blanks before the amount are only its padding: the commas take their places, and the text
  // is padded again below, so that an amount with two commas keeps the right edge of the others.
  const size_t first = text.find_first_not_of(' ');
  const std::string_view amount = first == std::string_view::npos ? std::string_view() : text.substr(first);
  std::string reversed;
  int run = 0;
  // Works from the right, counting digits since the last point, blank or comma. In "1234567.89"
  // the point resets the count after the cents, then 4 and 1 are each a fourth digit and put a
  // comma to their right: "1,234,567.89".
  for (size_t k = amount.size(); k > 0; --k) {
    char c = amount[k - 1];
    if (c == '.' || c == ' ') {
      run = 0;
    } else if (c == '-') {
      // A minus sign is not counted as a digit; otherwise "-123.45" would become "-,123.45".
      run = 0;
    } else if (++run > 3) {
      reversed += ',';
      run = 1;
    }
    reversed += c;
  }
  while (reversed.size() < text.size() + 1) reversed += ' ';
  return std::string(reversed.rbegin(), reversed.rend());
}

std::string formatValueForPrint(const forms::FieldDefinition& f, bool roundToWholeDollars) {
  const uint8_t* value = f.value;
  const int width = f.width;
  switch (f.typeCode()) {
    case forms::kTypeA: {
      // A text that fills its whole width has no zero byte, so the width also bounds the scan.
      size_t n = 0;
      while (n < size_t(width) && value[n] != 0) ++n;
      return std::string(reinterpret_cast<const char*>(value), n);
    }
    case forms::kTypeB:
      return std::string(1, charValue(value));
    case forms::kTypeY: {
      char c = charValue(value);
      return c == 'Y' ? "YES" : c == 'N' ? "NO" : "  ";
    }
    case forms::kTypeI: {
      int v = getI16(value);
      return v == 0 ? std::string(size_t(width), ' ') : rightAligned(std::to_string(v), width);
    }
    case forms::kTypeMoney: {
      int32_t v = getI32(value);
      return insertThousandsCommas(v == 0 ? std::string(size_t(width), ' ')
                                          : screen::formatAmount(v, width, 2));
    }
    case forms::kTypeZ: {
      int32_t v = getI32(value);
      if (v != 0) return insertThousandsCommas(screen::formatAmount(v, width, 2));
      // Both forms are four characters long, which keeps the point in the same column. The width +
      // 1 below matches what insertThousandsCommas returns for amounts other than zero.
      std::string zero = roundToWholeDollars ? "0.  " : "0.00";
      return rightAligned(zero, width + 1);
    }
    case forms::kTypePercent:
    case forms::kTypeAt:
      return screen::formatAmount(getI32(value), width, 2);
    case forms::kTypeN:
      return screen::formatAmount(getI32(value), width, 0);
    default:
      return wholeDollars(getI32(value), width);
  }
}

std::string formatFieldForPrint(Context& s, int i) {
  if (i < 0 || i >= s.forms.fieldCount()) return {};
  const forms::FieldDefinition& f = s.forms.field(i);
  // formatValueForPrint reads through the pointer without a test, so a field without a value has
  // to stop here.
  if (f.value == nullptr) return {};
  return formatValueForPrint(f, s.options.roundToWholeDollars == 'Y');
}

}  // namespace nj93::print
