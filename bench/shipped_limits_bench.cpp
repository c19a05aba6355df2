// A return at the limits of the shipped catalogue (every supporting form, both NJ-2450 copies, 50
// statements of 45 lines each) on the shipped data files: loading, recalculating and saving it in
// this process, and --calc of it and of a simple return as processes of the built program.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/batch.h"
#include "app/session.h"
#include "compute/recalculation.h"
#include "core/text.h"
#include "files/save_and_load.h"
#include "forms/instances.h"
#include "startup/program.h"
#include "storage/return_file.h"
#include "support/bench_returns.h"
#include "support/temp_dir.h"
#include "support/test_machine.h"

namespace {

using namespace nj93;

// The shipped data files in C:\DU93, the data path, and the large return in memory, saved there as
// LARGE.NJ3.
struct LargeReturn {
  LargeReturn() {
    m.installData();
    m.startUp();
    saved = bench::buildAndSave(m.s(), bench::largeReturnJson(), "C:\\DU93\\LARGE.NJ3");
    setFixedText(m.s().ret.returnFileName, 8, "LARGE");
  }
  test::TestMachine m;
  bool saved = false;
};

void BM_LoadTheLargeReturn(benchmark::State& state) {
  LargeReturn r;
  Session& s = r.m.s();
  if (!r.saved) return state.SkipWithError("the return was not saved");
  for (auto _ : state) {
    files::prepareTempStore(s, '2');
    forms::clearReturn(s);
    setFixedText(s.ret.returnFileName, 8, "LARGE");
    if (!files::loadReturnFile(s)) return state.SkipWithError("the return did not load");
  }
  if (s.ret.lastInstanceIndex != 60) state.SkipWithError("the return does not hold 61 instances");
}
BENCHMARK(BM_LoadTheLargeReturn)->Unit(benchmark::kMicrosecond);

void BM_RecalculateTheLargeReturn(benchmark::State& state) {
  LargeReturn r;
  if (!r.saved) return state.SkipWithError("the return was not saved");
  for (auto _ : state) compute::recalculateAll(r.m.s());
}
BENCHMARK(BM_RecalculateTheLargeReturn)->Unit(benchmark::kMicrosecond);

// The save the user asks for: the old file kept as the backup, the new one written through .$$$.
void BM_SaveTheLargeReturn(benchmark::State& state) {
  LargeReturn r;
  Session& s = r.m.s();
  if (!r.saved) return state.SkipWithError("the return was not saved");
  for (auto _ : state) {
    r.m.con().type("\"1\"");  // keep the old return as a backup
    if (!files::saveReturn(s)) return state.SkipWithError("the return was not saved");
  }
}
BENCHMARK(BM_SaveTheLargeReturn)->Unit(benchmark::kMicrosecond);

// The JSON of the computed return, as --calc writes it.
void BM_LargeReturnAsJson(benchmark::State& state) {
  LargeReturn r;
  if (!r.saved) return state.SkipWithError("the return was not saved");
  for (auto _ : state) benchmark::DoNotOptimize(app::batch::returnAsJson(r.m.s()));
}
BENCHMARK(BM_LargeReturnAsJson)->Unit(benchmark::kMicrosecond);

// --calc of a saved return as a process of the built program, on a drive of the shipped data files.
void calcAsAProcess(benchmark::State& state, const char* name) {
  test::TempDir root;
  if (!bench::makeBenchDrives(root.path())) return state.SkipWithError("the drives were not made");
  const std::string command = std::string(NJ93_BINARY_DIR) + "/nj93 --drive C=" + root.file("c") +
                              " --calc " + root.file("c/RETURNS/") + name + " >/dev/null";
  if (std::system(command.c_str()) != 0) return state.SkipWithError("the program did not compute the return");
  for (auto _ : state) benchmark::DoNotOptimize(std::system(command.c_str()));
}

void BM_CalcTheSimpleReturnAsAProcess(benchmark::State& state) {
  calcAsAProcess(state, "SIMPLE.NJ3");
}
BENCHMARK(BM_CalcTheSimpleReturnAsAProcess)->Unit(benchmark::kMillisecond);

void BM_CalcTheLargeReturnAsAProcess(benchmark::State& state) {
  calcAsAProcess(state, "LARGE.NJ3");
}
BENCHMARK(BM_CalcTheLargeReturnAsAProcess)->Unit(benchmark::kMillisecond);

}  // namespace
