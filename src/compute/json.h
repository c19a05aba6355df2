// A small JSON reader and writer for the batch calculation: objects keep their keys in order, numbers
// are whole numbers only (amounts are cents), strings are bytes (a \u escape below 256 is that byte).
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
  std::string text;
  std::vector<Value> items;       // Array: the items; Object: the values, in the file's order
  std::vector<std::string> keys;  // Object: the keys of the values
  int line = 0, column = 0;       // where the value starts in the text

  // The member of an object by key, or null.
  const Value* find(std::string_view key) const;
  // "an object", "a string", ... for messages.
  const char* typeName() const;
};

// Parses a whole JSON text.  Nothing, with a one-line message "LINE:COLUMN: what is wrong", when the
// text is not JSON, has a number with a fraction or an exponent or beyond 64 bits, a string that
// is not text of bytes, a key twice in one object, or nests deeper than 64 levels.
std::optional<Value> parse(std::string_view text, std::string& error);

// Writes JSON text: appended to an output string, with indentation by nesting.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}
  void beginObject();
  void endObject();
  // oneLine: the array's items are written on one line (arrays of numbers and strings).
  void beginArray(bool oneLine = false);
  void endArray();
  // The key of the next value in the current object.
  void key(std::string_view k);
  void integer(int64_t v);
  void string(std::string_view s);

 private:
  void beforeValue();
  void newline();
  std::string& out_;
  struct Level {
    bool array;
    bool first;
    bool oneLine;
  };
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

// A string as a JSON string literal: printable ASCII as it is, other bytes escaped.
std::string stringLiteral(std::string_view s);

}  // namespace nj93::compute::json
