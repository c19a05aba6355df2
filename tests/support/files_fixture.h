// A machine for the tests of the directory list, the return picker and the file utilities: a small menu
// screen file with the screens they use, saved returns in C:\RETURNS, and helpers to make files with
// header records and last-write times.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/scripted_console.h"
#include "support/test_machine.h"

namespace nj93::test {

// The scripted console with a hook that runs when a given keystroke is taken, so that a test can
// change the disk while the program waits for input.
class HookedConsole : public platform::ScriptedConsole {
 public:
  using platform::ScriptedConsole::ScriptedConsole;
  platform::KeyStroke takeKey() override;
  // Runs action once, just before the n-th keystroke (counted from 1) is handed to the program.
  void beforeKey(int n, std::function<void()> action);

 private:
  int taken_ = 0;
  int at_ = 0;
  std::function<void()> action_;
};

// Where the fixture screens put things.
namespace files_screen {
inline constexpr int kListFirstRow = 5;  // list row r of screen 8 is row 5 + r
inline constexpr int kMarkColumn = 3;
inline constexpr int kNameColumn = 6;
inline constexpr int kDateColumn = 16;
inline constexpr int kTimeColumn = 26;
inline constexpr int kDisplayNameColumn = 33;
}  // namespace files_screen

class FilesMachine {
 public:
  FilesMachine();

  Session& s() { return machine.s(); }
  HookedConsole& con() { return console; }
  const HookedConsole& con() const { return console; }

  // Writes C:\RETURNS\<file> (or another folder of drive C:) holding a header record with the
  // taxpayer's name, followed by extra bytes.
  void writeReturn(const std::string& file, const std::string& taxpayer, const std::string& extra = "",
                   const std::string& folder = "RETURNS") const;
  void writeFile(const std::string& relative, const std::string& bytes) const;
  // Sets the last-write time of a file of drive C: (local time).
  void setModified(const std::string& relative, int year, int month, int day, int hour, int minute) const;
  // The names shown on the list rows of the picker, from the first row down to the first empty one.
  std::vector<std::string> shownNames() const;
  // Row 24 as text, without trailing blanks.
  std::string messageRow() const;
  // Runs f, which waits for keys, until the keys typed are used up; false when f returned first.
  bool runsOutOfKeys(const std::function<void()>& f);

  TestMachine machine;
  HookedConsole console;
  platform::Platform pf;
};

// The header record of a return file: its length, 'H', date, time and the taxpayer's name.
std::string headerRecord(const std::string& taxpayer);

}  // namespace nj93::test
