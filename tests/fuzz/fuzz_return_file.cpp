// A saved return (.NJ3) from raw bytes, loaded into a return of a small form file; whatever loads is
// saved again.
#include "core/text.h"
#include "files/save_and_load.h"
#include "forms/instances.h"
#include "fuzz/fuzz_machine.h"
#include "startup/program.h"
#include "storage/return_file.h"
#include "support/fixture_files.h"

namespace {

nj93::Session& startedSession() {
  using namespace nj93;
  test::TestMachine& m = fuzz::machine();
  static bool files = [&] {
    m.writeProgramFile("NJFORMS.S93", test::catalogueText({{12, 60}}));
    m.writeProgramFile("DU93.S93", test::formFileBytes({{1, test::fieldsFromBinder(1, 136)},
                                                        {2, test::fieldsFromBinder(2, 131)},
                                                        {12, test::packedFields("A20 $ $ I B Y N %")}}));
    m.writeProgramFile("NJSCRN1.S93", test::block::bytes({test::block::startScreen(1)}));
    return true;
  }();
  (void)files;
  Session& s = fuzz::freshSession();
  m.startUp();
  files::prepareTempStore(s, '2');
  forms::clearReturn(s);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nj93;
  fuzz::writeInput("FUZZ.NJ3", data, size);
  Session* started = nullptr;
  try {
    started = &startedSession();
  } catch (const ProgramExit&) {
    __builtin_trap();  // the fixture always starts; a stop here is a fault of the harness or the loader
  }
  Session& s = *started;
  setFixedText(s.ret.returnFileName, 8, "FUZZ");
  if (files::loadReturnFile(s)) storage::writeReturnFile(s, "C:\\DU93\\FUZZOUT.NJ3");
  return 0;
}
