// The editing of one field's line, apart from the screen: the text being typed, the cursor, insert mode
// and what each key does to them by the field's width, type letter and edit code.  The field editor
// shows the line and reads the keys; this unit decides what a key means.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace nj93::entry {

// The field as its line sees it.
struct LineField {
  int width = 0;              // 0: a stop without input
  char letter = 'A';          // the type letter
  std::string_view editCode;  // "SSN", "MDY", "DT1", "DT2", "PH", "EID" or none
  bool locked = false;        // a supporting statement stands behind the line: nothing may be typed
};

// The switches of the screen the line is on.
struct LineSwitches {
  bool autoAdvance = true;  // filling the last place leaves the field as Tab does
  bool pageKeys = false;    // PgUp and PgDn leave the field
};

// What a key did.
enum class LineEvent : uint8_t {
  Ignored,        // a stop without input took the key and did nothing
  Moved,          // the cursor moved (or stayed at the end it had reached)
  Changed,        // the text changed
  InsertToggled,  // Ins switched insert mode
  Left,           // the edit ends with leaveKey
  Bell,           // the field does not take the key
  Locked,         // the line has a supporting statement: entry is not permitted
};

struct LineOutcome {
  LineEvent event = LineEvent::Ignored;
  int leaveKey = 0;             // Left: the key the edit ends with (positive)
  bool showInsertMode = false;  // insert mode was switched or set off: its indicator is due
};

// The line of one field.  Command keys are the screen's business and never reach it: a key the screen
// lists as a command ends the edit before the line sees it.
class LineEditor {
 public:
  // text holds the field's width characters as the field shows them; insertMode is the one switch of
  // the whole program, kept from field to field.
  LineEditor(const LineField& field, std::span<char> text, bool& insertMode, LineSwitches switches);

  LineOutcome press(int key);

  int cursor() const { return pos_; }
  // Whether any key changed the text since the edit began.
  bool changed() const { return changed_; }
  std::string_view text() const { return {text_.data(), text_.size()}; }

 private:
  enum class KeyClass : uint8_t { Character, Editing, Navigation, Other };
  KeyClass classify(int key) const;
  bool accepts(int c) const;
  LineOutcome take(char c);
  LineOutcome edit(int key, KeyClass kc);
  LineOutcome leave(int key) const { return {LineEvent::Left, key, false}; }

  LineField field_;
  std::span<char> text_;
  bool& insertMode_;
  LineSwitches switches_;
  int pos_ = 0;
  bool changed_ = false;
};

}  // namespace nj93::entry
