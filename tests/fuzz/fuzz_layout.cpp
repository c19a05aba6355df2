// A print layout (.P93) from raw bytes, printed for the main form, for a copy of a supporting form and
// as a blank form, into a print file.  The first byte chooses the print mode, the printer model and
// the adjustments, so that every section and every rule of the interpreter is reached.
#include "core/text.h"
#include "files/save_and_load.h"
#include "forms/instances.h"
#include "fuzz/fuzz_machine.h"
#include "print/layout_interpreter.h"
#include "print/print_output.h"
#include "startup/program.h"

namespace {

nj93::Session& startedSession() {
  using namespace nj93;
  test::TestMachine& m = fuzz::machine();
  static bool installed = [&] {
    m.installData();
    return true;
  }();
  (void)installed;
  Session& s = fuzz::freshSession();
  m.startUp();
  files::prepareTempStore(s, '1');
  forms::clearReturn(s);
  startup::createNewReturn(s, 1);
  setFixedText(s.ret.returnFileName, 8, "FUZZ");
  Options& o = s.options;
  o.print.printToFile = 'Y';
  o.print.pauseEachPage = 'N';  // a pause would wait for a key that never comes
  copyCText(o.printFilePath, sizeof o.printFilePath, "C:\\DU93");
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nj93;
  if (size == 0) return 0;
  Session* started = nullptr;
  try {
    started = &startedSession();
  } catch (const ProgramExit&) {
    __builtin_trap();  // the shipped data always start
  }
  Session& s = *started;
  const uint8_t choice = data[0];
  Options& o = s.options;
  o.print.mainFormMode = PrintMode('1' + (choice & 3));
  o.print.otherFormsMode = PrintMode('1' + (choice >> 2 & 3) % 3);
  o.printerType = PrinterType('1' + (choice >> 4 & 7) % 6);
  o.print.underlineLines = choice & 0x40 ? 'Y' : 'N';
  o.print.skipBlankPages = choice & 0x80 ? 'Y' : 'N';
  o.lineAdjust = (choice & 0x0F) - 8;
  o.columnAdjust = (choice >> 4) - 8;
  const std::string layout(reinterpret_cast<const char*>(data + 1), size - 1);
  for (const char* name : {"NJ1040.P93", "NJA.P93"}) fuzz::machine().writeProgramFile(name, layout);
  fuzz::machine().writeProgramFile("PAGE.HP", "overlay");
  const int schedule = forms::addInstance(s, 6);
  print::openPrintOutput(s);
  print::printFormInstance(s, 0);
  if (schedule > 0) print::printFormInstance(s, schedule);
  o.print.printJob = PrintJob::blankForms;
  print::printFormInstance(s, 1);
  o.print.printJob = PrintJob::wholeReturn;
  print::closePrintOutput(s);
  return 0;
}
