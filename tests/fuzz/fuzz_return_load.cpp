// A saved return (.NJ3) from raw bytes loaded into the return of a small form file, where its records
// meet the forms' definitions; whatever loads is saved again.  Each input gets a machine of its own,
// made afresh and thrown away after it, so that nothing of one input reaches the next.
#include "core/text.h"
#include "files/save_and_load.h"
#include "forms/instances.h"
#include "startup/program.h"
#include "storage/return_file.h"
#include "support/fixture_files.h"
#include "support/test_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nj93;
  test::TestMachine m;
  m.writeProgramFile("NJFORMS.S93", test::catalogueText({{12, 60}}));
  m.writeProgramFile("DU93.S93", test::formFileBytes({{1, test::fieldsFromBinder(1, 136)},
                                                      {2, test::fieldsFromBinder(2, 131)},
                                                      {12, test::packedFields("A20 $ $ I B Y N %")}}));
  m.writeProgramFile("NJSCRN1.S93", test::block::bytes({test::block::startScreen(1)}));
  m.writeProgramFile("FUZZ.NJ3", std::string(reinterpret_cast<const char*>(data), size));
  Session& s = m.s();
  try {
    m.dos.changeDirectory("C:\\DU93");
    m.startUp();
  } catch (const ProgramExit&) {
    __builtin_trap();  // the fixture always starts; a stop here is a fault of the harness
  }
  if (!files::prepareTempStore(s, '2')) __builtin_trap();
  forms::clearReturn(s);
  setFixedText(s.ret.returnFileName, 8, "FUZZ");
  if (files::loadReturnFile(s)) storage::writeReturnFile(s, "C:\\DU93\\FUZZOUT.NJ3");
  return 0;
}
