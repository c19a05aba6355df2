/*
 * Turns the characters of an edit buffer into a stored field value in two steps: the text is first
 * brought into a fixed shape in place, then read as a number and written to the record.
 * storeBuffer picks the path by type code, and the normalising functions align the text right,
 * settle the decimal point and fill the buffer with asterisks when there is no room. The buffer
 * keeps its converted shape so that the caller can paint it, and an amount that did not fit is
 * stored as zero.
 */
#include "entry/conversions.h"

#include <cstring>

#include "core/bytes.h"
#include "forms/definitions.h"

namespace nj93::entry {

namespace {

bool allBlank(const char* buf, int width) {
  for (int k = 0; k < width; ++k) {
    if (buf[k] != ' ') return false;
  }
  return true;
}

int leadingBlanks(const char* buf, int width) {
  int n = 0;
  while (n < width && buf[n] == ' ') ++n;
  return n;
}

// Moves the text n places left, blanks coming in at the end; false when fewer than n blanks lead.
bool shiftLeft(char* buf, int width, int n) {
  if (leadingBlanks(buf, width) < n) return false;
  std::memmove(buf, buf + n, size_t(width - n));
  std::memset(buf + width - n, ' ', size_t(n));
  return true;
}

// Drops the last n characters, the text moving right with blanks coming in at the front.
void dropRight(char* buf, int width, int n) {
  std::memmove(buf + n, buf, size_t(width - n));
  std::memset(buf, ' ', size_t(n));
}

void stars(char* buf, int width) {
  std::memset(buf, '*', size_t(width));
}

int pointAt(const char* buf, int width) {
  for (int k = 0; k < width; ++k) {
    if (buf[k] == '.') return k;
  }
  return -1;
}

// Adds one dollar to a normalised amount (units digit at width - 4); false when the carry has no room.
bool addDollar(char* buf, int width) {
  // The carry runs left from the units digit: " 1999.50" becomes " 2000.50". A sign in its way
  // moves one place left into a leading blank, so " -99.50" becomes "-100.50".
  for (int k = width - 4; k >= 0; --k) {
    char c = buf[k];
    if (c == '9') {
      buf[k] = '0';
      continue;
    }
    if (c >= '0' && c <= '8') {
      buf[k] = static_cast<char>(c + 1);
      return true;
    }
    if (c == ' ') {
      buf[k] = '1';
      return true;
    }
    // A sign or '$' before the digits: the new digit goes between, when a blank leads to make room.
    if (k > 0 && buf[0] == ' ') {
      std::memmove(buf, buf + 1, size_t(k));
      buf[k] = '1';
      return true;
    }
    return false;
  }
  return false;
}

}  // namespace

void rightAlign(char* buf, int width) {
  int last = width - 1;
  while (last >= 0 && buf[last] == ' ') --last;
  // An all-blank text and one already aligned stay as they are.
  if (last < 0 || last == width - 1) return;
  int shift = width - 1 - last;
  std::memmove(buf + shift, buf, size_t(last + 1));
  std::memset(buf, ' ', size_t(shift));
}

bool normaliseAmount(char* buf, int width, char letter, bool rounding) {
  if (width <= 0) return true;
  rightAlign(buf, width);
  if (allBlank(buf, width)) {
    // Blank '$' and '%' amounts stay blank; the other types go on with a zero and end as "0.00".
    if (letter == '$' || letter == '%') return true;
    buf[width - 1] = '0';
  }
  int point = pointAt(buf, width);
  bool ok = true;
  if (point < 0) {
    // Without a point three leading blanks are needed: "   1234" becomes "1234.00", while "
    // 12345" turns into asterisks.
    ok = shiftLeft(buf, width, 3);
    if (ok) std::memcpy(buf + width - 3, ".00", 3);
  } else {
    int after = width - 1 - point;
    if (after == 1) {
      ok = shiftLeft(buf, width, 1);
      if (ok) buf[width - 1] = '0';
    } else if (after == 0) {
      ok = shiftLeft(buf, width, 2);
      if (ok) std::memcpy(buf + width - 2, "00", 2);
    } else if (after > 2) {
      dropRight(buf, width, after - 2);  // amounts are truncated to cents, not rounded
    }
  }
  // The tenths digit alone decides, whatever the sign: 12.49 becomes 12.00, and -12.50 becomes
  // -13.00. The width test keeps the units place inside the buffer.
  if (ok && rounding && (letter == '$' || letter == 'Z') && width >= 4) {
    if (buf[width - 2] >= '5' && buf[width - 2] <= '9') ok = addDollar(buf, width);
    if (ok) buf[width - 2] = buf[width - 1] = '0';
  }
  if (!ok) stars(buf, width);
  return ok;
}

bool normaliseWholeDollars(char* buf, int width) {
  if (width <= 0) return true;
  rightAlign(buf, width);
  if (allBlank(buf, width)) return true;
  int point = pointAt(buf, width);
  if (point < 0) {
    if (!shiftLeft(buf, width, 1)) {
      stars(buf, width);
      return false;
    }
    buf[width - 1] = '.';
  } else if (point < width - 1) {
    // The point itself stays, so "12.75" is cut to "12." and later reads as 1200 cents.
    dropRight(buf, width, width - 1 - point);
  }
  return true;
}

int64_t readNumber(const char* buf, int width, bool money) {
  int64_t value = 0;
  bool negative = false, point = false;
  int decimals = 0;
  for (int k = 0; k < width && buf[k] != '\0'; ++k) {
    char c = buf[k];
    if (c == '-') {
      negative = true;
    } else if (c >= '0' && c <= '9') {
      // Digits past this bound are ignored, which keeps this step and the scaling to cents within
      // 64 bits.
      if (value < (int64_t(1) << 50)) value = value * 10 + (c - '0');
      if (point) ++decimals;
    } else if (c == '.') {
      point = true;
    }
  }
  if (money) {
    // The digits were gathered without their point, so the count of decimals sets the scale:
    // "12.5" gives 125 and then 1250, "12.345" gives 12345 and then 1234.
    if (decimals == 0) {
      value *= 100;
    } else if (decimals == 1) {
      value *= 10;
    } else {
      for (int d = 2; d < decimals; ++d) value /= 10;
    }
  }
  return negative ? -value : value;
}

void storeBuffer(const forms::FieldDefinition& f, char* buf, bool rounding) {
  const int width = f.width;
  uint8_t* value = f.value;
  switch (f.typeCode()) {
    case forms::kTypeA: {
      // Trailing separators go with the blanks, so a text of nothing but blanks and separators is
      // stored blank.
      for (int k = width - 1; k >= 0; --k) {
        char c = buf[k];
        if (c != ' ' && c != '_' && c != '-' && c != '/') break;
        buf[k] = ' ';
      }
      std::memcpy(value, buf, size_t(width));
      // The value must have room for width + 1 bytes.
      value[width] = 0;
      return;
    }
    case forms::kTypeB:
    case forms::kTypeY:
      value[0] = static_cast<uint8_t>(buf[0]);
      return;
    case forms::kTypeI: {
      for (int k = width - 1; k >= 1; --k) {
        if (buf[k] != '_' && buf[k] != ' ') break;
        buf[k] = ' ';
      }
      rightAlign(buf, width);
      putI16(value, static_cast<int32_t>(readNumber(buf, width, false)));
      return;
    }
    case forms::kTypeN:
      rightAlign(buf, width);
      putI32(value, readNumber(buf, width, false));
      return;
    case forms::kTypeMoney:
    case forms::kTypePercent:
    case forms::kTypeZ:
    case forms::kTypeAt: {
      bool ok = normaliseAmount(buf, width, f.letter(), rounding && (f.letter() == '$' || f.letter() == 'Z'));
      // On overflow the record gets zero while the asterisks remain in the buffer for the screen.
      putI32(value, ok ? readNumber(buf, width, true) : 0);
      return;
    }
    default: {
      bool ok = normaliseWholeDollars(buf, width);
      putI32(value, ok ? readNumber(buf, width, true) : 0);
      return;
    }
  }
}

}  // namespace nj93::entry
