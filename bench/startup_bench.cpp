// Start-up to the painted main menu and shutdown, and loading a form from disk against the cache.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "support/fixture_files.h"
#include "support/test_machine.h"

namespace {

using namespace nj93;

// The whole program in one process: start-up, the main menu painted, Esc, shutdown.
void BM_StartUpToMainMenuAndShutdown(benchmark::State& state) {
  test::TestMachine m;
  m.installData();
  for (auto _ : state) {
    m.session = std::make_unique<Session>(m.pf);
    m.memory.release();
    benchmark::DoNotOptimize(m.run("Esc"));
  }
}
BENCHMARK(BM_StartUpToMainMenuAndShutdown)->Unit(benchmark::kMillisecond);

// The same as a separate process of the built program, typing Esc on a scripted console.
void BM_StartUpAsAProcess(benchmark::State& state) {
  test::TempDir drive;
  std::string command =
      std::string(NJ93_BINARY_DIR) + "/nj93 --drive C=" + drive.path() + " --keys Esc >/dev/null";
  if (std::system(command.c_str()) != 0) {  // the first run installs the data files
    state.SkipWithError("the program did not run");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(std::system(command.c_str()));
}
BENCHMARK(BM_StartUpAsAProcess)->Unit(benchmark::kMillisecond);

// Form 12's 36 lines of 70 characters fill its record exactly.
std::string freeFormSpec() {
  std::string spec;
  for (int line = 0; line < 36; ++line) spec += "A70 ";
  return spec;
}

// Loading a form whose definition must be read from the form file, and one that comes from the cache.
class FormLoading {
 public:
  FormLoading() {
    m.writeProgramFile("NJFORMS.S93", test::catalogueText());
    m.writeProgramFile("DU93.S93", test::formFileBytes({{1, test::fieldsFromBinder(1, 136)},
                                                        {12, test::packedFields(freeFormSpec())}}));
    m.dos.changeDirectory("C:\\DU93");
    m.s().forms.loadCatalogue();
  }
  test::TestMachine m;
};

void BM_LoadFormFromDisk(benchmark::State& state) {
  FormLoading f;
  uint8_t* block = f.m.memory.allocate(forms::FormStore::formDataTotal() / 16 + 1);  // no room for a cache
  f.m.s().forms.assignDataAreas(block, forms::FormStore::formDataTotal() / 16 + 1);
  for (auto _ : state) {
    f.m.s().forms.loadForm(1);
    f.m.s().forms.loadForm(12);
  }
}
BENCHMARK(BM_LoadFormFromDisk);

void BM_LoadFormFromCache(benchmark::State& state) {
  FormLoading f;
  uint32_t paragraphs = forms::FormStore::formDataTotal() / 16 + 1 + forms::kCacheParagraphs;
  f.m.s().forms.assignDataAreas(f.m.memory.allocate(paragraphs), paragraphs);
  f.m.s().forms.loadForm(1);
  f.m.s().forms.loadForm(12);
  for (auto _ : state) {
    f.m.s().forms.loadForm(1);
    f.m.s().forms.loadForm(12);
  }
}
BENCHMARK(BM_LoadFormFromCache);

}  // namespace
