/*
 * Reads JSON text into a tree of Values and writes JSON text piece by piece. The reader is a
 * recursive descent over one cursor that also counts lines and columns; the first failure stops it
 * and leaves a "line:column: message" in the caller's error string. The writer keeps a stack of
 * open levels, from which it works out commas, line breaks and indentation, so begin and end calls
 * must pair up. Helpers check UTF-8 and convert between it and code page 437.
 */
#include "compute/json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "platform/cp437.h"

namespace nj93::compute::json {

// The key at index k belongs to the item at index k. The pointer given points into items, so it
// lasts only as long as that vector is unchanged; a value without keys gives null.
const Value* Value::find(std::string_view key) const {
  for (size_t k = 0; k < keys.size(); ++k) {
    if (keys[k] == key) return &items[k];
  }
  return nullptr;
}

const char* Value::typeName() const {
  switch (type) {
    case Type::Null:
      return "null";
    case Type::Bool:
      return "true or false";
    case Type::Integer:
      return "a number";
    case Type::String:
      return "a string";
    case Type::Array:
      return "an array";
    case Type::Object:
      return "an object";
  }
  return "a value";
}

// Gives 0 for an empty range as well as for malformed bytes, so a caller that advances by the
// result must handle 0 itself.
size_t utf8CharLength(const char* p, const char* end) {
  if (p >= end) return 0;
  const auto b0 = static_cast<unsigned char>(*p);
  if (b0 < 0x80) return 1;
  // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 and up would pass U+10FFFF; they get
  // -1, as do continuation bytes.
  const int more = b0 >= 0xF0 && b0 <= 0xF4  ? 3
                   : b0 >= 0xE0 && b0 < 0xF0 ? 2
                   : b0 >= 0xC2 && b0 < 0xE0 ? 1
                                             : -1;
  // The lead byte counts too: with two more bytes needed, a remainder of two is one short and is
  // refused.
  if (more < 0 || end - p <= more) return 0;
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
  // more bytes.
  char32_t code = b0 & (0x3F >> more);
  for (int k = 1; k <= more; ++k) {
    const auto b = static_cast<unsigned char>(p[k]);
    if ((b & 0xC0) != 0x80) return 0;
    code = (code << 6) | (b & 0x3F);
  }
  // Refuses a character written longer than needed and the surrogates: E0 80 80 decodes to 0,
  // below the 0x800 that three bytes must reach.
  const char32_t least = more == 1 ? 0x80 : more == 2 ? 0x800 : 0x10000;
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return static_cast<size_t>(more) + 1;
}

std::string utf8Text(std::string_view bytes) {
  std::string out;
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  while (p < end) {
    const size_t length = utf8CharLength(p, end);
    if (length == 0) {
      // A bad byte becomes U+FFFD and only that byte is skipped, so reading resumes at the next
      // possible lead byte. A cut-off E2 82 at the end gives two replacement characters.
      out += "\xEF\xBF\xBD";
      ++p;
    } else {
      out.append(p, length);
      p += length;
    }
  }
  return out;
}

namespace {

// Bounds the recursion, and with it the call stack, on deeply nested input. The outermost value
// has depth 0, so depth 64 still passes and 65 is refused.
constexpr int kMaxDepth = 64;
// An object of up to this many keys is searched for a key given twice; a larger one keeps a set of them.
constexpr size_t kFewKeys = 32;

class Parser {
 public:
  // Keeps a view of the text and a reference to the error string; both must outlive the parser.
  Parser(std::string_view text, std::string& error) : t_(text), error_(error) {}

  std::optional<Value> document() {
    skipSpace();
    if (atEnd()) return fail("expected a JSON value, found the end of the text");
    std::optional<Value> v = value(0);
    if (!v) return std::nullopt;
    skipSpace();
    if (!atEnd()) return fail("unexpected text after the JSON value");
    return v;
  }

