// The four screens of the setup menu: directories and options, colours, paid preparer, header code.
#include <initializer_list>
#include <string>

#include "core/text.h"
#include "files/context.h"
#include "files/path_field.h"
#include "forms/menu_screen_file.h"
#include "screen/colours.h"
#include "screen/keycodes.h"
#include "setup/setup_menu.h"

namespace nj93::setup {

namespace {

namespace key = screen::key;

using forms::kHeaderScreen;
constexpr int kPathsScreen = 3;
constexpr int kColourScreen = 4;
constexpr int kPreparerScreen = 5;
constexpr int kHeaderCodeScreen = 11;
constexpr int kDefaultsLabel = 15;  // "Deflts"

// The place of each colour field's number in the options file's colour line.
constexpr int kColourOfField[10] = {0, 1, 2, 3, 4, 5, 9, 6, 7, 8};

// The index of field k (from 0) of a screen of form 0, or -1 when the screen has no such field.
int fieldOf(files::Context& s, int screen, int k) {
  auto [first, end] = s.forms.screenFields(screen);
  return first + k < end ? first + k : -1;
}

void bind(files::Context& s, int screen, int k, void* holder, size_t capacity) {
  if (int i = fieldOf(s, screen, k); i >= 0) s.forms.bindHolder(i, holder, capacity);
}

void bindPath(files::Context& s, int screen, int k, char* path) {
  if (int i = fieldOf(s, screen, k); i >= 0) files::bindPathField(s, i, path, kPathCapacity);
}

// What every sub-screen does before its loop: the window cleared, F10 "Return" and the command keys.
void startScreen(files::Context& s, std::initializer_list<int> commandKeys) {
  screen::Video& v = s.video;
  v.attr = v.colours.screenColour;
  v.clearWindow(0, 3, 1, 22, 80);
  s.keys.clearKeyAssignments();
  s.keys.setLabel(10, 4);
  for (int k : commandKeys) s.keys.addCommandKey(k);
  s.keys.wrapKey = 0;
  s.keys.pageKeys = false;
}

// One pass of a sub-screen's loop: the key bar, the header row, the screen, and its edit loop; the key
// that ended it.
int editPass(files::Context& s, int screen) {
  screen::Video& v = s.video;
  s.forms.selectForm(forms::kMenuScreenSlot);
  s.painter.paintKeyBar();
  v.attr = v.colours.textColour;
  s.painter.paintScreen(0, kHeaderScreen, true);
  v.attr = v.colours.menuColour;
  s.painter.paintScreen(0, screen, true);
  return s.fieldEditor.editScreen(0, screen);
}

// A directory as the program keeps it: upper case, without the blanks the field editor leaves after it.
void normalisePath(char* path) {
  copyCText(path, kPathCapacity, upperCase(trimRight(cText(path, kPathCapacity))));
}

// The temporary storage file after its directory or the mode may have changed.
void reopenTempStore(files::Context& s) {
  const int mainForm = s.ret.instances[0].formNumber;
  if (!s.temp.reopenAfterChange(forms::isMainForm(mainForm)))
    s.messages.showMessage(Message::tempStorageError);
}

}  // namespace

void pathsAndOptionsScreen(files::Context& s) {
  Options& o = s.options;
  s.forms.selectForm(forms::kMenuScreenSlot);
  const std::string oldTempPath(trimRight(cText(o.tempPath, sizeof o.tempPath)));
  bindPath(s, kPathsScreen, 0, o.dataPath);
  bindPath(s, kPathsScreen, 1, o.federalDataPath);
  bindPath(s, kPathsScreen, 2, o.tempPath);
  bind(s, kPathsScreen, 3, &o.roundToWholeDollars, 1);
  bind(s, kPathsScreen, 4, &o.autoAdvance, 1);
  bind(s, kPathsScreen, 5, &o.showNames, 1);
  bind(s, kPathsScreen, 6, &o.sortOrder, 1);
  startScreen(s, {key::kEsc});
  while (!key::leavesScreen(editPass(s, kPathsScreen))) {
  }
  normalisePath(o.tempPath);
  normalisePath(o.dataPath);
  normalisePath(o.federalDataPath);
  // The returns' directory may be another one now: the next listing reads it again.
  s.directory.stale = 1;
  if (!equalIgnoringCase(o.tempPath, oldTempPath) && !moveTempStore(s))
    copyCText(o.tempPath, sizeof o.tempPath, oldTempPath);
  s.temp.decideModeByPaths();
  reopenTempStore(s);
}

void colourScreen(files::Context& s) {
  Options& o = s.options;
  s.forms.selectForm(forms::kMenuScreenSlot);
  for (int k = 0; k < 10; ++k)
    bind(s, kColourScreen, k, o.colourNumbers[kColourOfField[k]], sizeof o.colourNumbers[0]);
  startScreen(s, {key::kEsc});
  s.keys.setLabel(2, kDefaultsLabel);
  for (;;) {
    const int k = editPass(s, kColourScreen);
    if (k == key::kF2) {
      // The numbers change on the screen; the colours in use change when the screen is left.
      screen::setDefaultColourNumbers(s);
    } else if (key::leavesScreen(k)) {
      screen::deriveColours(s);
      return;
    }
  }
}

void preparerScreen(files::Context& s) {
  Options& o = s.options;
  s.forms.selectForm(forms::kMenuScreenSlot);
  bind(s, kPreparerScreen, 0, &o.preparerSelfEmployed, 1);
  bind(s, kPreparerScreen, 1, o.preparerName, sizeof o.preparerName);
  bind(s, kPreparerScreen, 2, o.preparerFirm, sizeof o.preparerFirm);
  bind(s, kPreparerScreen, 3, o.preparerAddress, sizeof o.preparerAddress);
  bind(s, kPreparerScreen, 4, o.preparerCity, sizeof o.preparerCity);
  bind(s, kPreparerScreen, 5, o.preparerState, sizeof o.preparerState);
  bind(s, kPreparerScreen, 6, o.preparerZip, sizeof o.preparerZip);
  bind(s, kPreparerScreen, 7, o.preparerEin, sizeof o.preparerEin);
  bind(s, kPreparerScreen, 8, o.preparerSsn, sizeof o.preparerSsn);
  bind(s, kPreparerScreen, 9, o.preparerPhone, sizeof o.preparerPhone);
  bind(s, kPreparerScreen, 10, o.preparerOther, sizeof o.preparerOther);
  startScreen(s, {key::kEsc});
  while (!key::leavesScreen(editPass(s, kPreparerScreen))) {
  }
}

void headerCodeScreen(files::Context& s) {
  Options& o = s.options;
  s.forms.selectForm(forms::kMenuScreenSlot);
  bind(s, kHeaderCodeScreen, 0, o.headerCode, sizeof o.headerCode);
  startScreen(s, {key::kEsc, key::kEnter, key::kF10});
  editPass(s, kHeaderCodeScreen);
}

}  // namespace nj93::setup
