// The JSON reader and writer of the batch calculation.
#include <gtest/gtest.h>

#include <string>

#include "compute/json.h"

namespace nj93::compute::json {
namespace {

// A failed parse is recorded with the text and the reader's message but does not end the test: the
// caller goes on with a default Value. Anyone who then follows find() or an index must check the
// contents first.
Value parsed(const std::string& text) {
  std::string error;
  auto v = parse(text, error);
  EXPECT_TRUE(v.has_value()) << text << ": " << error;
  return v ? *v : Value{};
}

// The opposite of parsed(): an accepted text is the failure. It is recorded here, and whatever the
// error string then holds is still returned.
std::string errorOf(const std::string& text) {
  std::string error;
  auto v = parse(text, error);
  EXPECT_FALSE(v.has_value()) << text;
  return error;
}

TEST(JsonReader, ReadsObjectsArraysAndScalarsKeepingTheKeysInOrder) {
  Value v = parsed(R"( {"b": [1, -2, 0], "a": {"t": true, "f": false, "n": null}, "s": "x y"} )");
  // ASSERT rather than EXPECT, because the lines below index the keys and follow what find()
  // returns, which is null for a key that is not there.
  ASSERT_EQ(v.type, Value::Type::Object);
  ASSERT_EQ(v.keys.size(), 3u);
  ASSERT_EQ(v.items.size(), 3u);
  EXPECT_EQ(v.keys[0], "b");
  EXPECT_EQ(v.keys[1], "a");
  const Value& b = *v.find("b");
  ASSERT_EQ(b.items.size(), 3u);
  EXPECT_EQ(b.items[1].integer, -2);
  EXPECT_EQ(b.items[1].line, 1);
  // Places count from 1 and include the blank before the brace: the '{' is column 2, the '['
  // column 8, the 1 column 9 and the minus sign column 12.
  EXPECT_EQ(b.items[1].column, 12);
  const Value& a = *v.find("a");
  EXPECT_TRUE(a.find("t")->boolean);
  EXPECT_EQ(a.find("f")->type, Value::Type::Bool);
  EXPECT_FALSE(a.find("f")->boolean);
  EXPECT_EQ(a.find("n")->type, Value::Type::Null);
  EXPECT_EQ(v.find("s")->text, "x y");
  EXPECT_EQ(v.find("missing"), nullptr);
  EXPECT_EQ(parsed("[]").items.size(), 0u);
  EXPECT_EQ(parsed("{}").keys.size(), 0u);
  // The largest 64-bit value is still read; one more is refused at its last digit, as the error
  // cases below show with 1:19.
  EXPECT_EQ(parsed("9223372036854775807").integer, INT64_MAX);
  EXPECT_EQ(parsed("-9223372036854775807").integer, -INT64_MAX);
}

// The raw literals hand the backslashes to the reader, while those on the expected side are
// resolved by the compiler. For the surrogate pair the reader has to compute 0x10000 + 0x3D *
// 0x400 + 0x200 = 0x1F600.
TEST(JsonReader, ReadsStringsAsUtf8AndTheirEscapesAsCharacters) {
  EXPECT_EQ(parsed(R"("\"\\\/\b\f\n\r\t")").text, "\"\\/\b\f\n\r\t");
  // \u escapes are Unicode characters, given back as UTF-8; a surrogate pair is one character.
  EXPECT_EQ(parsed(R"("\u0041\u00e9\u00FF\u2500\ud83d\ude00")").text, "A\u00e9\u00ff\u2500\U0001F600");
  // UTF-8 in the text is kept as it is.
  EXPECT_EQ(parsed("\"JOS\xC3\x89 \xE5\x90\x8D\"").text, "JOS\xC3\x89 \xE5\x90\x8D");
  // Every character but zero survives the writer's quoting and the reader.
  std::string all;
  // Stops before 0x80, since a single byte from there on is not UTF-8; the next line adds
  // characters of two, three and four bytes instead.
  for (int c = 1; c < 0x80; ++c) all += static_cast<char>(c);
  all += "\u00e9\u2591\U0001F600";
  EXPECT_EQ(parsed(stringLiteral(all)).text, all);
  EXPECT_EQ(stringLiteral("a\"b\\c\x01\x7F\u00e9"), "\"a\\\"b\\\\c\\u0001\\u007F\u00e9\"");
}

TEST(JsonReader, RefusesWhatIsNotJsonOrNotAWholeNumberWithItsPlace) {
  const std::pair<const char*, const char*> cases[] = {
      {"01", "1:1: a number may not start with 0"},
      {"-", "1:2: expected a digit"},
      {"1e5", "1:2: only whole numbers are allowed"},
      {"2.50", "1:2: only whole numbers are allowed"},
      {"9223372036854775808", "1:19: a number too large"},
      {"[1,]", "1:4: expected a JSON value, found ']'"},
      {"[1 2]", "1:4: expected ',' or ']' in an array, found '2'"},
      {"{\"a\" 1}", "1:6: expected ':' after a key, found '1'"},
      {"{a: 1}", "1:2: expected a key in double quotes, found 'a'"},
      {"{\"a\": 1,\n\"a\": 2}", "2:1: the key \"a\" appears twice in one object"},
      {"\"open", "1:6: a string is not closed"},
      {"\"tab\there\"", "1:5: a control character in a string"},
      {"\"\\x\"", "1:3: an unknown escape in a string: \\ followed by 'x'"},
      {"\"\\\n\"", "1:3: an unknown escape in a string: \\ followed by byte 0x0A"},
      {"\"\\u12\"", "1:6: expected four hexadecimal digits after \\u"},
      {"\"\\u0000\"", "1:7: the character zero (\\u0000) cannot be part of a text"},
      {"\"\\udc00\"", "1:7: a \\u escape of a lone low surrogate"},
      {"\"\\ud800x\"", "1:7: a \\u escape of a high surrogate without its low surrogate"},
      {"\"\\ud800\\u0041\"", "1:13: a \\u escape of a high surrogate without its low surrogate"},
      {"\"a\xC3\"", "1:3: a string that is not UTF-8 text (byte 0xC3)"},
      {"\"\xC3\xA9\xFF\"", "1:3: a string that is not UTF-8 text (byte 0xFF)"},
      {"\"\xC0\xAF\"", "1:2: a string that is not UTF-8 text (byte 0xC0)"},      // overlong
      {"\"\xED\xA0\x80\"", "1:2: a string that is not UTF-8 text (byte 0xED)"},  // a surrogate
      {"tru", "1:1: expected a JSON value, found 't'"},
      {"nul", "1:1: expected a JSON value, found 'n'"},
      {"\x01", "1:1: expected a JSON value, found byte 0x01"},
      {"{} {}", "1:4: unexpected text after the JSON value"},
  };
  // The expected text only has to occur in the message, so wording around it does not matter.
  for (const auto& [text, error] : cases)
    EXPECT_NE(errorOf(text).find(error), std::string::npos) << errorOf(text);
}

TEST(JsonReader, LimitsTheNestingDepth) {
  // 64 arrays inside one another are the deepest nesting accepted here. In the last check the
  // brackets are never closed, so its message also shows that the depth is tested before the end
  // of the text is reached.
  EXPECT_EQ(parsed(std::string(64, '[') + std::string(64, ']')).type, Value::Type::Array);
  EXPECT_NE(errorOf(std::string(66, '[') + std::string(66, ']')).find("nested more than 64 levels"),
            std::string::npos);
  // Far deeper input is refused just as well, without exhausting the stack.
  EXPECT_NE(errorOf(std::string(100000, '[')).find("nested more than 64 levels"), std::string::npos);
}

// The writer places commas, line breaks and indentation itself; the caller only has to give a key
// before each value of an object and close what it opened. The true given to beginArray keeps that
// array on one line.
TEST(JsonWriter, IndentsByNestingAndKeepsScalarArraysOnOneLine) {
  std::string out;
  Writer w(out);
  w.beginObject();
  w.key("mainForm");
  w.integer(1);
  w.key("rows");
  w.beginArray(true);
  w.integer(-5);
  w.string("A\"B");
  w.endArray();
  w.key("empty");
  w.beginObject();
  w.endObject();
  w.key("list");
  w.beginArray();
  w.beginObject();
  w.key("x");
  w.integer(2);
  w.endObject();
  w.endArray();
  w.endObject();
  EXPECT_EQ(out,
            "{\n"
            "  \"mainForm\": 1,\n"
            "  \"rows\": [-5, \"A\\\"B\"],\n"
            "  \"empty\": {},\n"
            "  \"list\": [\n"
            "    {\n"
            "      \"x\": 2\n"
            "    }\n"
            "  ]\n"
            "}\n");
  EXPECT_EQ(parsed(out).find("rows")->items[1].text, "A\"B");
}

// The program's texts are bytes of code page 437: written as the characters they show, and read back
// into the same bytes; the control bytes stay escapes of the byte.
TEST(JsonDosText, WritesTheCharactersTheBytesShowAndReadsThemBack) {
  // Each byte above 0x7F is looked up in the code page: 0x90 is written as U+00C9 and 0xE1 as
  // U+00DF.
  std::string out;
  Writer w(out);
  w.beginArray(true);
  w.dosText("JOS\x90 \x81\xA4\x9C\xC4\xB3\xE1");
  w.dosText("\x01\x1F\x7F\"\\");
  w.endArray();
  EXPECT_EQ(out, "[\"JOS\u00c9 \u00fc\u00f1\u00a3\u2500\u2502\u00df\", \"\\u0001\\u001F\\u007F\\\"\\\\\"]");
  const Value v = parsed(out);
  std::string text, refused;
  ASSERT_TRUE(toDosText(v.items[0].text, text, refused));
  EXPECT_EQ(text, "JOS\x90 \x81\xA4\x9C\xC4\xB3\xE1");
  ASSERT_TRUE(toDosText(v.items[1].text, text, refused));
  EXPECT_EQ(text, "\x01\x1F\x7F\"\\");
  // Every byte but zero comes back as itself.
  std::string all;
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  out.clear();
  Writer whole(out);
  whole.dosText(all);
  ASSERT_TRUE(toDosText(parsed(out).text, text, refused));
  EXPECT_EQ(text, all);
}

TEST(JsonDosText, RefusesACharacterThePcDoesNotHave) {
  std::string text, refused;
  // On failure the refused string holds the one offending character with all its UTF-8 bytes, not
  // the text around it.
  EXPECT_FALSE(toDosText("AB\u540dC", text, refused));
  EXPECT_EQ(refused, "\u540d");
  EXPECT_FALSE(toDosText("\u0100", text, refused));
  EXPECT_EQ(refused, "\u0100");
  EXPECT_FALSE(toDosText("\U0001F600", text, refused));
  EXPECT_EQ(refused, "\U0001F600");
  // The PC's glyphs of the control bytes are no typed characters.
  EXPECT_FALSE(toDosText("\u263a", text, refused));
}

}  // namespace
}  // namespace nj93::compute::json
