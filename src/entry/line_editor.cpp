#include "entry/line_editor.h"

#include <algorithm>

#include "screen/keycodes.h"

namespace nj93::entry {

namespace {

namespace key = screen::key;

// Fields this wide keep their text when typed at the start, and move the cursor by five places with
// Tab and Shift-Tab.
constexpr int kWideField = 30;
constexpr int kWideStep = 5;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The separators an edit code puts in while digits are typed: after the places named, the separator
// comes in at the next place; the characters swallowed are never written.
struct Separators {
  int after1 = -1;
  int after2 = -1;
  char separator = 0;
  std::string_view swallowed;
};

Separators separatorsOf(std::string_view code) {
  if (code == "SSN") return {2, 5, '-', "-"};
  if (code == "MDY" || code == "DT1" || code == "DT2") return {1, 4, '/', "-/"};
  if (code == "PH") return {2, 6, '-', "-/"};
  if (code == "EID") return {1, -1, '-', "-"};
  return {};
}

}  // namespace

LineEditor::LineEditor(const LineField& field, std::span<char> text, bool& insertMode, LineSwitches switches)
    : field_(field),
      text_(text.first(static_cast<size_t>(field.width))),
      insertMode_(insertMode),
      switches_(switches) {}

LineEditor::KeyClass LineEditor::classify(int k) const {
  // Digits, letters, the space and the other printable characters below 127.
  if (k >= ' ' && k < 127) return KeyClass::Character;
  const bool wide = field_.width >= kWideField;
  if (wide && (k == key::kTab || k == key::kShiftTab || k == key::kHome || k == key::kEnd))
    return KeyClass::Editing;
  if (k == key::kTab || k == key::kEnter || k == key::kShiftTab || k == key::kHome || k == key::kUp ||
      k == key::kEnd || k == key::kDown)
    return KeyClass::Navigation;
  if (switches_.pageKeys && (k == key::kPgUp || k == key::kPgDn)) return KeyClass::Navigation;
  return KeyClass::Other;
}

bool LineEditor::accepts(int c) const {
  const bool digit = c >= '0' && c <= '9';
  switch (field_.letter) {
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

LineOutcome LineEditor::press(int k) {
  const KeyClass kc = classify(k);
  if (kc == KeyClass::Navigation) return leave(k);
  if (field_.width == 0) return {};
  if (field_.locked) return {LineEvent::Locked};
  if (kc == KeyClass::Character && accepts(k)) {
    char c = static_cast<char>(k);
    if (field_.letter == 'Y' && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return take(c);
  }
  return edit(k, kc);
}

LineOutcome LineEditor::take(char c) {
  const int width = field_.width;
  LineOutcome done{LineEvent::Changed};
  changed_ = true;
  // Typing at the start of a short field replaces its whole text.
  if (pos_ == 0 && width < kWideField) {
    std::fill(text_.begin(), text_.end(), ' ');
    insertMode_ = false;
    done.showInsertMode = true;
  }
  if (insertMode_) {
    std::copy_backward(text_.begin() + pos_, text_.end() - 1, text_.end());
    text_[static_cast<size_t>(pos_)] = c;
  } else {
    text_[static_cast<size_t>(pos_)] = c;
    if (isDigit(text_[0])) {
      const Separators sep = separatorsOf(field_.editCode);
      if (sep.swallowed.find(c) != std::string_view::npos) {
        text_[static_cast<size_t>(pos_)] = ' ';
        return done;
      }
      if (sep.separator != 0 && (pos_ == sep.after1 || pos_ == sep.after2) && pos_ + 1 < width)
        text_[static_cast<size_t>(++pos_)] = sep.separator;
    }
  }
  if (pos_ >= width - 1 && switches_.autoAdvance) {
    done.event = LineEvent::Left;
    done.leaveKey = key::kTab;
    return done;
  }
  if (pos_ < width - 1) ++pos_;
  return done;
}

LineOutcome LineEditor::edit(int k, KeyClass kc) {
  const int width = field_.width;
  const LineOutcome moved{LineEvent::Moved};
  switch (k) {
    case key::kBackspace:
      // One place left, blanking it; nothing shifts.
      if (pos_ > 0) --pos_;
      text_[static_cast<size_t>(pos_)] = ' ';
      changed_ = true;
      return {LineEvent::Changed};
    case key::kLeft:
      if (pos_ > 0) --pos_;
      return moved;
    case key::kRight:
      if (pos_ < width - 1) ++pos_;
      return moved;
    case key::kIns:
      insertMode_ = !insertMode_;
      return {LineEvent::InsertToggled, 0, true};
    case key::kDel:
      std::copy(text_.begin() + pos_ + 1, text_.end(), text_.begin() + pos_);
      text_.back() = ' ';
      changed_ = true;
      return {LineEvent::Changed};
    case key::kCtrlEnd:
      std::fill(text_.begin() + pos_, text_.end(), ' ');
      changed_ = true;
      return {LineEvent::Changed};
    default:
      break;
  }
  if (kc != KeyClass::Editing) return {LineEvent::Bell};
  // The editing keys of a wide field.
  if (k == key::kTab) {
    pos_ += kWideStep;
    if (pos_ < width) return moved;
    pos_ = width - 1;
    return leave(key::kTab);
  }
  if (k == key::kShiftTab) {
    pos_ -= kWideStep;
    if (pos_ >= 0) return moved;
    pos_ = 0;
    return leave(key::kShiftTab);
  }
  if (k == key::kHome) {
    pos_ = 0;
    return moved;
  }
  // End: just after the last character that is not blank, at most the last place; place 1 in a blank
  // line.
  int last = width - 1;
  while (last >= 0 && text_[static_cast<size_t>(last)] == ' ') --last;
  pos_ = std::min(last < 0 ? 1 : last + 1, width - 1);
  return moved;
}

}  // namespace nj93::entry
