// Listing a directory of 500 saved returns: reading and sorting it afresh, reusing a list still valid,
// and the whole listing the user waits for (read, sort, the first page with the taxpayers' names read
// from the files' header records).
#include <benchmark/benchmark.h>

#include <string>

#include "files/return_picker.h"
#include "support/files_fixture.h"

namespace nj93 {
namespace {

struct FiveHundredReturns {
  FiveHundredReturns() {
    for (int i = 0; i < files::kMaxListed; ++i) {
      // Names in no particular order, so that sorting has work to do.
      std::string name = "R";
      name += std::to_string((i * 7919) % 100000);
      m.writeReturn(name + ".NJ3", "TAXPAYER " + std::to_string(i), std::string(2000, 'x'));
    }
  }
  test::FilesMachine m;
  Session& s = m.s();
};

void BM_ReadDirectoryAfresh(benchmark::State& state) {
  FiveHundredReturns f;
  f.s.options.sortOrder = SortOrder('0' + state.range(0));
  for (auto _ : state) {
    f.s.directory.stale = 1;
    benchmark::DoNotOptimize(files::readDirectory(f.s, f.s.options.dataPath, ".NJ3"));
  }
  if (f.s.directory.count != files::kMaxListed) state.SkipWithError("not all files listed");
}
BENCHMARK(BM_ReadDirectoryAfresh)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_ReadDirectoryReused(benchmark::State& state) {
  FiveHundredReturns f;
  f.s.directory.stale = 1;
  files::readDirectory(f.s, f.s.options.dataPath, ".NJ3");
  for (auto _ : state) benchmark::DoNotOptimize(files::readDirectory(f.s, f.s.options.dataPath, ".NJ3"));
}
BENCHMARK(BM_ReadDirectoryReused)->Unit(benchmark::kMicrosecond);

// Read and sort afresh, then the first page of the picker with the names shown; Esc leaves.
void BM_ListingWithNamesShown(benchmark::State& state) {
  FiveHundredReturns f;
  f.s.options.showNames = 'Y';
  for (auto _ : state) {
    f.s.directory.stale = 1;
    f.m.con().type("Esc");
    benchmark::DoNotOptimize(files::chooseReturns(f.s, f.s.options.dataPath, kPathCapacity, ".NJ3", 'P'));
  }
  if (f.m.con().text(5, 33, 40) != "TAXPAYER") state.SkipWithError("names not shown");
}
BENCHMARK(BM_ListingWithNamesShown)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nj93