 private:
  bool atEnd() const { return p_ >= t_.size(); }
  // Gives a zero byte at the end, so callers can compare without a bounds check. A real zero byte
  // in the text looks the same, which is why describe asks atEnd first.
  char peek() const { return atEnd() ? '\0' : t_[p_]; }
  // Reads the current byte unchecked, so the cursor must not be at the end.
  void advance() {
    if (t_[p_] == '\n') {
      ++line_;
      col_ = 1;
    } else {
      ++col_;
    }
    ++p_;
  }
  void skipSpace() {
    while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) advance();
  }
  // Reports the cursor's present position, so a caller that wants another place named must move
  // line_ and col_ first. This form serves functions returning an optional; refuse serves those
  // returning bool.
  std::nullopt_t fail(const std::string& what) {
    error_ = std::to_string(line_) + ":" + std::to_string(col_) + ": " + what;
    return std::nullopt;
  }
  bool refuse(const std::string& what) {
    fail(what);
    return false;
  }
  std::string describe(char c) const {
    if (atEnd()) return "the end of the text";
    if (c >= 0x20 && c < 0x7F) return std::string("'") + c + "'";
    char buf[16];
    std::snprintf(buf, sizeof buf, "byte 0x%02X", static_cast<unsigned char>(c));
    return buf;
  }

  std::optional<Value> value(int depth) {
    if (depth > kMaxDepth) return fail("values nested more than 64 levels deep");
    Value v;
    // Taken before anything is consumed, so the position is that of the value's first character.
    v.line = line_;
    v.column = col_;
    char c = peek();
    if (c == '{') return object(std::move(v), depth);
    if (c == '[') return array(std::move(v), depth);
    if (c == '"') {
      if (!string(v.text)) return std::nullopt;
      v.type = Value::Type::String;
      return v;
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
      if (!number(v.integer)) return std::nullopt;
      v.type = Value::Type::Integer;
      return v;
    }
    struct Word {
      std::string_view text;
      Value::Type type;
      bool boolean;
    };
    for (const Word& w : {Word{"true", Value::Type::Bool, true}, Word{"false", Value::Type::Bool, false},
                          Word{"null", Value::Type::Null, false}}) {
      // What follows the word is not looked at here: "truex" reads as true, and the caller then
      // refuses the x.
      if (t_.substr(p_, w.text.size()) == w.text) {
        for (size_t k = 0; k < w.text.size(); ++k) advance();
        v.type = w.type;
        v.boolean = w.boolean;
        return v;
      }
    }
    return fail("expected a JSON value, found " + describe(c));
  }

  std::optional<Value> object(Value v, int depth) {
    v.type = Value::Type::Object;
    advance();  // {
    skipSpace();
    if (peek() == '}') {
      advance();
      return v;
    }
    // The keys of an object of many, to tell a key given twice without comparing it with every other.
    std::unordered_set<std::string> many;
    for (;;) {
      skipSpace();
      if (peek() != '"') return fail("expected a key in double quotes, found " + describe(peek()));
      int keyLine = line_, keyColumn = col_;
      std::string key;
      if (!string(key)) return std::nullopt;
      bool twice = false;
      if (v.keys.size() < kFewKeys) {
        twice = v.find(key) != nullptr;
      } else {
        // The set is filled when the 33rd key arrives, with the 32 already stored; from then on
        // the insert below both tests and records each key.
        if (many.empty()) many.insert(v.keys.begin(), v.keys.end());
        twice = !many.insert(key).second;
      }
      if (twice) {
        // Moves the reported position back to the opening quote of the repeated key; parsing ends
        // here, so p_ can stay where it is.
        line_ = keyLine;
        col_ = keyColumn;
        return fail("the key \"" + key + "\" appears twice in one object");
      }
      skipSpace();
      if (peek() != ':') return fail("expected ':' after a key, found " + describe(peek()));
      advance();
      skipSpace();
      std::optional<Value> item = value(depth + 1);
      if (!item) return std::nullopt;
      // Key and item are added together, only once the item has parsed, which keeps the two
      // vectors the same length for find.
      v.keys.push_back(std::move(key));
      v.items.push_back(std::move(*item));
      skipSpace();
      if (peek() == ',') {
        advance();
        // The loop then demands another key, so a comma before the closing brace is refused.
        continue;
      }
      if (peek() == '}') {
        advance();
        return v;
      }
      return fail("expected ',' or '}' in an object, found " + describe(peek()));
    }
  }

