/*
 * Assembles a simulated machine over a temporary folder and drives the program's start-up or a
 * whole run on it, and builds block records for screen and form files. The platform is made from
 * the devices declared before it in the class and the session from the platform, so the order of
 * those members matters: the session is built last and destroyed first.
 */
#include "support/test_machine.h"

#include <stdexcept>

#include "startup/install.h"
#include "startup/program.h"

namespace nj93::test {

TestMachine::TestMachine()
    : clock(platform::DosDateTime{1994, 4, 10, 9, 30, 0, 0}), console(&clock), pf{console,  dos,
                                                                                  clock,    printers,
                                                                                  launcher, memory} {
  // Must come before any program file is written, since TempDir::write makes no folders.
  drive.makeDirectory("DU93");
  dos.mapDrive('C', drive.path());
  session = std::make_unique<Session>(pf);
}

TestMachine::~TestMachine() = default;

void TestMachine::writeProgramFile(const std::string& name, const std::string& bytes) const {
  drive.write("DU93/" + name, bytes);
}

void TestMachine::installData() {
  startup::InstallReport report = startup::installDataFiles(dos, "C:\\DU93");
  if (!report.ok) throw std::runtime_error("installing the data files: " + report.error);
}

void TestMachine::startUp() {
  startup::startUp(*session, "C:\\DU93\\NJ93.EXE");
}

int TestMachine::run(const std::string& keys, const std::vector<std::string>& dosArgs) {
  console.type(keys);
  // Cleared for each run, so keysRanOut() speaks of the latest one and tells its -1 from a status
  // the program returned.
  keysRanOut_ = false;
  try {
    return startup::runProgram(*session, "C:\\DU93\\NJ93.EXE", dosArgs);
  } catch (const platform::KeysExhausted&) {
    // The exception has left runProgram, but the console and session are members and can still be
    // inspected.
    keysRanOut_ = true;
    return -1;
  }
}

namespace block {

using forms::BlockItem;

BlockItem startScreen(int number) {
  BlockItem b;
  b.kind = BlockItem::Kind::Screen;
  b.screen = static_cast<uint8_t>(number);
  return b;
}

BlockItem text(int row, int column, const std::string& t, int style) {
  BlockItem b;
  b.kind = BlockItem::Kind::Text;
  b.row = static_cast<uint8_t>(row);
  b.column = static_cast<uint8_t>(column);
  // The entry kind sits in the low half of the byte and the style in the high half: style 2 adds
  // 0x20.
  b.typeByte = static_cast<uint8_t>(forms::kEntryText | (style << 4));
  b.text = t;
  return b;
}

BlockItem item(int row, int column, const std::string& t, int style) {
  BlockItem b = text(row, column, t, style);
  // Replaces the whole type byte that text() made; the record's kind stays Text, and only the
  // entry kind in the byte makes it a menu item.
  b.typeByte = static_cast<uint8_t>(forms::kEntryMenu | (style << 4));
  return b;
}

BlockItem field(int row, int column, char letter, int width, const std::string& editCode, int supportForm,
                bool displayOnly, bool highlight) {
  BlockItem b;
  b.kind = BlockItem::Kind::Field;
  b.row = static_cast<uint8_t>(row);
  b.column = static_cast<uint8_t>(column);
  b.typeByte = static_cast<uint8_t>(forms::entryKindOf(letter) | (highlight ? 0x10 : 0));
  // The top bit marks display-only, leaving seven for the width: a display-only field of width 12
  // is 0x0C with 0x80, so 0x8C. A width of 128 or more would set the mark by itself.
  b.widthByte = static_cast<uint8_t>(width | (displayOnly ? 0x80 : 0));
  // The edit code and the support form go together: an edit code alone still sets the support
  // byte, with form 0.
  if (!editCode.empty() || supportForm != 0) {
    b.hasSupportByte = true;
    b.supportForm = static_cast<uint8_t>(supportForm);
    b.editCode = editCode;
  }
  return b;
}

std::string bytes(const std::vector<BlockItem>& items) {
  auto v = forms::encodeBlock(items);
  return std::string(v.begin(), v.end());
}

}  // namespace block

}  // namespace nj93::test

namespace nj93 {

// GoogleTest finds PrintTo through the namespace of the argument's type, so this stands in nj93
// and not in nj93::test.
void PrintTo(Message m, std::ostream* os) {
  *os << "message " << messageNumber(m) << " \"" << screen::messageText(m) << '"';
}

}  // namespace nj93
