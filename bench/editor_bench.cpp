// Data entry: typing into a field end to end, and switching the resident copy of a multi-copy form
// through the temporary storage file.
#include <benchmark/benchmark.h>

#include "files/save_and_load.h"
#include "forms/instances.h"
#include "forms/main_record.h"
#include "startup/program.h"
#include "support/fixture_files.h"
#include "support/test_machine.h"

namespace {

using namespace nj93;

// One character typed into a text field of the NJ-1040: the key taken, the field's cells redrawn.
void BM_TypeOneCharacter(benchmark::State& state) {
  test::TestMachine m;
  m.installData();
  m.startUp();
  Session& s = m.s();
  files::prepareTempStore(s, '1');
  forms::clearReturn(s);
  startup::createNewReturn(s, 1);
  s.forms.loadForm(1);
  s.forms.selectForm(1);
  s.painter.paintScreen(1, 1, true);
  const int street = 16;  // 35 characters: no auto-advance while typing
  constexpr int kKeys = 30;
  for (auto _ : state) {
    for (int k = 0; k < kKeys; ++k) m.con().push(platform::charKey('A'));
    m.con().push(platform::charKey(13));
    benchmark::DoNotOptimize(s.fieldEditor.editField(street));
  }
  state.SetItemsProcessed(state.iterations() * (kKeys + 1));
}
BENCHMARK(BM_TypeOneCharacter);

// makeResident between two copies of a form of several copies, through the temporary storage file.
void BM_SwitchResidentCopy(benchmark::State& state) {
  test::TestMachine m;
  m.writeProgramFile("NJFORMS.S93", test::catalogueText({{12, 5}}));
  m.writeProgramFile("DU93.S93", test::formFileBytes({{1, test::fieldsFromBinder(1, 30)},
                                                      {12, test::packedFields("A70 A70 A70 A70 $ $ $")}}));
  m.writeProgramFile("NJSCRN1.S93", test::block::bytes({test::block::startScreen(1)}));
  m.startUp();
  Session& s = m.s();
  files::prepareTempStore(s, '1');
  forms::clearReturn(s);
  startup::createNewReturn(s, 1);
  int a = forms::addInstance(s, 12);
  int b = forms::addInstance(s, 12);
  for (auto _ : state) {
    forms::makeResident(s, 12, a);
    forms::makeResident(s, 12, b);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_SwitchResidentCopy);

}  // namespace
