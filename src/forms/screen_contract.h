// What the program relies on in each screen of the menu screen files that it binds: the screen's
// fields in order, with their type letters (for text fields also the width of the holder the program
// binds them to), and the selection letters of the menu items it acts on.  The data compiler checks
// every compiled screen file against this table and fails the build on a mismatch.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nj93::forms {

// The widest field a directory holder takes (its text and the zero byte).
inline constexpr int kPathFieldWidth = 79;

// Rules beyond the fields and the letters.
enum ScreenRule : unsigned {
  kNoScreenRule = 0,
  // Screen 1, the header row: painted after "DU93" and the header code, and under the form editor's
  // title, so its texts (it may have none) stay on row 1 between columns 12 and 19.
  kHeaderRow = 1,
  // The first text is a plain text (no frame, not an item): the confirmation puts its question there.
  kQuestionFirst = 2,
};

struct ScreenContract {
  const char* file;     // the menu screen file, e.g. "NJSCRN1.S93"
  int screen;           // its screen number
  const char* use;      // what the program shows it for
  const char* fields;   // the field pattern (below); "" for a screen without fields
  const char* letters;  // selection letters of menu items that the program acts on
  int minTexts;         // texts the screen must hold at least
  unsigned rules;       // ScreenRule bits
};

// Field patterns: blank-separated tokens, one per field, in field order.
//   A  B  Y  I  N  $  %  Z  @  X   the field's type letter
//   {$Z@}                          any one of the letters in braces
//   A8                             width exactly 8 (text fields: the holder's width)
//   A<=64                          width at most 64
//   PATH                           a directory: A<=kPathFieldWidth
//   ...:ro                         the field must be display-only
//   ...=DIR                        the field must carry this edit code
//   16*B   16*(B A8 A8)            repetition of a token or of a group
struct FieldExpectation {
  std::string letters;  // accepted type letters
  int width = -1;       // -1: any width
  bool widthAtMost = false;
  bool displayOnly = false;
  std::string editCode;  // empty: any
};

// Expands a field pattern into one expectation per field; false (with a reason) on a malformed one.
bool expandFieldPattern(std::string_view pattern, std::vector<FieldExpectation>& out, std::string& error);

std::span<const ScreenContract> screenContracts();
// The contract of a screen, or nullptr when the program binds no such screen.
const ScreenContract* findScreenContract(std::string_view file, int screen);

}  // namespace nj93::forms
