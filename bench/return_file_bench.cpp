// Saving and loading a return of 100 instances.
#include <benchmark/benchmark.h>

#include "core/text.h"
#include "files/save_and_load.h"
#include "forms/form_members.h"
#include "forms/instances.h"
#include "startup/program.h"
#include "storage/return_file.h"
#include "support/tax_fixture.h"

namespace {

using namespace nj93;

// The main form, both copies of form 4, a Schedule B and 96 statements on main-form lines.
struct HundredInstances {
  HundredInstances() : t(1, {{11, 96}}) {
    t.add(4);
    t.add(4);
    t.add(6);
    for (int k = 0; k < 96; ++k) {
      // k % 3 spreads the 96 statements over fields 55, 56 and 57 of instance 0, 32 on each. Each
      // statement gets a single amount in a row that wraps at 45: k = 50 gives field 57, row 5 and
      // the amount 5100.
      int n = t.attach(11, 0, 55 + k % 3);
      t.record(n).set(forms::f11::amount[k % 45], 100 * (k + 1));
    }
    setFixedText(t.s().ret.returnFileName, 8, "HUNDRED");
  }
  test::TaxFixture t;
};

void BM_SaveAHundredInstances(benchmark::State& state) {
  HundredInstances r;
  for (auto _ : state) benchmark::DoNotOptimize(storage::writeReturnFile(r.t.s(), "C:\\DU93\\HUNDRED.NJ3"));
}
BENCHMARK(BM_SaveAHundredInstances)->Unit(benchmark::kMicrosecond);

void BM_LoadAHundredInstances(benchmark::State& state) {
  HundredInstances r;
  Session& s = r.t.s();
  // Written once, outside the timed loop, so that only loading is repeated.
  storage::writeReturnFile(s, "C:\\DU93\\HUNDRED.NJ3");
  for (auto _ : state) {
    // These steps are part of the measured time. loadReturnFile takes no path, so the name must be
    // in the session again after clearReturn.
    files::prepareTempStore(s, '2');
    forms::clearReturn(s);
    setFixedText(s.ret.returnFileName, 8, "HUNDRED");
    benchmark::DoNotOptimize(files::loadReturnFile(s));
  }
}
BENCHMARK(BM_LoadAHundredInstances)->Unit(benchmark::kMicrosecond);

}  // namespace
