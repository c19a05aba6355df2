// The batch calculation of a return given as JSON, from raw bytes, over a form file with every form;
// whatever computes is written out as JSON and read back.
#include "app/batch.h"
#include "compute/json.h"
#include "fuzz/fuzz_machine.h"
#include "startup/program.h"
#include "support/tax_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nj93;
  test::TestMachine& m = fuzz::machine();
  static bool files = [&] {
    test::installFixtureFiles(m.drive, {{6, 3}});
    return true;
  }();
  (void)files;
  Session& s = fuzz::freshSession();
  try {
    m.startUp();
  } catch (const ProgramExit&) {
    __builtin_trap();  // the fixture always starts; a stop here is a fault of the harness
  }
  app::batch::Outcome o =
      app::batch::calculateJson(s, std::string_view(reinterpret_cast<const char*>(data), size));
  if (o.status == 0) {
    std::string error;
    if (!compute::json::parse(o.output, error)) __builtin_trap();  // the output is always JSON
  } else if (o.error.empty() || o.error.find('\n') != std::string::npos) {
    __builtin_trap();  // a refusal is always one line
  }
  app::batch::finishBatch(s);
  return 0;
}
