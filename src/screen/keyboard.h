// The keyboard as one stream of 16-bit key codes, the status corner kept alive while the program waits
// for a key (clock, CAPS and NUM, the erasing of a stale message), the command keys and function-key
// labels of the current screen, and the two ways of choosing from a screen: the menu and the forms
// pick list.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace nj93::screen {

struct Context;

class Keyboard {
 public:
  explicit Keyboard(Context& s) : s_(s) {}

  // Returns when a key is available, painting the clock and the indicators while it waits; erases a
  // message shown on row 24 before the key is acted on.
  void waitForKey();
  int readKey();
  // NUM and CAPS on row 24 when the shift state changed (or always when forced).
  void showIndicators(bool force);

  void clearKeyAssignments();
  // Puts a key into the first empty slot of the command-key list.
  void addCommandKey(int key);
  // Lists every key of the menus' shortcut table as a command key, so that a shortcut pressed on a menu
  // picks the item of its letter.
  void addShortcutKeys();
  // Gives function key n (1-10) a label number (0-24).
  void setLabel(int functionKey, int label) {
    labels[static_cast<size_t>(functionKey - 1)] = static_cast<uint16_t>(label);
  }
  bool isCommandKey(int key) const;

  // Selectable items of screen s of the current form, by index into its text table.
  int firstItem(int screen) const;
  int lastItem(int screen) const;
  int nextItem(int screen, int item) const;
  int previousItem(int screen, int item) const;
  int nextItemOnRow(int screen, int item) const;
  int previousItemOnRow(int screen, int item) const;
  void drawItem(int item, uint8_t attribute, int row, int column);

  // The character chosen, or the command key pressed (Esc, F10, a labelled function key).
  int menu(int screen);
  // The item chosen on the forms pick list (screen 17 of form 0), or -1.
  int pickForm(int screen);

  std::array<uint16_t, 25> commandKeys{};
  std::array<uint16_t, 10> labels{};
  bool pageKeys = false;  // PgUp and PgDn move between the screens of a form being edited
  int wrapKey = 0;        // what the screen edit loop returns when Tab or Enter wraps to the first field
  uint16_t menuPosition = 0;
  // The starting items of the main menu and the setup menu for their next visits (0: the first item).
  uint16_t mainMenuPosition = 0;
  uint16_t setupMenuPosition = 0;
  // The forms pick list: the form each item stands for (by its place counted from the screen's first
  // item), and the check marks per form number, used in tick mode.
  std::array<uint8_t, 64> formOfItem{};
  std::array<uint8_t, 14> checkMarks{};
  bool tickMode = false;
  uint8_t shownShiftState = 0;

 private:
  int shortcut(int key) const;
  int startItem(int screen);
  Context& s_;
};

}  // namespace nj93::screen
