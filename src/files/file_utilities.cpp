#include "files/file_utilities.h"

#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "core/text.h"
#include "files/context.h"
#include "files/path_field.h"
#include "files/return_picker.h"
#include "forms/join_path.h"
#include "forms/menu_screen_file.h"
#include "screen/keycodes.h"
#include "storage/whole_file.h"

namespace nj93::files {

namespace {

namespace key = screen::key;

using forms::kHeaderScreen;
constexpr int kUtilitiesMenuScreen = 14;
constexpr int kCopyScreen = 15;
constexpr int kDestinationWidth = 25;
// The progress panel of a copy or move, and where the two names go in it.
constexpr int kPanelTop = 12, kPanelLeft = 15, kPanelBottom = 15, kPanelRight = 64;
constexpr int kNameColumn = 29, kNameLastColumn = 60;
// What the menu keeps of the screen while an operation runs: the rows between the header and the
// message row, which take in the frame of the file list on rows 2 and 23.
constexpr int kKeptTop = 2, kKeptBottom = 23;

// A file name shown in the progress panel, within the columns cleared for it.
std::string_view panelText(const std::string& name) {
  return std::string_view(name).substr(0, kNameLastColumn - kNameColumn + 1);
}

}  // namespace

bool sameFile(Context& s, const std::string& from, const std::string& to) {
  if (equalIgnoringCase(from, to)) return true;
  const std::string a = s.pf.dos.fullPath(from), b = s.pf.dos.fullPath(to);
  return (!a.empty() && a == b) || s.pf.dos.sameHostFile(from, to);
}

void fileUtilitiesMenu(Context& s) {
  screen::Video& v = s.video;
  screen::Keyboard& keys = s.keys;
  std::array<uint8_t, (kKeptBottom - kKeptTop + 1) * 80 * 2> saved{};
  uint16_t position = 0;
  for (;;) {
    // The operations set keys of their own, so the menu's are set again on every pass.
    keys.clearKeyAssignments();
    keys.setLabel(10, 4);
    keys.addCommandKey(key::kEsc);
    s.forms.selectForm(forms::kMenuScreenSlot);
    v.saveRect(kKeptTop, 1, kKeptBottom, 80, saved.data());
    s.painter.paintKeyBar();
    v.attr = v.colours.textColour;
    s.painter.paintScreen(0, kHeaderScreen, true);
    v.attr = v.colours.menuColour;
    s.painter.paintScreen(0, kUtilitiesMenuScreen, true);
    keys.menuPosition = position;
    const int k = keys.menu(kUtilitiesMenuScreen);
    position = keys.menuPosition;
    switch (k) {
      case '1':
        copyOrMoveReturns(s, 'C');
        break;
      case '2':
        deleteReturns(s);
        break;
      case '3':
        restoreFromBackup(s);
        break;
      case '4':
        copyOrMoveReturns(s, 'M');
        break;
      case key::kEsc:
      case key::kF10:
      case 'Q':
      case 'q':
        return;
      default:
        s.messages.showMessage(Message::invalidValue);
        continue;
    }
    v.restoreRect(kKeptTop, 1, kKeptBottom, 80, saved.data());
  }
}

void copyOrMoveReturns(Context& s, char kind) {
  screen::Video& v = s.video;
  screen::Keyboard& keys = s.keys;
  DirectoryList& d = s.directory;
  char* source = d.copySource;
  char* destination = d.copyDestination;
  setFixedText(destination, kDestinationWidth, "");
  copyCText(source, sizeof d.copySource, cText(s.options.dataPath, sizeof s.options.dataPath));

  keys.clearKeyAssignments();
  keys.setLabel(10, 4);
  keys.addCommandKey(key::kEsc);
  keys.addCommandKey(key::kF2);
  s.painter.paintKeyBar();
  v.attr = v.colours.menuColour;
  s.forms.selectForm(forms::kMenuScreenSlot);
  auto [first, end] = s.forms.screenFields(kCopyScreen);
  if (first + 1 >= end) return;
  bindPathField(s, first, source, sizeof d.copySource);
  s.forms.bindHolder(first + 1, destination, sizeof d.copyDestination);
  s.painter.paintScreen(0, kCopyScreen, true);
  s.keys.pageKeys = false;
  s.keys.wrapKey = 0;
  const int k = s.fieldEditor.editScreen(0, kCopyScreen);
  if (key::leavesScreen(k)) return;

  d.stale = 1;
  const int chosen = chooseReturns(s, source, sizeof d.copySource, ".NJ3", 'O');
  d.stale = 1;
  if (chosen != 1 || !d.anyMarked()) return;

  v.drawDoubleFrame(kPanelTop, kPanelLeft, kPanelBottom, kPanelRight);
  const bool move = kind == 'M';
  for (int i = 0; i < d.count; ++i) {
    if (!d.marked(i)) continue;
    const char* name = d.entries[static_cast<size_t>(i)].name;
    const std::string from = forms::joinPath(source, name, ".NJ3");
    const std::string to = forms::joinPath(destination, name, ".NJ3");
    if (sameFile(s, from, to)) continue;
    v.attr = v.colours.menuColour;
    v.clearWindow(0, 13, kNameColumn, 14, kNameLastColumn);
    v.writeText(13, 19, move ? "Moving...." : "Copying...");
    v.writeText(13, kNameColumn, panelText(from));
    v.writeText(14, 19, "     to...");
    v.writeText(14, kNameColumn, panelText(to));
    using storage::CopyResult;
    // The copy takes the place of a file already there only once it is complete, so a full or failing
    // destination never costs the return it held.
    const std::string work = forms::joinPath(destination, name, storage::kCopyWorkExtension);
    switch (storage::copyWholeFile(s.pf.dos, from, to, work, /*keepDate=*/false)) {
      case CopyResult::cannotOpen:
        s.messages.showMessage(Message::cannotOpenTaxFile);
        return;
      case CopyResult::cannotCreate:
        s.messages.showMessage(Message::cannotCreateTaxFile);
        return;
      case CopyResult::writeFailed:
        s.messages.showMessage(Message::disketteError);
        break;
      case CopyResult::readFailed:
        s.messages.showMessage(Message::diskDriveError);
        break;
      case CopyResult::done:
        if (move) s.pf.dos.remove(from);
        break;
    }
  }
}

void deleteReturns(Context& s) {
  DirectoryList& d = s.directory;
  d.stale = 1;
  const int chosen = chooseReturns(s, s.options.dataPath, sizeof s.options.dataPath, ".NJ3", 'D');
  d.stale = 1;
  if (chosen != 1 || !d.anyMarked()) return;
  if (!s.messages.confirm("Are you sure you want to delete?")) return;
  for (int i = 0; i < d.count; ++i) {
    if (d.marked(i))
      s.pf.dos.remove(forms::joinPath(s.options.dataPath, d.entries[static_cast<size_t>(i)].name, ".NJ3"));
  }
}

void restoreFromBackup(Context& s) {
  DirectoryList& d = s.directory;
  d.stale = 1;
  const int chosen = chooseReturns(s, s.options.dataPath, sizeof s.options.dataPath, ".BNJ", 'R');
  d.stale = 1;
  if (chosen != 1 || !d.anyMarked()) return;
  for (int i = 0; i < d.count; ++i) {
    if (!d.marked(i)) continue;
    const char* name = d.entries[static_cast<size_t>(i)].name;
    // The backup takes the saved return's place in one step: the name never stands for no return.
    s.pf.dos.renameOver(forms::joinPath(s.options.dataPath, name, ".BNJ"),
                        forms::joinPath(s.options.dataPath, name, ".NJ3"));
  }
}

}  // namespace nj93::files
