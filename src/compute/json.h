// A small JSON reader and writer for the batch calculation: objects keep their keys in order, numbers
// are whole numbers only (amounts are cents), strings are UTF-8 text.  The program's texts are bytes of
// code page 437: they are written as the characters they show, and read back into those bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nj93::compute::json {

struct Value {
  enum class Type { Null, Bool, Integer, String, Array, Object };
  Type type = Type::Null;
  bool boolean = false;
  int64_t integer = 0;
  std::string text;               // String: UTF-8
  std::vector<Value> items;       // Array: the items; Object: the values, in the file's order
  std::vector<std::string> keys;  // Object: the keys of the values
  int line = 0, column = 0;       // where the value starts in the text

  // The member of an object by key, or null.
  const Value* find(std::string_view key) const;
  // "an object", "a string", ... for messages.
  const char* typeName() const;
};

// Parses a whole JSON text.  Nothing, with a one-line message "LINE:COLUMN: what is wrong", when the
// text is not JSON, has a number with a fraction or an exponent or beyond 64 bits, a string that is not
// UTF-8 or holds the character zero, a key twice in one object, or nests deeper than 64 levels.
std::optional<Value> parse(std::string_view text, std::string& error);

// Writes JSON text, appended to an output string: indented by nesting, or compact (the whole value on
// one line, as JSON Lines has it).  Every value ends with a new line at the outermost level.
class Writer {
 public:
  explicit Writer(std::string& out, bool compact = false) : out_(out), compact_(compact) {}
  void beginObject();
  void endObject();
  // oneLine: the array's items are written on one line (arrays of numbers and strings).
  void beginArray(bool oneLine = false);
  void endArray();
  // The key of the next value in the current object.
  void key(std::string_view k);
  void integer(int64_t v);
  // A string of UTF-8 text.
  void string(std::string_view utf8);
  // A string of the program's text, bytes of code page 437: each byte above 0x7F as the character it
  // shows, the control bytes 0x01-0x1F and 0x7F as \u00XX escapes of the byte.
  void dosText(std::string_view cp437);

 private:
  void beforeValue();
  void newline();
  std::string& out_;
  bool compact_;
  struct Level {
    bool array;
    bool first;
    bool oneLine;
  };
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

// Appends s as a JSON string literal: UTF-8 as it is, the quote, the backslash and the control bytes
// escaped.
void appendStringLiteral(std::string& out, std::string_view s);
std::string stringLiteral(std::string_view s);

// The length of the UTF-8 character at p (1 to 4), or 0 when the bytes there are not one (a stray or
// overlong byte, a surrogate, a code point beyond U+10FFFF, or a character cut off by end).
size_t utf8CharLength(const char* p, const char* end);
// Host bytes (a file name) as UTF-8 text: a byte that is no part of a UTF-8 character becomes U+FFFD.
std::string utf8Text(std::string_view bytes);

// The bytes of code page 437 of a UTF-8 text: the characters the PC has as their bytes, the control
// characters U+0001-U+001F and U+007F as the byte of the same value.  False, with the first character
// that has no byte in refused (as UTF-8), for a character the PC does not have.
bool toDosText(std::string_view utf8, std::string& cp437, std::string& refused);

}  // namespace nj93::compute::json
