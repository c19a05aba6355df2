// The main menu, the tax-return menu, and preparing the temporary storage and the return in memory for
// a new or a loaded return.
#include "core/text.h"
#include "files/file_utilities.h"
#include "files/rescue.h"
#include "files/save_and_load.h"
#include "forms/instances.h"
#include "forms/menu_screen_file.h"
#include "print/print_menu.h"
#include "screen/keycodes.h"
#include "setup/setup_menu.h"
#include "startup/context.h"
#include "startup/federal_link.h"
#include "startup/program.h"
#include "storage/return_file.h"
#include "storage/temp_store.h"

namespace nj93::startup {

namespace {

using forms::kHeaderScreen;
constexpr int kMainMenuScreen = 2;
constexpr int kTaxReturnMenuScreen = 3;

void menuKeys(Context& s) {
  s.keys.clearKeyAssignments();
  s.keys.addCommandKey(screen::key::kEnter);
  s.keys.addCommandKey(screen::key::kEsc);
  s.keys.setLabel(10, 4);
}

// The form editor on instance 0.
void openEditor(Context& s) {
  s.editor.editForm(0);
}

enum class Rescued { notOffered, loaded, notLoaded };

// With no return in memory, the return rescued when a run was ended (files/rescue.h) is offered:
// notOffered when there is none or the user declines it, notLoaded (the loader's message shown) when
// it cannot be loaded.
Rescued offerRescuedReturn(Context& s) {
  const std::string path = files::findRescuedReturn(s, s.program.programPath);
  if (path.empty() || !s.messages.confirm("Load the return rescued when the program was ended?"))
    return Rescued::notOffered;
  return files::loadRescuedReturn(s, path) ? Rescued::loaded : Rescued::notLoaded;
}

}  // namespace

void mainMenu(Context& s, int firstKey) {
  screen::Video& v = s.video;
  v.clearWindow(0, 1, 1, 25, 80);
  bool repaint = true;
  int pending = firstKey == ' ' ? 0 : firstKey;
  for (;;) {
    menuKeys(s);
    if (repaint) {
      v.attr = v.colours.screenColour;
      v.clearWindow(0, 1, 1, s.messages.shown ? 23 : 25, 80);
      v.forgetClock();
      s.painter.paintKeyBar();
      s.forms.selectForm(forms::kMenuScreenSlot);
      v.attr = v.colours.statusColour;
      s.painter.paintScreen(0, kHeaderScreen, true);
      v.attr = v.colours.menuColour;
      s.painter.paintScreen(0, kMainMenuScreen, true);
    }
    int k;
    if (pending != 0) {
      k = pending;
      pending = 0;
    } else {
      s.keys.menuPosition = s.keys.mainMenuPosition;
      k = s.keys.menu(kMainMenuScreen);
      s.keys.mainMenuPosition = s.keys.menuPosition;
      repaint = true;
    }
    if (screen::key::leavesMenu(k)) return;
    switch (k) {
      case '1':
        taxReturnMenu(s);
        break;
      case '5':
        files::fileUtilitiesMenu(s);
        break;
      case '2': {
        int r = print::printFromMainMenu(s);
        repaint = r == 1 || r == 27;
        break;
      }
      case '4':
        setup::setupMenu(s);
        break;
      case '6':
        federalProgramMenu(s);
        break;
      default:
        s.messages.showMessage(Message::invalidValue);
        repaint = false;
        break;
    }
  }
}

void taxReturnMenu(Context& s) {
  screen::Video& v = s.video;
  menuKeys(s);
  for (bool done = false; !done;) {
    s.forms.selectForm(forms::kMenuScreenSlot);
    s.painter.paintKeyBar();
    v.attr = v.colours.textColour;
    s.painter.paintScreen(0, kHeaderScreen, true);
    v.attr = v.colours.menuColour;
    s.painter.paintScreen(0, kTaxReturnMenuScreen, true);
    s.keys.menuPosition = 0;
    int k = s.keys.menu(kTaxReturnMenuScreen);
    switch (k) {
      case '1':
      case 'N':
      case 'n':
        if (files::prepareTempStore(s, '1')) {
          forms::clearReturn(s);
          startNewReturn(s, k == '1' ? 1 : 2);
          done = true;
        }
        break;
      case '2':
        if (files::prepareTempStore(s, '2')) {
          forms::clearReturn(s);
          // The return in memory is gone from here on: a run ended while the file list is shown has
          // none to keep.
          forms::forgetReturn(s);
          int loaded = files::loadReturnDialog(s);
          if (loaded == 1) {
            // A return just loaded is as saved: leaving it asks nothing until it is changed.
            s.ret.returnSaved = true;
            openEditor(s);
            done = true;
          } else {
            // The return in memory was emptied for the load and its temporary storage deleted: what a
            // failed or cancelled load left is no return to continue with ('3').
            forms::forgetReturn(s);
          }
        }
        break;
      case '3': {
        int form = s.ret.instances[0].formNumber;
        bool haveReturn = forms::isMainForm(form);
        if (haveReturn && s.temp.tempStoreMode == 2) {
          haveReturn = s.temp.reopen();
          if (haveReturn && !s.temp.holdsWhatWasPutAway()) {
            s.messages.showMessage(Message::tempStorageError);
            break;
          }
        }
        if (!forms::isMainForm(form)) {
          const Rescued rescued = offerRescuedReturn(s);
          if (rescued == Rescued::notLoaded) break;  // the loader has said why
          haveReturn = rescued == Rescued::loaded;
        }
        if (!haveReturn) {
          s.messages.showMessage(Message::firstLoadReturn);
          break;
        }
        openEditor(s);
        done = true;
        break;
      }
      default:
        if (screen::key::leavesMenu(k)) {
          done = true;
        } else {
          s.messages.showMessage(Message::invalidValue);
        }
        break;
    }
  }
  s.pf.dos.closeAll();
  s.temp.fileClosed();
}

void startNewReturn(Context& s, int mainForm) {
  createNewReturn(s, mainForm);
  openEditor(s);
}

void createNewReturn(Context& s, int mainForm) {
  // A message left on row 24 no longer holds back the progress texts of the new return.
  s.messages.shown = false;
  forms::startReturn(s, mainForm);
}

}  // namespace nj93::startup
