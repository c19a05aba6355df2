#include "entry/field_editor.h"

#include <cstring>

#include "core/bytes.h"
#include "entry/context.h"
#include "entry/conversions.h"
#include "entry/validation.h"
#include "screen/keycodes.h"

namespace nj93::entry {

namespace {

using forms::FieldDefinition;
namespace key = screen::key;

enum class KeyClass { Command, Digit, Letter, Space, OtherPrintable, Editing, Navigation, Other };

constexpr int kWideField = 30;
constexpr int kAltF1 = 226;

bool accepts(char letter, int c) {
  bool digit = c >= '0' && c <= '9';
  switch (letter) {
    case 'A':
    case 'B':
      return c >= 32 && c < 127;
    case 'Y':
      return c == 'Y' || c == 'N' || c == 'y' || c == 'n' || c == ' ';
    case '$':
    case 'Z':
    case 'X':
      return digit || c == '$' || c == '.' || c == '-';
    case '%':
    case '@':
      return digit || c == '.';
    default:
      return digit;  // 'N', 'I'
  }
}

}  // namespace

int FieldEditor::editField(int i) {
  screen::Video& v = s_.video;
  const screen::ColourScheme& cs = v.colours;
  FieldDefinition& f = s_.forms.field(i);
  const int width = f.width;
  const char letter = f.letter();
  const bool wide = width >= kWideField;
  for (int k = 0; k < width; ++k)
    buffer_[static_cast<size_t>(k)] = static_cast<char>(v.readChar(f.row, f.column + k));
  buffer_[static_cast<size_t>(width)] = '\0';
  char* buf = buffer_.data();
  v.showCursor();
  int pos = 0;
  bool changed = false;
  const bool highlighted = (f.kind & forms::kKindHighlight) != 0;

  auto show = [&](uint8_t attribute) {
    v.attr = attribute;
    v.writeChar(f.row, f.column - 1, ' ');
    v.writeText(f.row, f.column, std::string_view(buf, size_t(width)));
    v.writeChar(f.row, f.column + width, ' ');
  };
  auto classify = [&](int k) {
    if (s_.keys.isCommandKey(k)) return KeyClass::Command;
    if (k >= '0' && k <= '9') return KeyClass::Digit;
    if ((k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z')) return KeyClass::Letter;
    if (k == ' ') return KeyClass::Space;
    if (k > 32 && k < 128 && k != 127) return KeyClass::OtherPrintable;
    if (wide && (k == key::kTab || k == key::kShiftTab || k == key::kHome || k == key::kEnd))
      return KeyClass::Editing;
    if (k == key::kTab || k == key::kEnter || k == key::kShiftTab || k == key::kHome || k == key::kUp ||
        k == key::kEnd || k == key::kDown)
      return KeyClass::Navigation;
    if (s_.keys.pageKeys && (k == key::kPgUp || k == key::kPgDn)) return KeyClass::Navigation;
    return KeyClass::Other;
  };

  int result = 0;
  for (;;) {
    if (width != 0) show(highlighted ? cs.selectionColour : cs.keyLabelColour);
    v.setCursor(f.row, f.column + pos);
    int k = s_.keys.readKey();
    KeyClass kc = classify(k);
    if (kc == KeyClass::Command) {
      result = -k;
      break;
    }
    if (kc == KeyClass::Navigation) {
      result = k;
      break;
    }
    if (width == 0) continue;  // a stop without input
    uint8_t mark = s_.forms.marks()[i];
    if (mark >= 1 && mark <= 127) {
      s_.messages.showMessage(29);
      continue;
    }
    bool isChar = kc == KeyClass::Digit || kc == KeyClass::Letter || kc == KeyClass::Space ||
                  kc == KeyClass::OtherPrintable;
    if (isChar && accepts(letter, k)) {
      char c = static_cast<char>(k);
      if (letter == 'Y' && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      changed = true;
      if (pos == 0 && !wide) {
        std::memset(buf, ' ', size_t(width));
        insertMode = false;
        showInsertMode();
      }
      if (insertMode) {
        std::memmove(buf + pos + 1, buf + pos, size_t(width - pos - 1));
        buf[pos] = c;
      } else {
        buf[pos] = c;
        if (buf[0] >= '0' && buf[0] <= '9') {
          int sepAfter1 = -1, sepAfter2 = -1;
          char sep = 0;
          bool swallow = false;
          if (f.hasEditCode("SSN")) {
            swallow = c == '-';
            sepAfter1 = 2, sepAfter2 = 5, sep = '-';
          } else if (f.hasEditCode("MDY") || f.hasEditCode("DT1") || f.hasEditCode("DT2")) {
            swallow = c == '-' || c == '/';
            sepAfter1 = 1, sepAfter2 = 4, sep = '/';
          } else if (f.hasEditCode("PH")) {
            swallow = c == '-' || c == '/';
            sepAfter1 = 2, sepAfter2 = 6, sep = '-';
          } else if (f.hasEditCode("EID")) {
            swallow = c == '-';
            sepAfter1 = 1, sep = '-';
          }
          if (swallow) {
            buf[pos] = ' ';
            continue;
          }
          if (sep != 0 && (pos == sepAfter1 || pos == sepAfter2) && pos + 1 < width) {
            buf[++pos] = sep;
          }
        }
      }
      if (pos >= width - 1 && s_.options.autoAdvance == 'Y') {
        result = key::kTab;
        break;
      }
      if (pos < width - 1) ++pos;
      continue;
    }
    switch (k) {
      case key::kBackspace:
        if (pos > 0) --pos;
        buf[pos] = ' ';
        changed = true;
        break;
      case key::kLeft:
        if (pos > 0) --pos;
        break;
      case key::kRight:
        if (pos < width - 1) ++pos;
        break;
      case key::kIns:
        insertMode = !insertMode;
        showInsertMode();
        break;
      case key::kDel:
        std::memmove(buf + pos, buf + pos + 1, size_t(width - pos - 1));
        buf[width - 1] = ' ';
        changed = true;
        break;
      case key::kCtrlEnd:
        std::memset(buf + pos, ' ', size_t(width - pos));
        changed = true;
        break;
      default:
        if (kc != KeyClass::Editing) {
          s_.pf.console.bell();
          break;
        }
        if (k == key::kTab) {
          pos += 5;
          if (pos >= width) {
            pos = width - 1;
            result = key::kTab;
          }
        } else if (k == key::kShiftTab) {
          pos -= 5;
          if (pos < 0) {
            pos = 0;
            result = key::kShiftTab;
          }
        } else if (k == key::kHome) {
          pos = 0;
        } else {
          int last = width - 1;
          while (last >= 0 && buf[last] == ' ') --last;
          pos = last < 0 ? 1 : last + 1;
          if (pos > width - 1) pos = width - 1;
        }
        break;
    }
    if (result != 0) break;
  }
  if (changed) {
    s_.ret.returnSaved = false;
    storeBuffer(f, buf, s_.options.roundToWholeDollars == 'Y');
  }
  if (width != 0) show(highlighted ? cs.hotLetterColour : cs.fieldColour);
  v.hideCursor();
  return result;
}

bool FieldEditor::checkField(int screen, int i) {
  const int form = s_.forms.current();
  const FieldDefinition& f = s_.forms.field(i);
  const size_t size = static_cast<size_t>(forms::valueSize(f.kind, f.width));
  uint8_t before[256];
  const bool kept = f.value != nullptr && size <= sizeof before;
  if (kept) std::memcpy(before, f.value, size);
  if (!(form == 0 ? checkScreenField(s_, i, screen) : checkFormField(s_, i))) return false;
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
    if (i < first || i >= end) {
      shown = screenOfField(i);
      s_.video.attr = s_.video.colours.screenColour;
      s_.video.clearWindow(0, 3, 1, 22, 80);
      s_.painter.paintScreen(form, shown, true);
    }
    int k = editField(i);
    if (k != -key::kF1 && k != -kAltF1 && k != -key::kAlt1 && !checkField(shown, i)) continue;
    if (k < 0) return -k;
    switch (k) {
      case key::kTab:
      case key::kEnter:
        i = nextField(shown, i);
        if (i == firstField(shown) && s_.keys.wrapKey != 0) return s_.keys.wrapKey;
        break;
      case key::kShiftTab:
      case key::kUp:
        i = previousField(shown, i);
        break;
      case key::kHome:
        i = firstField(shown);
        break;
      case key::kEnd:
        i = lastField(shown);
        break;
      case key::kDown:
        i = nextRowField(shown, i);
        break;
      case key::kPgUp:
        i = previousScreen(shown);
        break;
      case key::kPgDn:
        i = nextScreen(shown);
        break;
      default:
        break;
    }
  }
}

// --- Navigation
// ------------------------------------------------------------------------------------------------

int FieldEditor::firstField(int screen) const {
  auto [first, end] = s_.forms.screenFields(screen);
  for (int i = first; i < end; ++i) {
    if (!s_.forms.field(i).displayOnly()) return i;
  }
  return first;
}

int FieldEditor::lastField(int screen) const {
  auto [first, end] = s_.forms.screenFields(screen);
  for (int i = end - 1; i >= first; --i) {
    if (!s_.forms.field(i).displayOnly()) return i;
  }
  return first;
}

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
  int row = i >= 0 && i < n ? s_.forms.field(i).row : -1;
  for (int j = i + 1; j < n; ++j) {
    const FieldDefinition& f = s_.forms.field(j);
    if (f.displayOnly() || f.row == row) continue;
    return j >= first && j < end ? j : firstField(screen);
  }
  return firstField(screen);
}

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
  return last;
}

}  // namespace nj93::entry
