// The field editor: takes keys for one input field of the current screen until the user leaves it, then
// turns the typed text into the field's value by its type letter.  Around it, the screen edit loop moves
// from field to field of plain data screens and hands command keys back to its caller.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace nj93::entry {

struct Context;

class FieldEditor {
 public:
  explicit FieldEditor(Context& s) : s_(s) {}

  // Edits field i of the current form: the key that ended the edit, positive for a navigation key, the
  // negated key code for a command key.
  int editField(int i);
  // The loop of plain data screens: the command key that ended it, or the wrap key.
  int editScreen(int form, int screen);

  // Field navigation within screen s of the current form.
  int firstField(int screen) const;
  int lastField(int screen) const;
  int nextField(int screen, int i) const;
  int previousField(int screen, int i) const;
  int nextRowField(int screen, int i) const;
  int nextScreen(int screen) const;
  int previousScreen(int screen) const;
  int screenOfField(int i) const;
  // The field a navigation key (Tab, Enter, Shift-Tab, the arrows up and down, Home, End, PgUp, PgDn)
  // moves to from field i of screen; empty for any other key.
  std::optional<int> fieldAfterKey(int screen, int i, int key) const;

  // Checks field i of the current form, shown on this screen, as the cursor leaves it: the form check on
  // the tax forms, the screen check on form 0's screens.  A value the check changed (a default answer,
  // upper case, a drive made a root) is shown as stored.  True when the value is accepted.
  bool checkField(int screen, int i);

  // "INS" at row 24, column 65 while insert mode is on, blanks while it is off.
  void showInsertMode();

  bool insertMode = false;

 private:
  // When the run is ended while a line of the return is typed (platform::EndRequest): the typed text
  // of field i is stored as leaving the line would store it, unless its check refuses it.
  void keepTypedLine(int i, char* buf);

  Context& s_;
  std::array<char, 128> buffer_{};
};

}  // namespace nj93::entry
