#include "files/save_and_load.h"

#include <cstring>
#include <string>

#include "compute/recalculation.h"
#include "core/text.h"
#include "files/context.h"
#include "files/return_picker.h"
#include "forms/instances.h"
#include "forms/join_path.h"
#include "forms/kept_form.h"
#include "forms/menu_screen_file.h"
#include "platform/console.h"
#include "screen/keycodes.h"
#include "storage/return_file.h"
#include "storage/whole_file.h"

namespace nj93::files {

namespace {

namespace key = screen::key;

using forms::kHeaderScreen;
constexpr int kSaveScreen = 4;
constexpr int kBackupScreen = 5;

// The file of the return's name, with extension, in the data directory.
std::string returnFilePath(Context& s, const char* extension) {
  return forms::joinPath(s.options.dataPath, cText(s.ret.returnFileName, 8), extension);
}

// The answer to the backup question on screen 5: '1', '2', or 0 for do not save.  Nothing on the disk
// changes before the new version is written whole.
int backupQuestion(Context& s) {
  s.keys.clearKeyAssignments();
  s.keys.addCommandKey(key::kEsc);
  s.keys.addCommandKey(key::kEnter);
  int answer = 0;
  for (;;) {
    s.forms.selectForm(forms::kMenuScreenSlot);
    s.painter.paintScreen(0, kBackupScreen, true);
    s.keys.menuPosition = 0;
    int c = s.keys.menu(kBackupScreen);
    if (c == '1' || c == '2') {
      answer = c;
      break;
    }
    if (c == '3' || c == key::kEsc) break;
    s.pf.console.bell();
  }
  s.video.attr = s.video.colours.screenColour;
  return answer;
}

// The old return becomes the backup while it still stands in its place: the older backup is deleted
// and the old return copied to the backup's name, with its date and time.  False, with the message
// shown, when it cannot: the old return the user asked to keep would be lost by the save.
bool makeBackup(Context& s, const std::string& p, const std::string& k, const std::string& work) {
  platform::DosFileSystem& dos = s.pf.dos;
  dos.remove(k);
  switch (storage::copyWholeFile(dos, p, k, work, /*keepDate=*/true)) {
    case storage::CopyResult::done:
      return true;
    case storage::CopyResult::writeFailed:
      s.messages.showMessage(Message::disketteError);
      return false;
    default:
      // An older backup that DOS will not delete, or a backup that cannot be made.
      s.messages.showMessage(Message::cannotWriteReturn);
      return false;
  }
}

// The save dialog's edit loop, until the return is saved (true) or the dialog is left.
bool saveDialogLoop(Context& s, const char* dataPathBefore) {
  screen::Keyboard& keys = s.keys;
  for (;;) {
    keys.clearKeyAssignments();
    keys.setLabel(2, 2);
    keys.setLabel(10, 4);
    keys.addCommandKey(key::kEsc);
    keys.addCommandKey('+');
    s.painter.paintKeyBar();
    s.forms.selectForm(forms::kMenuScreenSlot);
    auto [first, end] = s.forms.screenFields(kSaveScreen);
    if (first + 2 < end) {
      s.forms.bindHolder(first, s.options.dataPath, sizeof s.options.dataPath);
      s.forms.bindHolder(first + 1, s.ret.returnFileName, sizeof s.ret.returnFileName);
      s.forms.bindHolder(first + 2, s.ret.taxpayerName, sizeof s.ret.taxpayerName);
    }
    s.video.attr = s.video.colours.textColour;
    s.painter.paintScreen(0, kHeaderScreen, true);
    s.painter.paintScreen(0, kSaveScreen, true);
    s.keys.pageKeys = false;
    s.keys.wrapKey = 0;
    int k = s.fieldEditor.editScreen(0, kSaveScreen);
    if (key::leavesScreen(k)) {
      std::memcpy(s.options.dataPath, dataPathBefore, sizeof s.options.dataPath);
      return false;
    }
    if (k != '+' && k != key::kF2) {
      s.pf.console.bell();
      continue;
    }
    std::string path(trimRight(cText(s.options.dataPath, sizeof s.options.dataPath)));
    if (path.size() == 1) path += ":\\";
    if (path.size() == 2) path += "\\";
    copyCText(s.options.dataPath, sizeof s.options.dataPath, path);
    if (saveReturn(s)) break;
  }
  // A saved file is new, or has a new date and time, or went into another directory: the file list is
  // read again whatever the name.
  s.directory.stale = 1;
  return true;
}

}  // namespace

bool saveReturn(Context& s) {
  platform::DosFileSystem& dos = s.pf.dos;
  const std::string p = returnFilePath(s, ".NJ3");
  const std::string t = returnFilePath(s, ".$$$");
  const std::string k = returnFilePath(s, ".BNJ");
  const std::string work = returnFilePath(s, storage::kCopyWorkExtension);
  // Writing the return brings every copy in: the form loaded before comes back with its resident copy.
  forms::KeptForm loaded = forms::KeptForm::loaded(s, forms::KeptForm::Keep::Copy);
  s.criticalErrorCode = 0xFF;
  int answer = 'n';  // a new file
  int h = dos.open(p, "r+b");
  if (h >= 0) {
    dos.close(h);
    answer = backupQuestion(s);
  } else if (s.criticalErrorCode != 0xFF) {
    loaded.dismiss();  // nothing was written
    s.messages.showMessage(Message::diskDriveError);
    return false;
  }
  // The new version is written whole and committed first; then the old one becomes the backup; then
  // the new one takes the old one's place in one step.  Stopped anywhere, the return's name holds the
  // old version or the new one.
  bool ok = false;
  bool keepTemporary = false;
  if (answer != 0) {
    const Result written = storage::writeReturnFile(s, t);
    if (!written) s.messages.showMessage(written.message());
    ok = static_cast<bool>(written) && (answer != '1' || makeBackup(s, p, k, work));
    if (ok && !dos.renameOver(t, p)) {
      // The new version is complete in the .$$$ file: it stays there rather than being deleted.
      ok = false;
      keepTemporary = true;
      s.messages.showMessage(Message::diskDriveError);
    }
  }
  // What an interrupted save of this name left behind goes with this one.
  if (!keepTemporary) dos.remove(t);
  dos.remove(work);
  // A rescued return, once saved, needs its rescue file no more.
  if (ok && !s.rescuedFrom.empty()) {
    dos.remove(s.rescuedFrom);
    s.rescuedFrom.clear();
  }
  return ok;
}

bool saveReturnDialog(Context& s) {
  // The path field edits the data directory itself; a dialog left without saving puts it back.
  char dataPathBefore[sizeof s.options.dataPath];
  std::memcpy(dataPathBefore, s.options.dataPath, sizeof dataPathBefore);
  char nameBefore[sizeof s.ret.returnFileName];
  std::memcpy(nameBefore, s.ret.returnFileName, sizeof nameBefore);
  try {
    return saveDialogLoop(s, dataPathBefore);
  } catch (const platform::EndRequest&) {
    // The run ends with the dialog open: the return is rescued under its own name, in the data
    // directory it had, not under what was being typed.
    std::memcpy(s.options.dataPath, dataPathBefore, sizeof dataPathBefore);
    std::memcpy(s.ret.returnFileName, nameBefore, sizeof nameBefore);
    throw;
  }
}

int loadReturnDialog(Context& s) {
  int result = chooseReturns(s, s.options.dataPath, sizeof s.options.dataPath, ".NJ3", 'C');
  if (result != 1) return 27;
  for (int i = 0; i < s.directory.count; ++i) {
    if (!s.directory.marked(i)) continue;
    setFixedText(s.ret.returnFileName, 8, s.directory.entries[static_cast<size_t>(i)].name);
    return loadReturnForUse(s) ? 1 : 0;
  }
  return 27;
}

bool prepareTempStore(Context& s, char kind) {
  s.criticalErrorCode = 0xFF;
  switch (s.temp.start(kind)) {
    case storage::TempStore::Start::ready:
      // The return in memory gives way to another: a rescue file it came from stays for later.
      s.rescuedFrom.clear();
      return true;
    case storage::TempStore::Start::notCreated:
      s.messages.showMessage(s.criticalErrorCode != 0xFF ? Message::tempDriveNotReady
                                                         : Message::invalidTempDrive);
      return false;
    case storage::TempStore::Start::noSpace:
      s.messages.showMessage(Message::notEnoughTempSpace);
      return false;
  }
  return false;
}

bool loadReturnForUse(Context& s) {
  return loadReturnForUse(s, returnFilePath(s, ".NJ3"));
}

bool loadReturnForUse(Context& s, const std::string& path) {
  s.messages.showProgress("Loading tax return...");
  if (!loadReturnFile(s, path)) return false;
  s.messages.clearProgress();
  // A loaded return is computed whole before it is used (a header of another program already was).
  if (!s.ret.recalculatedOnLoad) compute::recalculateAll(s);
  return true;
}

bool loadReturnFile(Context& s) {
  return loadReturnFile(s, returnFilePath(s, ".NJ3"));
}

bool loadReturnFile(Context& s, const std::string& path) {
  bool recalculate = false;
  const Result read = storage::readReturnFile(s, path, recalculate);
  if (!read) {
    s.messages.showMessage(read.message());
    return false;
  }
  if (recalculate) compute::recalculateAll(s);
  s.ret.recalculatedOnLoad = recalculate;
  return true;
}

}  // namespace nj93::files
