// Paints one screen of a form from its definition: the texts (frame commands, runs, dictionary codes,
// hot letters of menu items), then the values of the fields formatted by type, and the function-key bar
// on row 25.  The caller makes the form current first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nj93::forms {
struct FieldDefinition;
}

namespace nj93::screen {

struct Context;

// The 25 function-key labels.
std::string_view keyLabel(int number);

// An amount as the screens show it: the digits of the magnitude with a point before the last decimals
// digits (".05" below a dollar), '-' before a negative, padded with blanks on the left to width.  A value
// that needs more places is not cut.
std::string formatAmount(int64_t value, int width, int decimals);

class Painter {
 public:
  explicit Painter(Context& s) : s_(s) {}

  void paintScreen(int form, int screen, bool withTexts);
  void paintTexts(int form, int screen);
  void paintFields(int form, int screen);
  // Field i of the current form (shown on that screen): its mark and its value.
  void paintField(int form, int screen, int i);
  void paintKeyBar();

  // The text a field of the current form shows for its value.
  std::string fieldText(int form, int screen, const forms::FieldDefinition& field) const;
  // Writes a text expanding only its 0xF2 runs (menu items); returns the column after it.
  int writeRuns(int row, int column, const uint8_t* text);

 private:
  Context& s_;
};

}  // namespace nj93::screen