  std::optional<Value> array(Value v, int depth) {
    v.type = Value::Type::Array;
    advance();  // [
    skipSpace();
    if (peek() == ']') {
      advance();
      return v;
    }
    for (;;) {
      skipSpace();
      // After a comma a closing bracket is no value, so a trailing comma fails here.
      std::optional<Value> item = value(depth + 1);
      if (!item) return std::nullopt;
      v.items.push_back(std::move(*item));
      skipSpace();
      if (peek() == ',') {
        advance();
        continue;
      }
      if (peek() == ']') {
        advance();
        return v;
      }
      return fail("expected ',' or ']' in an array, found " + describe(peek()));
    }
  }

  static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Four hexadecimal digits after \u (the cursor on the u); false when they are not there.
  bool hexQuad(char32_t& code) {
    code = 0;
    for (int k = 0; k < 4; ++k) {
      // Stepping before each digit leaves the cursor on the last one; string then steps past it as
      // it does for the one-letter escapes.
      advance();
      int d = hexDigit(peek());
      if (d < 0) return refuse("expected four hexadecimal digits after \\u");
      code = code * 16 + static_cast<char32_t>(d);
    }
    return true;
  }

  // The character of a \u escape, a surrogate pair taking two (the cursor on the u; left on the last
  // digit).
  bool escapedCharacter(std::string& out) {
    char32_t code = 0;
    if (!hexQuad(code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return refuse("a \\u escape of a lone low surrogate");
    if (code >= 0xD800 && code <= 0xDBFF) {
      char32_t low = 0;
      if (p_ + 2 >= t_.size() || t_[p_ + 1] != '\\' || t_[p_ + 2] != 'u')
        return refuse("a \\u escape of a high surrogate without its low surrogate");
      // Two steps go from the last digit over the backslash to the u, where hexQuad expects the
      // cursor.
      advance();
      advance();
      if (!hexQuad(low)) return false;
      if (low < 0xDC00 || low > 0xDFFF)
        return refuse("a \\u escape of a high surrogate without its low surrogate");
      // Each half carries ten bits. For D83D DE00: 0x3D shifted by ten is 0xF400, the low half
      // adds 0x200, and with 0x10000 the result is U+1F600.
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    if (code == 0) return refuse("the character zero (\\u0000) cannot be part of a text");
    platform::appendUtf8(out, code);
    return true;
  }

  // One UTF-8 character of the text as it is (the cursor on its first byte, left after it).
  bool utf8Character(std::string& out) {
    const auto b0 = static_cast<unsigned char>(peek());
    const size_t length = utf8CharLength(t_.data() + p_, t_.data() + t_.size());
    if (length == 0) return refuse("a string that is not UTF-8 text (byte 0x" + hex(b0) + ")");
    out.append(t_.substr(p_, length));
    // Moves past all the bytes but counts one column, so columns count characters. A newline
    // cannot occur here, so the line stays the same.
    p_ += length;
    ++col_;
    return true;
  }

  static std::string hex(unsigned char b) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X", b);
    return buf;
  }

  // Appends to out without clearing it, so callers pass an empty string. Plain and multi-byte
  // characters move the cursor themselves and continue; escapes leave the switch and share the
  // final advance.
  bool string(std::string& out) {
    advance();  // opening quote
    for (;;) {
      if (atEnd()) return refuse("a string is not closed");
      char c = peek();
      if (c == '"') {
        advance();
        return true;
      }
      const auto u = static_cast<unsigned char>(c);
      if (u < 0x20) return refuse("a control character in a string (write it as \\u00XX)");
      if (u >= 0x80) {
        if (!utf8Character(out)) return false;
        continue;
      }
      if (c != '\\') {
        out += c;
        advance();
        continue;
      }
      advance();
      char e = peek();
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u':
          if (!escapedCharacter(out)) return false;
          break;
        default:
          return refuse("an unknown escape in a string: \\ followed by " + describe(e));
      }
      advance();
    }
  }

  bool number(int64_t& out) {
    bool negative = false;
    if (peek() == '-') {
      negative = true;
      advance();
    }
    if (!(peek() >= '0' && peek() <= '9')) return refuse("expected a digit");
    // "0" and "-0" pass, "01" does not; "0.5" gets past this test and is refused below as not
    // whole.
    if (peek() == '0' && p_ + 1 < t_.size() && t_[p_ + 1] >= '0' && t_[p_ + 1] <= '9')
      return refuse("a number may not start with 0");
    uint64_t magnitude = 0;
    while (peek() >= '0' && peek() <= '9') {
      uint64_t d = static_cast<uint64_t>(peek() - '0');
      // Tests before multiplying, so nothing overflows. With 922337203685477580 read, a 7 still
      // fits and gives the largest int64_t, while an 8 is refused. The limit is the same for
      // negatives, so the lowest int64_t is refused too.
      if (magnitude > (uint64_t(INT64_MAX) - d) / 10) return refuse("a number too large");
      magnitude = magnitude * 10 + d;
      advance();
    }
    if (peek() == '.' || peek() == 'e' || peek() == 'E')
      return refuse("only whole numbers are allowed (amounts are written in cents)");
    out = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    return true;
  }

  std::string_view t_;
  std::string& error_;
  size_t p_ = 0;
  int line_ = 1, col_ = 1;
};

}  // namespace

std::optional<Value> parse(std::string_view text, std::string& error) {
  return Parser(text, error).document();
}

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void appendControlEscape(std::string& out, unsigned char b) {
  const char escape[6] = {'\\', 'u', '0', '0', kHexDigits[b >> 4], kHexDigits[b & 15]};
  out.append(escape, 6);
}

constexpr bool needsEscape(unsigned char b) {
  return b < 0x20 || b == 0x7F || b == '"' || b == '\\';
}

// Which bytes a string literal takes as they are: printable ASCII but the quote and the backslash (1),
// and the bytes above 0x7F (2), which UTF-8 text keeps and the program's text writes as characters.
// Made as the program is compiled, so that no start of the program builds it.
struct PlainBytes {
  std::array<uint8_t, 256> kind{};
  constexpr PlainBytes() {
    for (int b = 0; b < 256; ++b) {
      const auto u = static_cast<unsigned char>(b);
      kind[static_cast<size_t>(b)] = u >= 0x80 ? 2 : needsEscape(u) ? 0 : 1;
    }
  }
};
constexpr PlainBytes kPlain;

// The length of the run of bytes at p that a string literal takes as they are (with utf8, the bytes
// above 0x7F too).
template <bool utf8>
size_t plainRun(const char* p, const char* end) {
  const char* q = p;
  const uint8_t* table = kPlain.kind.data();
  // The mask selects the kinds accepted: 3 takes kinds 1 and 2, while 1 stops at bytes above 0x7F
  // so that they can be converted.
  const uint8_t mask = utf8 ? 3 : 1;
  while (q < end && (table[static_cast<unsigned char>(*q)] & mask) != 0) ++q;
  return static_cast<size_t>(q - p);
}

// Appends the escape of a byte that a string literal cannot take as it is (a control byte, the quote,
// the backslash).
void appendEscape(std::string& out, unsigned char b) {
  if (b == '"' || b == '\\') {
    out += '\\';
    out += static_cast<char>(b);
  } else {
    appendControlEscape(out, b);
  }
}

}  // namespace

