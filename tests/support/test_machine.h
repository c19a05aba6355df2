// A whole machine for a test: drive C: in a temporary folder, a fixed clock, the scripted console,
// printer ports and a launcher that only records, and a session of the program over them.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/session.h"
#include "forms/block_codec.h"
#include "platform/platform.h"
#include "platform/scripted_console.h"
#include "support/temp_dir.h"

namespace nj93::test {

class TestMachine {
 public:
  TestMachine();
  ~TestMachine();

  Session& s() { return *session; }
  platform::ScriptedConsole& con() { return console; }

  // Writes a file into the program directory C:\DU93.
  void writeProgramFile(const std::string& name, const std::string& bytes) const;
  // Writes the shipped data files into C:\DU93, as the installer does.
  void installData();

  // The start-up sequence up to the main menu (as the program runs from C:\DU93).
  void startUp();
  // The whole program with keys typed; returns the exit status.  Keys running out end the run too
  // (the screen then shows where the program waited).
  int run(const std::string& keys, const std::vector<std::string>& dosArgs = {});
  bool keysRanOut() const { return keysRanOut_; }

  TempDir drive;
  platform::FixedClock clock;
  platform::ScriptedConsole console;
  platform::DosFileSystem dos;
  platform::PrinterPorts printers;
  platform::RecordingLauncher launcher;
  platform::ConventionalMemory memory;
  platform::Platform pf;
  std::unique_ptr<Session> session;

 private:
  bool keysRanOut_ = false;
};

// Builders of block records, for fixtures of screen and form files.
namespace block {
forms::BlockItem startScreen(int number);
forms::BlockItem text(int row, int column, const std::string& text, int style = 0);
forms::BlockItem item(int row, int column, const std::string& text, int style = 2);
// letter: 'A', 'B', 'Y', 'I', 'N', '$', '%', 'Z', '@', 'X'.
forms::BlockItem field(int row, int column, char letter, int width, const std::string& editCode = "",
                       int supportForm = 0, bool displayOnly = false, bool highlight = false);
std::string bytes(const std::vector<forms::BlockItem>& items);
}  // namespace block

}  // namespace nj93::test

namespace nj93 {

// A message as a failed expectation shows it: its number and its text.
void PrintTo(Message m, std::ostream* os);

}  // namespace nj93
