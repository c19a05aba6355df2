/*
 * Sets up a session on a scripted console and a drive C: with a hand-made screen file and empty
 * return and federal folders. The column constants that place the list fields also serve to read
 * the names back from the screen. Files are written through machine.drive and not through the DOS
 * layer, so a test can change the disk behind the program, also from a hook while a key is
 * awaited.
 */
#include "support/files_fixture.h"

#include <stdexcept>

#include "core/bytes.h"
#include "core/text.h"
#include "platform/keys.h"

namespace nj93::test {

using namespace block;
using namespace files_screen;

platform::KeyStroke HookedConsole::takeKey() {
  // The count goes up first, so a call in which the base class throws is counted too.
  if (++taken_ == at_ && action_) {
    // The action leaves the member before it runs, so it runs once and may itself call beforeKey()
    // without its new hook being cleared.
    auto action = std::move(action_);
    action_ = nullptr;
    action();
  }
  return ScriptedConsole::takeKey();
}

void HookedConsole::beforeKey(int n, std::function<void()> action) {
  // Counts from the keys already taken: after 3 keys, beforeKey(2) sets 5. A second call replaces
  // an action still waiting.
  at_ = taken_ + n;
  action_ = std::move(action);
}

namespace {

// The screens the directory list, the picker and the file utilities use, laid out as the shipped
// screen file does: the list on screen 8 (path, then 16 rows of mark, name, date, time, display name),
// the several-file panel 22, the mode panels, the change-directory panel 29, the utilities menu 14 and
// the copy screen 15, with the header screen 1 and the confirmation screen 6 around them.
std::vector<forms::BlockItem> screens() {
  std::vector<forms::BlockItem> v = {
      startScreen(1),    text(2, 30, "HEADER"), startScreen(6),
      text(10, 30, "?"), item(12, 35, "Yes"),   item(12, 45, "No"),
      startScreen(8),    text(3, 2, "Path:"),   field(3, 8, 'A', 40, "", 0, true),
  };
  for (int r = 0; r < 16; ++r) {
    // Rows 5 to 20. Screen 8 is the last one started at this point, so the other screens must be
    // added after the loop.
    int row = kListFirstRow + r;
    v.push_back(field(row, kMarkColumn, 'B', 1, "", 0, true));
    v.push_back(field(row, kNameColumn, 'A', 8, "", 0, true));
    v.push_back(field(row, kDateColumn, 'A', 8, "", 0, true));
    v.push_back(field(row, kTimeColumn, 'A', 5, "", 0, true));
    v.push_back(field(row, kDisplayNameColumn, 'A', 25, "", 0, true));
  }
  const std::vector<forms::BlockItem> rest = {
      startScreen(9),
      text(3, 62, "IMPORT FEDERAL"),
      startScreen(14),
      text(4, 30, "FILE UTILITIES", 1),
      item(6, 30, "1 Copy returns"),
      item(7, 30, "2 Delete returns"),
      item(8, 30, "3 Restore from backup"),
      item(9, 30, "4 Move returns"),
      item(10, 30, "Q Quit"),
      startScreen(15),
      text(6, 20, "Copy or move returns"),
      text(8, 10, "From:"),
      field(8, 20, 'A', 25, "DIR"),
      text(10, 10, "To:"),
      field(10, 20, 'A', 25, "TO"),
      startScreen(18),
      text(3, 62, "LOAD RETURN"),
      startScreen(19),
      text(3, 62, "COPY/MOVE"),
      startScreen(20),
      text(3, 62, "DELETE"),
      startScreen(21),
      text(3, 62, "RESTORE"),
      startScreen(22),
      text(21, 40, "Space marks a file"),
      startScreen(23),
      text(3, 62, "PRINT"),
      startScreen(29),
      text(9, 15, "@,09,15,13,65"),
      text(10, 17, "New drive/path:"),
      field(11, 17, 'A', 25, "DIR"),
  };
  v.insert(v.end(), rest.begin(), rest.end());
  return v;
}

}  // namespace

std::string headerRecord(const std::string& taxpayer) {
  std::string h(41, ' ');
  // The length counts its own two bytes: 2 + 1 + 8 + 5 + 25 = 41, low byte first.
  h[0] = 41;
  h[1] = 0;
  h[2] = 'H';
  h.replace(3, 8, "04/10/94");
  h.replace(11, 5, "09:30");
  std::string name = taxpayer;
  // Cut or padded to exactly 25, so that the replacement keeps the record at 41 bytes.
  name.resize(25, ' ');
  h.replace(16, 25, name);
  return h;
}

// The members are built in the order machine, console, pf, because the later ones take parts of
// the earlier; keep that order in the class.
FilesMachine::FilesMachine()
    : console(&machine.clock), pf{console,          machine.dos,      machine.clock,
                                  machine.printers, machine.launcher, machine.memory} {
  // The session is made on pf, so that the program takes its keys from the hooked console.
  machine.session = std::make_unique<Session>(pf);
  Session& ss = s();
  machine.writeProgramFile("NJSCRN1.S93", bytes(screens()));
  machine.drive.makeDirectory("RETURNS");
  machine.drive.makeDirectory("FEDERAL");
  // The screen file is in place and its folder current before slot 0 is loaded below. A
  // constructor has no result to return, so a failed step throws.
  if (!machine.dos.changeDirectory("C:\\DU93")) throw std::runtime_error("no C:\\DU93");
  ss.pf.dos.setCriticalErrorHandler([&ss](uint8_t code) { ss.criticalErrorCode = code & 0x0F; });
  if (!ss.forms.loadForm(0)) throw std::runtime_error("fixture screen file not loaded");
  copyCText(ss.options.dataPath, sizeof ss.options.dataPath, "C:\\RETURNS");
  copyCText(ss.options.federalDataPath, sizeof ss.options.federalDataPath, "C:\\FEDERAL");
  ss.directory.stale = 1;  // as start-up leaves it
}

void FilesMachine::writeReturn(const std::string& file, const std::string& taxpayer, const std::string& extra,
                               const std::string& folder) const {
  writeFile(folder + "/" + file, headerRecord(taxpayer) + extra);
}

void FilesMachine::writeFile(const std::string& relative, const std::string& bytes) const {
  machine.drive.write(relative, bytes);
}

void FilesMachine::setModified(const std::string& relative, int year, int month, int day, int hour,
                               int minute) const {
  std::tm t{};
  t.tm_year = year - 1900;
  // The C library counts months from 0 and years from 1900: March 1994 is month 2 of year 94.
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  // A negative value lets mktime find out whether daylight time applies on that date.
  t.tm_isdst = -1;
  machine.drive.setModified(relative, std::mktime(&t));
}

std::vector<std::string> FilesMachine::shownNames() const {
  std::vector<std::string> names;
  for (int r = 0; r < 16; ++r) {
    std::string name(trimRight(console.text(kListFirstRow + r, kNameColumn, kNameColumn + 7)));
    // The first blank name ends the list, so names shown below a gap are not reported.
    if (name.empty()) break;
    names.push_back(name);
  }
  return names;
}

std::string FilesMachine::messageRow() const {
  return std::string(trimRight(console.row(24)));
}

// Only running out of keys is caught; other exceptions reach the test. On true, f was left in the
// middle of its wait and the rest of it did not run.
bool FilesMachine::runsOutOfKeys(const std::function<void()>& f) {
  try {
    f();
  } catch (const platform::KeysExhausted&) {
    return true;
  }
  return false;
}

}  // namespace nj93::test