namespace {

// Appends s as a string literal: the bytes above 0x7F as they are (UTF-8) or as the characters of code
// page 437 they are (cp437).
template <bool cp437>
void appendQuoted(std::string& out, std::string_view s) {
  // Copies whole runs of plain bytes and treats singly only the byte that ends a run.
  out += '"';
  const char* p = s.data();
  const char* end = p + s.size();
  while (p < end) {
    const size_t run = plainRun<!cp437>(p, end);
    out.append(p, run);
    p += run;
    // The run may have reached the end, where there is no byte left to read.
    if (p == end) break;
    const auto b = static_cast<unsigned char>(*p++);
    if (cp437 && b >= 0x80) {
      platform::appendUtf8(out, platform::cp437ToUnicode(b));
    } else {
      appendEscape(out, b);
    }
  }
  out += '"';
}

}  // namespace

// Bytes above 0x7F are copied unchecked, so s must already be UTF-8 for the output to be valid.
void appendStringLiteral(std::string& out, std::string_view s) {
  appendQuoted<false>(out, s);
}

std::string stringLiteral(std::string_view s) {
  std::string out;
  appendStringLiteral(out, s);
  return out;
}

// Stops at the first character that code page 437 lacks: refused then holds it in UTF-8, and cp437
// the part converted before it. On success refused is left as it was.
bool toDosText(std::string_view utf8, std::string& cp437, std::string& refused) {
  cp437.clear();
  for (size_t k = 0; k < utf8.size();) {
    const auto b0 = static_cast<unsigned char>(utf8[k]);
    if (b0 < 0x80) {
      cp437 += static_cast<char>(b0);
      ++k;
      continue;
    }
    // The reader has checked the UTF-8: the lead byte tells the length.
    const size_t length = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : 2;
    // Leaves the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    char32_t code = b0 & (0x7F >> length);
    for (size_t j = 1; j < length && k + j < utf8.size(); ++j)
      code = (code << 6) | (static_cast<unsigned char>(utf8[k + j]) & 0x3F);
    const std::optional<uint8_t> byte = platform::unicodeToCp437(code);
    if (!byte) {
      refused = std::string(utf8.substr(k, length));
      return false;
    }
    cp437 += static_cast<char>(*byte);
    k += length;
  }
  return true;
}

