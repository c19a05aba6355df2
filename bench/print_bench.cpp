// Printing a whole resident return with every supporting form into a print file, in the text and in
// the graphic mode: what the user waits for after choosing the print job.
#include <benchmark/benchmark.h>

#include "print/print_output.h"
#include "print/print_run.h"
#include "print/printer_setup.h"
#include "support/print_machine.h"

namespace nj93 {
namespace {

void BM_PrintWholeReturn(benchmark::State& state) {
  test::PrintMachine pm(1);
  for (int form : {3, 4, 5, 6, 7, 8, 9, 10, 12}) pm.add(form);
  pm.statementOn(0, 44);
  for (int i = 0; i <= pm.s().ret.lastInstanceIndex; ++i) pm.fillEveryField(i);
  const char mode = static_cast<char>('0' + state.range(0));
  pm.printToFile(mode, mode == '4' ? '1' : mode);
  pm.s().options.print.skipBlankPages = 'N';
  print::parseInitString(pm.s());
  size_t bytes = 0;
  for (auto _ : state) {
    if (print::printReturn(pm.s()) == 27) state.SkipWithError("the return was not printed");
    print::closePrintOutput(pm.s());
    bytes = pm.printFile().size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PrintWholeReturn)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nj93
