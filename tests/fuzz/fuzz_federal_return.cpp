// A federal return (.R93) from raw bytes, imported into a new return of the fixture forms, once on each
// main form.  The program's tables define every action, so no input may stop the program.
#include "app/batch.h"
#include "core/text.h"
#include "fuzz/fuzz_machine.h"
#include "import/prime.h"
#include "startup/program.h"
#include "support/tax_fixture.h"

namespace {

nj93::Session& startedSession(int mainForm) {
  using namespace nj93;
  test::TestMachine& m = fuzz::machine();
  static bool files = [&] {
    test::installFixtureFiles(m.drive);
    return true;
  }();
  (void)files;
  Session& s = fuzz::freshSession();
  m.startUp();
  if (!app::batch::startBlankReturn(s, mainForm)) __builtin_trap();
  copyCText(s.options.federalDataPath, sizeof s.options.federalDataPath, "C:\\DU93");
  setFixedText(s.ret.returnFileName, 8, "FUZZ");
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nj93;
  fuzz::writeInput("FUZZ.R93", data, size);
  for (int mainForm : {1, 2}) {
    try {
      import::importReturnFile(startedSession(mainForm));
    } catch (const ProgramExit&) {
      __builtin_trap();  // a stop here is a fault of the tables or of the harness
    }
  }
  return 0;
}
