/*
 * Turns keystrokes into choices on a screen. Both selection loops, menu and pickForm, highlight
 * the current item, block in readKey, repaint the item as they move off it and then act on the key
 * code. Items are indexes into the text table of the current form, so the form that owns the
 * screen must be selected before a loop or an item finder runs. menuPosition carries the place
 * from one visit to the next, and commandKeys and labels decide which extra keys menu translates
 * or returns, so they are set up before it is called.
 */
#include "screen/keyboard.h"

#include "screen/context.h"
#include "screen/keycodes.h"
#include "screen/ticks.h"

namespace nj93::screen {

namespace {

// The key is matched after codeOf, so it may be an extended code or a plain character such as '+'.
// The result is the first character of a menu item, which menu then looks up like a typed letter.
struct Shortcut {
  int key;
  int becomes;
};

// Command keys that choose the item of the same letter on a menu (the form editor's menu lists them).
constexpr Shortcut kShortcuts[] = {
    {key::kF8, '1'},   {key::kAltD, '2'}, {key::kF2, '3'},   {key::kF7, '4'},   {'+', '5'},
    {key::kAltT, '6'}, {key::kAltS, '7'}, {key::kAltF, '8'}, {key::kAltR, '9'}, {key::kAltA, 'A'},
    {key::kF3, 'C'},   {key::kAltK, 'K'}, {key::kAltQ, 'Q'},
};

}  // namespace

// The first poll uses a timeout of 0, so a key already waiting skips the repainting of clock and
// indicators. Later polls use 1000, and each one that ends without a key refreshes both.
void Keyboard::waitForKey() {
  platform::Console& con = s_.pf.console;
  int timeout = 0;
  while (!con.keyWaiting(timeout)) {
    showIndicators(false);
    s_.video.showClock();
    timeout = 1000;
  }
  if (s_.messages.shown) {
    CursorGuard guard(s_.video);
    s_.video.attr = s_.video.colours.screenColour;
    // Stopping at column 53 leaves NUM at column 56 and CAPS at column 60 untouched.
    s_.video.clearWindow(0, 24, 1, 24, 53);
    s_.messages.shown = false;
  }
}

int Keyboard::readKey() {
  waitForKey();
  return key::codeOf(s_.pf.console.takeKey());
}

// The blank strings are as wide as the words they replace, so switching a lock off wipes its word.
// Without force, nothing is painted while the flags equal the last ones shown.
void Keyboard::showIndicators(bool force) {
  uint8_t state = s_.pf.console.keyboardFlags();
  if (state == shownShiftState && !force) return;
  Video& v = s_.video;
  CursorGuard guard(v);
  shownShiftState = state;
  v.attr = v.colours.statusColour;
  v.writeText(24, 60, (state & platform::kFlagCapsLock) ? "CAPS" : "    ");
  v.writeText(24, 56, (state & platform::kFlagNumLock) ? "NUM" : "   ");
}

void Keyboard::clearKeyAssignments() {
  commandKeys.fill(0);
  labels.fill(0);
}

// A slot of 0 is empty. With all 25 slots taken the key is dropped silently, and a key added twice
// takes two slots.
void Keyboard::addCommandKey(int k) {
  for (uint16_t& slot : commandKeys) {
    if (slot == 0) {
      slot = static_cast<uint16_t>(k);
      return;
    }
  }
}

void Keyboard::addShortcutKeys() {
  for (const Shortcut& sc : kShortcuts) addCommandKey(sc.key);
}

bool Keyboard::isCommandKey(int k) const {
  // Empty slots hold 0, so without this test a code of 0 would match one of them.
  if (k == 0) return false;
  for (uint16_t slot : commandKeys) {
    if (slot == k) return true;
  }
  // F1 to F10 map to labels 0 to 9; a function key with a nonzero label counts even when it is not
  // in the list.
  return key::isFunctionKey(k) && labels[static_cast<size_t>(k - key::kF1)] > 0;
}

int Keyboard::startItem(int screen) {
  // A stored position that is not an item of this screen counts as none stored.
  auto [first, end] = s_.forms.screenTexts(screen);
  int pos = menuPosition;
  // The stored index may come from another screen or form, so it is checked against this screen's
  // range. The position in use is written back, except when the screen has no item and the result
  // is -1.
  if (pos == 0 || pos < first || pos >= end || !s_.forms.text(pos).isMenuItem()) pos = firstItem(screen);
  if (pos >= 0) menuPosition = static_cast<uint16_t>(pos);
  return pos;
}

int Keyboard::shortcut(int k) const {
  for (const Shortcut& sc : kShortcuts) {
    if (sc.key == k) return sc.becomes;
  }
  return k;
}

// --- Items --------------------------------------------------------------------------------------------

int Keyboard::firstItem(int screen) const {
  auto [first, end] = s_.forms.screenTexts(screen);
  for (int i = first; i < end; ++i) {
    if (s_.forms.text(i).isMenuItem()) return i;
  }
  return -1;
}

int Keyboard::lastItem(int screen) const {
  auto [first, end] = s_.forms.screenTexts(screen);
  for (int i = end - 1; i >= first; --i) {
    if (s_.forms.text(i).isMenuItem()) return i;
  }
  return -1;
}

// Steps through the text table of the whole form, wrapping at its end, and falls back to the first
// item when it lands outside the screen. With a screen at 10 to 19 and items at 12 and 15, going
// on from 15 finds an item at 20 or later, or one before 10, and so gives 12.
int Keyboard::nextItem(int screen, int item) const {
  auto [first, end] = s_.forms.screenTexts(screen);
  int n = s_.forms.textCount();
  int j = item;
  for (int step = 0; step < n; ++step) {
    j = (j + 1) % n;
    if (s_.forms.text(j).isMenuItem()) break;
  }
  // The test for n == 0 comes first so that an empty table is never indexed.
  if (n == 0 || j < first || j >= end || !s_.forms.text(j).isMenuItem()) return firstItem(screen);
  return j;
}

int Keyboard::previousItem(int screen, int item) const {
  auto [first, end] = s_.forms.screenTexts(screen);
  int j = item - 1;
  while (j >= 0 && !s_.forms.text(j).isMenuItem()) --j;
  // Reached with j at -1 or on an earlier screen's item when there was none before this one, which
  // wraps to the last item.
  if (j < first || j >= end) return lastItem(screen);
  return j;
}

int Keyboard::nextItemOnRow(int screen, int item) const {
  auto [first, end] = s_.forms.screenTexts(screen);
  if (item < first || item >= end) return firstItem(screen);
  int row = s_.forms.text(item).row();
  int j = item;
  // The search wraps inside the screen and also stops on the starting item, so an item alone on
  // its row returns itself.
  do {
    if (++j >= end) j = first;
  } while (j != item && !(s_.forms.text(j).isMenuItem() && s_.forms.text(j).row() == row));
  return j;
}

int Keyboard::previousItemOnRow(int screen, int item) const {
  auto [first, end] = s_.forms.screenTexts(screen);
  if (item < first || item >= end) return firstItem(screen);
  int row = s_.forms.text(item).row();
  int j = item;
  do {
    if (--j < first) j = end - 1;
  } while (j != item && !(s_.forms.text(j).isMenuItem() && s_.forms.text(j).row() == row));
  return j;
}

// The blanks on both sides take the same attribute, so the bar is one column wider than the text
// at each end.
void Keyboard::drawItem(int item, uint8_t attribute, int row, int column) {
  Video& v = s_.video;
  v.attr = attribute;
  v.writeChar(row, column - 1, ' ');
  int col = s_.painter.writeRuns(row, column, s_.forms.text(item).text);
  v.writeChar(row, col, ' ');
}

// --- Menu ---------------------------------------------------------------------------------------------

int Keyboard::menu(int screen) {
  Video& v = s_.video;
  int cur = startItem(screen);
  for (;;) {
    // On a screen without items t stays null: the movement keys and Enter do nothing, but Esc, F10
    // and labelled function keys still return.
    const forms::ScreenText* t = cur >= 0 ? &s_.forms.text(cur) : nullptr;
    if (t) drawItem(cur, v.colours.selectionColour, t->row(), t->column);
    int k = readKey();
    // A key missing from the shortcut table passes unchanged, so a labelled F9 is still F9 below.
    if (isCommandKey(k)) k = shortcut(k);
    // Enter leaves the highlight on the chosen item; any other key first restores the menu colours
    // and the hot first letter.
    if (t && k != key::kEnter) {
      v.attr = v.colours.menuColour;
      v.writeChar(t->row(), t->column - 1, ' ');
      drawItem(cur, v.colours.menuColour, t->row(), t->column);
      v.attr = v.colours.hotLetterColour;
      v.writeChar(t->row(), t->column, t->text[0]);
    }
    switch (k) {
      case key::kTab:
      case key::kRight:
      case key::kDown:
        if (t) cur = nextItem(screen, cur);
        continue;
      case key::kShiftTab:
      case key::kLeft:
      case key::kUp:
        if (t) cur = previousItem(screen, cur);
        continue;
      case key::kHome:
        if (t) cur = firstItem(screen);
        continue;
      case key::kEnd:
        if (t) cur = lastItem(screen);
        continue;
      case key::kEnter:
        if (!t) continue;
        menuPosition = static_cast<uint16_t>(cur);
        return t->text[0];
      default:
        break;
    }
    if (key::leavesScreen(k) ||
        (k >= key::kF1 && k <= key::kF9 && labels[static_cast<size_t>(k - key::kF1)] > 0)) {
      if (t) menuPosition = static_cast<uint16_t>(cur);
      return k;
    }
    // Letters match in upper case: 'y' (121) becomes 'Y' (89).
    int c = (k >= 'a' && k <= 'z') ? k - 32 : k;
    int first = firstItem(screen), last = lastItem(screen);
    // The first item with the letter wins. Without items first is -1 and the body is skipped,
    // which also keeps the null t from being used.
    for (int i = first; i >= 0 && i <= last; ++i) {
      const forms::ScreenText& it = s_.forms.text(i);
      if (!it.isMenuItem() || it.text[0] != c) continue;
      drawItem(cur, v.colours.menuColour, t->row(), t->column);
      drawItem(i, v.colours.selectionColour, it.row(), it.column);
      menuPosition = static_cast<uint16_t>(i);
      return c;
    }
  }
}

// --- Forms pick list ----------------------------------------------------------------------------------

int Keyboard::pickForm(int screen) {
  Video& v = s_.video;
  const ColourScheme& cs = v.colours;
  int first = firstItem(screen);
  if (first < 0) return -1;
  int cur = startItem(screen);

  uint8_t plain, marked;
  // The bar reverses the menu's colours. On a background of 0 it is 0x70; otherwise the background
  // is subtracted, so 0x1E on 0x10 becomes 0x0E on black.
  if (cs.menuBackground == 0) {
    plain = 0x70;
    if (s_.video.displayKind == 'M') {
      marked = 0x78;
    } else {
      // A hot colour of 7 would give 0x77, the same colour for text and background, hence 0x7F.
      marked = cs.hotLetterColour == 7 ? 0x7F : static_cast<uint8_t>(cs.hotLetterColour | 0x70);
    }
  } else {
    // Equal values would subtract to 0, black on black, so a visible attribute is used instead.
    plain =
        cs.menuColour == cs.menuBackground ? 0x07 : static_cast<uint8_t>(cs.menuColour - cs.menuBackground);
    marked = cs.hotLetterColour == cs.menuBackground
                 ? 0x0F
                 : static_cast<uint8_t>(cs.hotLetterColour - cs.menuBackground);
  }
  // The place is a difference of text indexes: with the first item at 40, item 43 reads
  // formOfItem[3]. Texts between items use up places too, and a place beyond the array gives form
  // 0.
  auto formOf = [&](int item) -> int {
    int n = item - first;
    return n >= 0 && n < int(formOfItem.size()) ? formOfItem[static_cast<size_t>(n)] : 0;
  };
  // Form numbers index checkMarks directly, so formOfItem must hold values from 0 to 13.
  auto ticked = [&](int f) { return tickMode && checkMarks[static_cast<size_t>(f)] == kTick; };
  auto draw = [&](int item, uint8_t attribute) {
    const forms::ScreenText& t = s_.forms.text(item);
    v.attr = attribute;
    v.writeChar(t.row(), t.column - 1, ticked(formOf(item)) ? kTick : kNoTick);
    int col = s_.painter.writeRuns(t.row(), t.column, t.text);
    v.writeChar(t.row(), col, ' ');
  };

  for (;;) {
    const forms::ScreenText& t = s_.forms.text(cur);
    int f = formOf(cur);
    v.attr = cs.hotLetterColour;
    v.clearWindow(0, 6, 32, 6, 72);
    v.writeText(6, 32, s_.forms.catalogue[static_cast<size_t>(f)].listText);
    bool special = ticked(f) || t.style() != 2;
    draw(cur, special ? marked : plain);
    int k = readKey();
    special = ticked(f) || t.style() != 2;
    draw(cur, special ? cs.hotLetterColour : cs.menuColour);
    switch (k) {
      case key::kTab:
      case key::kRight:
        cur = nextItemOnRow(screen, cur);
        break;
      case key::kShiftTab:
      case key::kLeft:
        cur = previousItemOnRow(screen, cur);
        break;
      case key::kDown:
        cur = nextItem(screen, cur);
        break;
      case key::kUp:
        cur = previousItem(screen, cur);
        break;
      case key::kHome:
        cur = firstItem(screen);
        break;
      case key::kEnd:
        cur = lastItem(screen);
        break;
      case key::kEnter: {
        menuPosition = static_cast<uint16_t>(cur);
        if (tickMode) tickWhenNoneTicked(checkMarks, static_cast<size_t>(f));
        return cur;
      }
      // Cancelling keeps the position for the next visit and does not undo ticks already changed.
      case key::kEsc:
      case key::kF10:
        menuPosition = static_cast<uint16_t>(cur);
        return -1;
      case ' ':
      case '+':
      case '-': {
        if (!tickMode) break;
        uint8_t& m = checkMarks[static_cast<size_t>(f)];
        m = tickAfterKey(m, k);
        // Redrawn before cur moves on, because the repaint after readKey still showed the old
        // mark.
        draw(cur, m == kTick ? cs.hotLetterColour : cs.menuColour);
        cur = nextItem(screen, cur);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace nj93::screen