void Writer::newline() {
  if (compact_) return;
  out_ += '\n';
  // Two spaces for each level still open, so the order of this call and a push or pop sets the
  // depth.
  out_.append(2 * levels_.size(), ' ');
}

void Writer::beforeValue() {
  // The key has already written the separator, so its value follows directly and only the flag is
  // cleared.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& l = levels_.back();
  if (l.oneLine || compact_) {
    // In compact form only the first character of ", " is taken, the comma without the space.
    if (!l.first) out_.append(", ", compact_ ? 1 : 2);
  } else {
    if (!l.first) out_ += ',';
    newline();
  }
  l.first = false;
}

void Writer::beginObject() {
  beforeValue();
  out_ += '{';
  // The level is pushed after the brace is written; its second member marks that no item has come
  // yet.
  levels_.push_back({false, true, false});
}

void Writer::endObject() {
  // Read before the pop, as it belongs to the closing level. An empty object stays "{}", while a
  // filled one puts its brace on a line indented for the outer level. A level must be open.
  bool empty = levels_.back().first;
  levels_.pop_back();
  if (!empty) newline();
  out_ += '}';
  // Closing the outermost object ends the text with a newline, in compact form too.
  if (levels_.empty()) out_ += '\n';
}

void Writer::beginArray(bool oneLine) {
  beforeValue();
  out_ += '[';
  levels_.push_back({true, true, oneLine});
}

void Writer::endArray() {
  Level l = levels_.back();
  levels_.pop_back();
  // Only an array that has items and was not begun as one line gets its bracket on a new line.
  if (!l.first && !l.oneLine) newline();
  out_ += ']';
}

// The comma and indentation of a member are written here; the flag set at the end keeps the next
// value from adding its own.
void Writer::key(std::string_view k) {
  beforeValue();
  appendStringLiteral(out_, k);
  if (compact_) {
    out_ += ':';
  } else {
    out_.append(": ", 2);
  }
  afterKey_ = true;
}

void Writer::integer(int64_t v) {
  beforeValue();
  // The longest int64_t takes 20 characters with its sign. to_chars writes no closing zero, so the
  // length comes from the end pointer.
  char buf[24];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  out_.append(buf, static_cast<size_t>(end - buf));
}

void Writer::string(std::string_view s) {
  beforeValue();
  appendStringLiteral(out_, s);
}

// For text in code page 437; passing it to string instead would copy its high bytes as if they
// were UTF-8.
void Writer::dosText(std::string_view s) {
  beforeValue();
  appendQuoted<true>(out_, s);
}

}  // namespace nj93::compute::json
