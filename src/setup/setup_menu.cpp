/*
 * Runs the setup menu as a loop: paint the menu, save its area, wait for a choice, run the chosen
 * screen, put the area back. It works on another screen file than the rest of the program, so
 * every way out makes NJSCRN1.S93 current again. The options are edited by the sub-screens
 * themselves; the loop keeps only the menu position.
 */
#include "setup/setup_menu.h"

#include <array>

#include "files/context.h"
#include "screen/keycodes.h"

namespace nj93::setup {

namespace {

namespace key = screen::key;

constexpr int kSetupMenuScreen = 2;
// What the setup screens cover and the menu puts back after each.
constexpr int kTop = 4, kLeft = 7, kBottom = 22, kRight = 74;

}  // namespace

void setupMenu(files::Context& s) {
  screen::Video& v = s.video;
  screen::Keyboard& keys = s.keys;
  if (!s.forms.useScreenFile("NJSCRN3.S93")) {
    s.forms.useScreenFile("NJSCRN1.S93");
    s.messages.showMessage(Message::programDiskNotInstalled);
    return;
  }
  // 19 rows by 68 columns by 2 bytes, 2584 in all; filled anew on every pass.
  std::array<uint8_t, (kBottom - kTop + 1) * (kRight - kLeft + 1) * 2> saved{};
  for (;;) {
    // The setup screens set keys of their own, so the menu's are set again on every pass.
    keys.clearKeyAssignments();
    keys.setLabel(10, 4);
    keys.addCommandKey(key::kEsc);
    s.keys.pageKeys = false;
    s.keys.wrapKey = 0;
    s.forms.selectForm(forms::kMenuScreenSlot);
    s.painter.paintKeyBar();
    v.attr = v.colours.menuColour;
    s.painter.paintScreen(0, kSetupMenuScreen, true);
    // Saved after painting, so that what is restored is the menu itself.
    v.saveRect(kTop, kLeft, kBottom, kRight, saved.data());
    // The position is kept apart from the keyboard's working one, so it survives whatever a
    // sub-screen does and is reset only on leaving the menu.
    keys.menuPosition = s.keys.setupMenuPosition;
    const int k = keys.menu(kSetupMenuScreen);
    s.keys.setupMenuPosition = static_cast<uint16_t>(keys.nextItem(kSetupMenuScreen, keys.menuPosition));
    switch (k) {
      case '1':
        pathsAndOptionsScreen(s);
        break;
      case '2':
        colourScreen(s);
        break;
      case '3':
        preparerScreen(s);
        break;
      case '4':
        headerCodeScreen(s);
        break;
      case key::kEsc:
      case key::kF10:
      case 'Q':
      case 'q':
        s.forms.useScreenFile("NJSCRN1.S93");
        s.keys.setupMenuPosition = 0;
        return;
      default:
        s.messages.showMessage(Message::invalidValue);
        // No sub-screen has covered the menu, so the restore is skipped.
        continue;
    }
    s.forms.selectForm(forms::kMenuScreenSlot);
    v.restoreRect(kTop, kLeft, kBottom, kRight, saved.data());
  }
}

}  // namespace nj93::setup
