/*
 * Edits one field at a time and walks the cursor through the fields of a form. Editing a field
 * reads its characters back from the screen, passes the keys to a LineEditor and stores the text
 * once the line is left, if it was changed. The screen loop then checks the stored value, asks the
 * navigation methods for the next field and repaints when that field lies on another screen.
 * Command keys travel as negative numbers inside the loop and are handed to its caller as positive
 * ones.
 */
#include "entry/field_editor.h"

#include <cstring>

#include "core/bytes.h"
#include "entry/context.h"
#include "entry/conversions.h"
#include "entry/line_editor.h"
#include "entry/validation.h"
#include "forms/form_numbers.h"
#include "platform/console.h"
#include "screen/keycodes.h"

namespace nj93::entry {

namespace {

using forms::FieldDefinition;
namespace key = screen::key;

constexpr int kAltF1 = 226;

}  // namespace

int FieldEditor::editField(int i) {
  screen::Video& v = s_.video;
  const screen::ColourScheme& cs = v.colours;
  FieldDefinition& f = s_.forms.field(i);
  const int width = f.width;
  // The line starts from the characters on the screen, not from the stored value, so the field
  // must be painted before it is edited. The width may be at most 127, as the terminator takes one
  // more place of the buffer.
  for (int k = 0; k < width; ++k)
    buffer_[static_cast<size_t>(k)] = static_cast<char>(v.readChar(f.row, f.column + k));
  buffer_[static_cast<size_t>(width)] = '\0';
  char* buf = buffer_.data();
  v.showCursor();
  const bool highlighted = (f.kind & forms::kKindHighlight) != 0;
  // The mark of a line with a supporting statement behind it (the override bit aside).
  const bool locked = width != 0 && forms::filledBySupport(s_.forms.marks()[i]);
  const LineField field{width, f.letter(), f.editCode != nullptr ? std::string_view(f.editCode) : "", locked};
  // The span leaves the terminator out, so shifting text cannot overwrite it. Insert mode goes in
  // by reference and therefore lasts from field to field.
  LineEditor line(field, std::span<char>(buffer_).first(static_cast<size_t>(width)), insertMode,
                  {s_.options.autoAdvance == 'Y', s_.keys.pageKeys});

  auto show = [&](uint8_t attribute) {
    v.attr = attribute;
    v.writeChar(f.row, f.column - 1, ' ');
    v.writeText(f.row, f.column, std::string_view(buf, size_t(width)));
    v.writeChar(f.row, f.column + width, ' ');
  };

  int result = 0;
  while (result == 0) {
    if (width != 0) show(highlighted ? cs.selectionColour : cs.keyLabelColour);
    v.setCursor(f.row, f.column + line.cursor());
    int k = 0;
    try {
      // The end of the run arrives as an exception out of the key wait. The typed text is kept
      // first, then the exception goes on to the callers.
      k = s_.keys.readKey();
    } catch (const platform::EndRequest&) {
      if (line.changed()) keepTypedLine(i, buf);
      throw;
    }
    // Command keys are taken out before the line sees them. Text changed before such a key is
    // still stored below, just as after Tab.
    if (s_.keys.isCommandKey(k)) {
      result = -k;
      break;
    }
    const LineOutcome o = line.press(k);
    if (o.showInsertMode) showInsertMode();
    switch (o.event) {
      case LineEvent::Left:
        result = o.leaveKey;
        break;
      case LineEvent::Locked:
        s_.messages.showMessage(Message::entryNotPermitted);
        break;
      case LineEvent::Bell:
        s_.pf.console.bell();
        break;
      default:
        break;
    }
  }
  // An untouched line is not converted again and leaves the return marked as it was. After a
  // change, storeBuffer leaves the converted text in the buffer, and the last show paints that
  // form.
  if (line.changed()) {
    s_.ret.returnSaved = false;
    storeBuffer(f, buf, s_.options.roundToWholeDollars == 'Y');
  }
  if (width != 0) show(highlighted ? cs.hotLetterColour : cs.fieldColour);
  v.hideCursor();
  return result;
}

void FieldEditor::keepTypedLine(int i, char* buf) {
  // Only the lines of the return: a dialog's fields keep what they held.
  if (s_.forms.current() == forms::kMenuScreenSlot) return;
  const FieldDefinition& f = s_.forms.field(i);
  const size_t size = static_cast<size_t>(forms::valueSize(f.kind, f.width));
  uint8_t before[256];
  if (f.value == nullptr || size > sizeof before) return;
  std::memcpy(before, f.value, size);
  // The check is given the field's index and not the text, so the text has to be stored before it
  // can be judged. The bytes saved above undo this when the check refuses it.
  storeBuffer(f, buf, s_.options.roundToWholeDollars == 'Y');
  if (checkFormField(s_, i)) {
    s_.ret.returnSaved = false;
  } else {
    std::memcpy(f.value, before, size);
  }
}

bool FieldEditor::checkField(int screen, int i) {
  const int form = s_.forms.current();
  const FieldDefinition& f = s_.forms.field(i);
  const size_t size = static_cast<size_t>(forms::valueSize(f.kind, f.width));
  uint8_t before[256];
  const bool kept = f.value != nullptr && size <= sizeof before;
  if (kept) std::memcpy(before, f.value, size);
  if (!(form == 0 ? checkScreenField(s_, i, screen) : checkFormField(s_, i))) return false;
  // The field is repainted when the check itself altered the value. Without this the screen would
  // show the old text, and the next edit would read that text back from it.
  if (kept && std::memcmp(before, f.value, size) != 0) s_.painter.paintField(form, screen, i);
  return true;
}

void FieldEditor::showInsertMode() {
  screen::Video& v = s_.video;
  v.attr = insertMode ? v.colours.statusColour : v.colours.screenColour;
  v.writeText(24, 65, insertMode ? "INS" : "   ");
}

int FieldEditor::editScreen(int form, int screen) {
  s_.forms.selectForm(form);
  int shown = screen;
  int i = firstField(screen);
  for (;;) {
    auto [first, end] = s_.forms.screenFields(shown);
    // The field index alone decides which screen is shown. PgUp and PgDn just give a field of
    // another screen, and this test finds its screen and paints it on the next pass.
    if (i < first || i >= end) {
      shown = screenOfField(i);
      s_.video.attr = s_.video.colours.screenColour;
      s_.video.clearWindow(0, 3, 1, 22, 80);
      s_.painter.paintScreen(form, shown, true);
    }
    int k = editField(i);
    // F1, Alt-F1 and Alt-1 leave the field unchecked. With other keys, command keys included, a
    // refused value puts the cursor back into the same field.
    if (k != -key::kF1 && k != -kAltF1 && k != -key::kAlt1 && !checkField(shown, i)) continue;
    if (k < 0) return -k;
    const std::optional<int> to = fieldAfterKey(shown, i, k);
    if (!to) continue;
    i = *to;
    const bool forward = k == key::kTab || k == key::kEnter;
    // A forward move that lands on the screen's first field has gone round the end. With a wrap
    // key set, that ends the loop as if the key had been pressed.
    if (forward && i == firstField(shown) && s_.keys.wrapKey != 0) return s_.keys.wrapKey;
  }
}

std::optional<int> FieldEditor::fieldAfterKey(int screen, int i, int k) const {
  switch (k) {
    case key::kTab:
    case key::kEnter:
      return nextField(screen, i);
    case key::kShiftTab:
    case key::kUp:
      return previousField(screen, i);
    case key::kDown:
      return nextRowField(screen, i);
    case key::kHome:
      return firstField(screen);
    case key::kEnd:
      return lastField(screen);
    case key::kPgUp:
      return previousScreen(screen);
    case key::kPgDn:
      return nextScreen(screen);
    default:
      return std::nullopt;
  }
}

// --- Navigation ---------------------------------------------------------------------------------------

int FieldEditor::firstField(int screen) const {
  auto [first, end] = s_.forms.screenFields(screen);
  for (int i = first; i < end; ++i) {
    if (!s_.forms.field(i).displayOnly()) return i;
  }
  // A screen without input fields gives its first field, so the result is still an index that
  // belongs to the screen.
  return first;
}

int FieldEditor::lastField(int screen) const {
  auto [first, end] = s_.forms.screenFields(screen);
  for (int i = end - 1; i >= first; --i) {
    if (!s_.forms.field(i).displayOnly()) return i;
  }
  return first;
}

// The search runs round the whole form and is then held to the screen. If the screen has fields 10
// to 19 and the next input field after 19 is 20, the result is the first input field from 10 on.
int FieldEditor::nextField(int screen, int i) const {
  auto [first, end] = s_.forms.screenFields(screen);
  int n = s_.forms.fieldCount();
  int j = i;
  for (int step = 0; step < n; ++step) {
    j = (j + 1) % n;
    if (!s_.forms.field(j).displayOnly()) break;
  }
  if (n == 0 || j < first || j >= end) return firstField(screen);
  return j;
}

int FieldEditor::previousField(int screen, int i) const {
  auto [first, end] = s_.forms.screenFields(screen);
  int j = i - 1;
  while (j >= 0 && s_.forms.field(j).displayOnly()) --j;
  if (j < first || j >= end) return lastField(screen);
  return j;
}

int FieldEditor::nextRowField(int screen, int i) const {
  auto [first, end] = s_.forms.screenFields(screen);
  int n = s_.forms.fieldCount();
  // An index outside the form gets row -1, so that no field is skipped for sharing its row.
  int row = i >= 0 && i < n ? s_.forms.field(i).row : -1;
  for (int j = i + 1; j < n; ++j) {
    const FieldDefinition& f = s_.forms.field(j);
    if (f.displayOnly() || f.row == row) continue;
    return j >= first && j < end ? j : firstField(screen);
  }
  return firstField(screen);
}

// PgDn goes round screens 1 to last and leaves out screen 0: with three screens, 3 is followed by
// 1.
int FieldEditor::nextScreen(int screen) const {
  int last = s_.forms.lastScreen();
  int s = screen + 1 > last ? 1 : screen + 1;
  return firstField(s);
}

int FieldEditor::previousScreen(int screen) const {
  int last = s_.forms.lastScreen();
  int s = screen - 1 < 1 ? last : screen - 1;
  return firstField(s);
}

int FieldEditor::screenOfField(int i) const {
  int last = s_.forms.lastScreen();
  for (int s = 0; s <= last; ++s) {
    auto [first, end] = s_.forms.screenFields(s);
    if (i >= first && i < end) return s;
  }
  // An index that belongs to no screen is given the last one.
  return last;
}

}  // namespace nj93::entry
