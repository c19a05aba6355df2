/*
 * Reads JSON text into a tree of values and writes JSON text piece by piece. Reading is by
 * recursive descent over one position that moves only forward, with line and column kept beside
 * it, so the first failure ends the parse with the place where it was met. Writing keeps a stack
 * of open objects and arrays, from which commas, line breaks and indentation follow; the caller
 * must pair each begin with its end and give a key before each value of an object.
 */
#include "compute/json.h"

#include <cstdio>

namespace nj93::compute::json {

// Keys and items run in parallel, so the index of the key is the index of its value. Other types
// have no keys and give null. The pointer is into this value's own items and lasts only as long as
// they do.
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

namespace {

// The outermost value has depth 0, so a value at depth 64 is still read and one at 65 is refused.
// This bounds the recursion, and with it the stack a hostile or broken text can use.
constexpr int kMaxDepth = 64;

class Parser {
 public:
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
  // The zero byte given at the end matches no character the grammar looks for, so callers can
  // compare without testing for the end first.
  char peek() const { return atEnd() ? '\0' : t_[p_]; }
  // Must not be called at the end of the text, as it reads the current byte. Columns count bytes
  // from 1.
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
  // The empty result converts to any optional, so a parsing method can report and return in one
  // statement; refuse does the same for the methods that give bool.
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
    // Noted before anything is consumed, so the position is that of the value's first character.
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
      // Only the prefix is compared: in "truex" the word true is taken, and the x is then refused
      // by whoever called, as text that cannot follow a value.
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
    // After a comma the loop demands another key, so a comma before the closing brace is refused.
    for (;;) {
      skipSpace();
      if (peek() != '"') return fail("expected a key in double quotes, found " + describe(peek()));
      int keyLine = line_, keyColumn = col_;
      std::string key;
      if (!string(key)) return std::nullopt;
      if (v.find(key) != nullptr) {
        // The place is set back to the repeated key so that the message points there and not
        // behind it. The read position stays, since parsing ends here.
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
      v.keys.push_back(std::move(key));
      v.items.push_back(std::move(*item));
      skipSpace();
      if (peek() == ',') {
        advance();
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

  bool string(std::string& out) {
    advance();  // opening quote
    for (;;) {
      if (atEnd()) return refuse("a string is not closed");
      char c = peek();
      if (c == '"') {
        advance();
        return true;
      }
      if (static_cast<unsigned char>(c) < 0x20)
        return refuse("a control character in a string (write it as \\u00XX)");
      if (static_cast<unsigned char>(c) >= 0x7F)
        return refuse("a character outside printable ASCII in a string (write its byte as \\u00XX)");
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
        case 'u': {
          int code = 0;
          for (int k = 0; k < 4; ++k) {
            advance();
            int d = hexDigit(peek());
            if (d < 0) return refuse("expected four hexadecimal digits after \\u");
            code = code * 16 + d;
          }
          if (code == 0 || code > 0xFF)
            return refuse("a \\u escape must name a byte from \\u0001 to \\u00FF");
          out += static_cast<char>(code);
          break;
        }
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
    if (peek() == '0' && p_ + 1 < t_.size() && t_[p_ + 1] >= '0' && t_[p_ + 1] <= '9')
      return refuse("a number may not start with 0");
    uint64_t magnitude = 0;
    while (peek() >= '0' && peek() <= '9') {
      uint64_t d = static_cast<uint64_t>(peek() - '0');
      // Tests before multiplying that magnitude * 10 + d stays within INT64_MAX. With magnitude
      // 922337203685477580 a further 7 passes and an 8 is refused. The sign plays no part, so the
      // lowest 64-bit value is refused too, and the negation below cannot overflow.
      if (magnitude > (uint64_t(INT64_MAX) - d) / 10) return refuse("a number too large");
      magnitude = magnitude * 10 + d;
      advance();
    }
    // Without this test the number would end quietly at the point, and the message would be about
    // unexpected text instead of whole numbers.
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

std::string stringLiteral(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u >= 0x20 && u < 0x7F) {
      out += c;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04X", u);
      out += buf;
    }
  }
  return out + "\"";
}

void Writer::newline() {
  out_ += '\n';
  out_.append(2 * levels_.size(), ' ');
}

// Called before every key and value to put the separator. A value right after its key needs none,
// so it only uses up the flag; otherwise a comma goes before all but the first entry of the level,
// then a blank or a new line.
void Writer::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& l = levels_.back();
  if (!l.first) out_ += ',';
  if (l.oneLine) {
    if (!l.first) out_ += ' ';
  } else {
    newline();
  }
  l.first = false;
}

void Writer::beginObject() {
  beforeValue();
  out_ += '{';
  levels_.push_back({false, true, false});
}

void Writer::endObject() {
  bool empty = levels_.back().first;
  // The level is popped before the line break so that the brace is indented like the line that
  // opened the object. An empty object stays as {} on one line.
  levels_.pop_back();
  if (!empty) newline();
  out_ += '}';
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
  if (!l.first && !l.oneLine) newline();
  out_ += ']';
}

void Writer::key(std::string_view k) {
  beforeValue();
  out_ += stringLiteral(k);
  out_ += ": ";
  // Makes the next beforeValue put nothing, so the value follows the colon directly.
  afterKey_ = true;
}

void Writer::integer(int64_t v) {
  beforeValue();
  out_ += std::to_string(v);
}

void Writer::string(std::string_view s) {
  beforeValue();
  out_ += stringLiteral(s);
}

}  // namespace nj93::compute::json
