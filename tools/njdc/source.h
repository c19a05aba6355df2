// The readable sources of the screen files and of the form file, read into screens of texts and
// fields, and the line tokenizer they share with the catalogue source.  The format is described in
// data/README.md.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "njdc/diagnostics.h"

namespace nj93::datac {

struct SourceFile {
  std::string name;  // as given on the command line; diagnostics name it
  std::string text;
};

// One piece of a text as the source writes it.
struct TextPiece {
  enum class Kind : uint8_t { Chars, Run, Frame };
  Kind kind = Kind::Chars;
  std::string chars;                             // Chars: code-page-437 bytes
  int count = 0;                                 // Run: repetitions
  uint8_t ch = 0;                                // Run: the repeated character
  int top = 0, left = 0, bottom = 0, right = 0;  // Frame
};

struct SourceText {
  int line = 0;
  int row = 0;
  int column = 0;
  int style = 0;
  bool menu = false;  // an 'item': selectable, never compressed
  std::vector<TextPiece> pieces;
};

struct SourceField {
  int line = 0;
  int row = 0;
  int column = 0;
  char letter = 'A';
  int width = 0;
  bool displayOnly = false;
  bool highlight = false;
  bool hasSupport = false;  // support= given
  int supportForm = 0;
  bool hasEditCode = false;  // edit= given
  std::string editCode;
  std::string member;  // member= given: the record member the field is bound to
};

using SourceEntry = std::variant<SourceText, SourceField>;

struct SourceScreen {
  int line = 0;
  int number = 0;
  std::string name;
  std::vector<SourceEntry> entries;  // texts and fields in file order
};

struct BlockSource {
  std::string file;
  int form = 0;  // form sources: the form number (1-13); screen files: 0
  int formLine = 0;
  std::vector<SourceScreen> screens;
};

enum class SourceKind { ScreenFile, Form };

// Reads a screen-file source or a form source.  Every error is reported with its file and line; the
// result is usable only when no error was reported.
bool readBlockSource(const SourceFile& file, SourceKind kind, BlockSource& out, Diagnostics& diag);

// --- The line tokenizer -------------------------------------------------------------------------------

struct Token {
  std::string key;   // key=value: the key; empty for a plain token
  std::string text;  // the word, the value, or the raw content of a quoted string
  bool quoted = false;
};

struct SourceLine {
  int line = 0;
  std::vector<Token> tokens;
};

// Splits a source into lines of tokens; comments (from a '#' that starts a token) and blank lines are
// dropped.  Tokens are words, "quoted strings" and key=value or key="value" pairs.
bool splitSourceLines(const SourceFile& file, std::vector<SourceLine>& out, Diagnostics& diag);

// Decodes the raw content of a quoted string into pieces: escapes \" \\ \{ \}, characters by name
// {tick} or code {xFB}, runs {40*h2} {10* }, and {n}, the repetition number (0 outside a repeat).
bool decodeTextLiteral(std::string_view raw, int repetition, std::vector<TextPiece>& pieces,
                       std::string& error);

// A character written inside braces: a name ({tick}), a code ({xFB}) or, with allowSingle, the
// character itself.
bool decodeCharSpec(std::string_view spec, bool allowSingle, uint8_t& out, std::string& error);

// Reads a whole decimal number; false when the text is not one.
bool parseNumber(std::string_view text, int& value);

// Painted length of pieces: characters and run lengths (a frame takes no columns).
int paintedLength(const std::vector<TextPiece>& pieces);

}  // namespace nj93::datac
