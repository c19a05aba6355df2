/*
 * Converts between characters, readable key names and keystrokes of an ASCII code and a scan code,
 * and parses key scripts into lists of keystrokes and waits. One name table serves both
 * directions: namedKey searches it by name, keyName by keystroke, and both work out function keys
 * and most Alt keys from ranges of scan codes. parseKeyScript passes quoted characters to charKey
 * and bare words to namedKey. No state is kept between calls.
 */
#include "platform/keys.h"

#include <cctype>
#include <cstring>

namespace nj93::platform {

namespace {

// Scan codes rise by one along a keyboard row, so a letter's index plus the row's first code is
// its scan code; the order of the letters matters.
constexpr const char* kTopRow = "QWERTYUIOP";  // scan 16..25
constexpr const char* kMidRow = "ASDFGHJKL";   // scan 30..38
constexpr const char* kLowRow = "ZXCVBNM";     // scan 44..50

struct Named {
  const char* name;
  KeyStroke key;
};

constexpr Named kNamed[] = {
    {"Enter", {13, scan::kEnter}},
    {"Esc", {27, scan::kEsc}},
    {"Tab", {9, scan::kTab}},
    {"ShiftTab", {0, scan::kTab}},
    {"Backspace", {8, scan::kBackspace}},
    {"Space", {32, scan::kSpace}},
    {"Home", {0, scan::kHome}},
    {"End", {0, scan::kEnd}},
    {"PgUp", {0, scan::kPgUp}},
    {"PgDn", {0, scan::kPgDn}},
    {"Up", {0, scan::kUp}},
    {"Down", {0, scan::kDown}},
    {"Left", {0, scan::kLeft}},
    {"Right", {0, scan::kRight}},
    {"Ins", {0, scan::kIns}},
    {"Del", {0, scan::kDel}},
    {"CtrlEnd", {0, scan::kCtrlEnd}},
    {"AltMinus", {0, 130}},
    {"AltEquals", {0, scan::kAltEquals}},
};

uint8_t plainScan(uint8_t ch) {
  uint8_t up = static_cast<uint8_t>(std::toupper(ch));
  // Upper and lower case share a key, so 'a' and 'A' both give 30.
  if (uint8_t s = altLetterScan(static_cast<char>(up))) return s;
  if (ch >= '1' && ch <= '9') return static_cast<uint8_t>(2 + (ch - '1'));
  if (ch == '0') return 11;
  switch (ch) {
    case 13:
      return scan::kEnter;
    case 27:
      return scan::kEsc;
    case 9:
      return scan::kTab;
    case 8:
      return scan::kBackspace;
    case ' ':
      return scan::kSpace;
    case '-':
      return 12;
    case '=':
    case '+':
      return 13;
    default:
      // Other characters keep their ASCII code and get scan code 0.
      return 0;
  }
}

}  // namespace

uint8_t altLetterScan(char letter) {
  char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  // Besides rejecting non-letters, this keeps a zero character from strchr, which would match the
  // string's terminator.
  if (up < 'A' || up > 'Z') return 0;
  if (const char* p = std::strchr(kTopRow, up)) return static_cast<uint8_t>(16 + (p - kTopRow));
  if (const char* p = std::strchr(kMidRow, up)) return static_cast<uint8_t>(30 + (p - kMidRow));
  if (const char* p = std::strchr(kLowRow, up)) return static_cast<uint8_t>(44 + (p - kLowRow));
  return 0;
}

KeyStroke charKey(uint8_t ch) {
  return KeyStroke{ch, plainScan(ch)};
}

std::optional<KeyStroke> namedKey(std::string_view name) {
  for (const Named& n : kNamed) {
    if (name == n.name) return n.key;
  }
  if (name.size() >= 2 && name[0] == 'F') {
    std::string_view num = name.substr(1);
    // F10 is the one name with two digits; F0 and F11 fall through to no key.
    if (num == "10") return extendedKey(scan::kF10);
    if (num.size() == 1 && num[0] >= '1' && num[0] <= '9') {
      return extendedKey(static_cast<uint8_t>(scan::kF1 + (num[0] - '1')));
    }
  }
  if (name.size() == 4 && name.substr(0, 3) == "Alt") {
    char c = name[3];
    if (c >= '1' && c <= '9') return extendedKey(static_cast<uint8_t>(scan::kAlt1 + (c - '1')));
    // The 0 key follows 9 on the top row, so Alt0 is 120 + 9 = 129.
    if (c == '0') return extendedKey(static_cast<uint8_t>(scan::kAlt1 + 9));
    // Names are case-sensitive: AltQ is a key, Altq is not.
    if (uint8_t s = altLetterScan(c); s != 0 && std::isupper(static_cast<unsigned char>(c))) {
      return extendedKey(s);
    }
  }
  return std::nullopt;
}

std::string keyName(KeyStroke key) {
  // The ASCII code alone decides here, so 13 is Enter whatever its scan code. Space is left out
  // and comes back as a quoted blank.
  if (key.ascii != 0) {
    for (const Named& n : kNamed) {
      if (n.key.ascii == key.ascii && n.key.ascii != 32) return n.name;
    }
    if (key.ascii == '"') return "\"\\\"\"";
    return std::string("\"") + static_cast<char>(key.ascii) + "\"";
  }
  for (const Named& n : kNamed) {
    if (n.key == key) return n.name;
  }
  if (key.scan >= scan::kF1 && key.scan <= scan::kF10) {
    std::string name = "F";
    return name += std::to_string(key.scan - scan::kF1 + 1);
  }
  if (key.scan >= scan::kAlt1 && key.scan <= scan::kAlt1 + 9) {
    // Scan code 129 gives 10, which the remainder turns into Alt0.
    return "Alt" + std::to_string((key.scan - scan::kAlt1 + 1) % 10);
  }
  for (char c = 'A'; c <= 'Z'; ++c) {
    if (altLetterScan(c) == key.scan) return std::string("Alt") + c;
  }
  return "Scan" + std::to_string(key.scan);
}

std::optional<std::vector<ScriptItem>> parseKeyScript(std::string_view script, std::string* error) {
  std::vector<ScriptItem> items;
  size_t i = 0;
  // Captures i by reference, so the offset reported is where i stands when fail is called.
  auto fail = [&](const std::string& what) -> std::optional<std::vector<ScriptItem>> {
    if (error) *error = what + " at offset " + std::to_string(i);
    return std::nullopt;
  };
  while (i < script.size()) {
    char c = script[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (c == '#') {
      while (i < script.size() && script[i] != '\n') ++i;
      continue;
    }
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < script.size()) {
        char t = script[i++];
        if (t == '"') {
          closed = true;
          break;
        }
        // A backslash makes the next character literal, so a quote can stand inside the text.
        if (t == '\\' && i < script.size()) t = script[i++];
        items.push_back({ScriptItem::Kind::Key, charKey(static_cast<uint8_t>(t)), 0, {}});
      }
      if (!closed) return fail("unterminated text");
      continue;
    }
    size_t start = i;
    while (i < script.size() && !std::isspace(static_cast<unsigned char>(script[i])) && script[i] != '"') ++i;
    std::string_view word = script.substr(start, i - start);
    // A word that passes both tests has at least six characters, so size() - 6 cannot wrap;
    // Wait(30) leaves "30".
    if (word.substr(0, 5) == "Wait(" && word.back() == ')') {
      std::string_view num = word.substr(5, word.size() - 6);
      int seconds = 0;
      for (char d : num) {
        if (!std::isdigit(static_cast<unsigned char>(d))) return fail("bad Wait");
        seconds = seconds * 10 + (d - '0');
      }
      items.push_back({ScriptItem::Kind::Wait, {}, seconds, {}});
      continue;
    }
    auto key = namedKey(word);
    if (!key) {
      // Goes back so that the offset points at the word's first character, not past its end.
      i = start;
      return fail("unknown key name '" + std::string(word) + "'");
    }
    items.push_back({ScriptItem::Kind::Key, *key, 0, {}});
  }
  return items;
}

}  // namespace nj93::platform
