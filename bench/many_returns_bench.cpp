// The return picker and the start-up of the program with 10, 100, 1,000 and 2,000 saved returns in the
// data folder (the program directory C:\DU93, as the options have it by default), on the shipped
// data files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/session.h"
#include "files/return_picker.h"
#include "startup/options.h"
#include "support/bench_returns.h"
#include "support/temp_dir.h"
#include "support/test_machine.h"

namespace {

using namespace nj93;

// The shipped data files and count saved returns in C:\DU93; the start-up done.
struct ManyReturns {
  explicit ManyReturns(int count) {
    m.installData();
    m.startUp();
    ok = bench::buildAndSave(m.s(), bench::simpleReturnJson(), "C:\\DU93\\SIMPLE.NJ3");
    auto bytes = m.drive.read("DU93/SIMPLE.NJ3");
    ok = ok && bytes && bench::writeReturnCopies(m.drive.file("DU93"), *bytes, count - 1);
  }
  test::TestMachine m;
  bool ok = false;
};

// The picker of "Load a saved return" as the user first sees it: the folder read and sorted afresh,
// the first page shown with the taxpayers' names read from the files; Esc leaves.
void BM_ReturnPicker(benchmark::State& state) {
  ManyReturns f(int(state.range(0)));
  Session& s = f.m.s();
  if (!f.ok) return state.SkipWithError("the returns were not written");
  for (auto _ : state) {
    s.directory.stale = 1;
    f.m.con().type("Esc");
    benchmark::DoNotOptimize(files::chooseReturns(s, s.options.dataPath, kPathCapacity, ".NJ3", 'C'));
  }
}
BENCHMARK(BM_ReturnPicker)->Arg(10)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The picker shown again on a list still valid.
void BM_ReturnPickerReused(benchmark::State& state) {
  ManyReturns f(int(state.range(0)));
  Session& s = f.m.s();
  if (!f.ok) return state.SkipWithError("the returns were not written");
  s.directory.stale = 1;
  for (auto _ : state) {
    f.m.con().type("Esc");
    benchmark::DoNotOptimize(files::chooseReturns(s, s.options.dataPath, kPathCapacity, ".NJ3", 'C'));
  }
}
BENCHMARK(BM_ReturnPickerReused)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The program as a process: start-up to the main menu, then Esc (the start-up alone), or 1 2 to the
// picker of the tax-return menu, Esc, Q and Esc (the start-up and the picker).
void asAProcess(benchmark::State& state, const char* keys) {
  test::TempDir root;
  if (!bench::makeBenchDrives(root.path())) return state.SkipWithError("the drives were not made");
  std::string drive = "n";
  drive += std::to_string(state.range(0));
  const std::string command = std::string(NJ93_BINARY_DIR) + "/nj93 --drive C=" + root.file(drive) +
                              " --keys '" + keys + "' >/dev/null";
  if (std::system(command.c_str()) != 0) return state.SkipWithError("the program did not run");
  for (auto _ : state) benchmark::DoNotOptimize(std::system(command.c_str()));
}

void BM_StartUpWithReturnsAsAProcess(benchmark::State& state) {
  asAProcess(state, "Esc");
}
BENCHMARK(BM_StartUpWithReturnsAsAProcess)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);

void BM_PickerWithReturnsAsAProcess(benchmark::State& state) {
  asAProcess(state, "\"1\" \"2\" Esc \"Q\" Esc");
}
BENCHMARK(BM_PickerWithReturnsAsAProcess)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
