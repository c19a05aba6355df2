// Printing a whole resident return with every supporting form into a print file, in the text and in
// the graphic mode: what the user waits for after choosing the print job; and printing to the virtual
// printer's PDF, a return at the shipped limits and a simple one.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/printer.h"
#include "print/print_output.h"
#include "print/print_run.h"
#include "print/printer_driver.h"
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

// The whole return at the shipped limits printed to the virtual printer's PDF: every form (both
// copies of the NJ-2450) and 50 statements of 45 lines each, behind main-form lines and lines of other
// statements, every field filled.  From the print run's first byte to the PDF in its folder.
void BM_PrintReturnAtTheLimitsToPdf(benchmark::State& state) {
  test::PrintMachine pm(1);
  for (int form : {3, 4, 4, 5, 6, 7, 8, 9, 10, 12}) pm.add(form);
  const int mainLines[25] = {44, 45, 46, 47, 48, 50, 53, 55, 56, 57, 67, 70, 76,
                             79, 80, 81, 82, 83, 84, 92, 93, 94, 95, 96, 97};
  int statements[50];
  for (int k = 0; k < 50; ++k)
    statements[k] = k < 25 ? pm.statementOn(0, mainLines[k]) : pm.statementOn(statements[k - 25], 4);
  for (int i = 0; i <= pm.s().ret.lastInstanceIndex; ++i) pm.fillEveryField(i);
  const PrintMode mode = PrintMode('0' + state.range(0));
  pm.s().options.print.mainFormMode = mode;
  pm.s().options.print.otherFormsMode = mode == PrintMode::graphic ? PrintMode::draft : mode;
  pm.s().options.print.printToFile = 'N';
  pm.s().options.print.skipBlankPages = 'N';
  pm.s().options.printerType = state.range(1) == 0 ? PrinterType::epson9 : PrinterType::laserJet;
  print::loadPrinterDriver(pm.s());
  pm.m.printers.configure(0, platform::PrinterPorts::parseSink("pdf:" + pm.m.drive.file("OUT") + "/"));
  pm.m.drive.makeDirectory("OUT");
  print::parseInitString(pm.s());
  size_t bytes = 0;
  int pages = 0;
  for (auto _ : state) {
    if (print::printReturn(pm.s()) == 27) state.SkipWithError("the return was not printed");
    print::closePrintOutput(pm.s());
    const platform::WrittenDocument* d = pm.m.printers.lastDocument(0);
    if (d == nullptr) {
      state.SkipWithError("no document was written");
      break;
    }
    state.PauseTiming();
    bytes = pm.m.drive.read(d->path.substr(pm.m.drive.path().size() + 1)).value_or("").size();
    pages = d->pages;
    std::remove(d->path.c_str());
    state.ResumeTiming();
  }
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
  state.counters["pages"] = pages;
  if (pm.s().ret.lastInstanceIndex < 60) state.SkipWithError("the return does not hold its statements");
}
BENCHMARK(BM_PrintReturnAtTheLimitsToPdf)
    ->ArgsProduct({{1, 2, 3, 4}, {0, 1}})
    ->ArgNames({"mode", "hp"})
    ->Unit(benchmark::kMillisecond);

// A simple return: the NJ-1040 with a name and a few amounts, in Draft mode on the Epson.
void BM_PrintSimpleReturnToPdf(benchmark::State& state) {
  test::PrintMachine pm(1);
  pm.setText(0, 0, "JOHN");
  pm.setText(0, 1, "SMITH");
  pm.printToFile('1', '1');
  pm.s().options.print.printToFile = 'N';
  pm.m.drive.makeDirectory("OUT");
  pm.m.printers.configure(0, platform::PrinterPorts::parseSink("pdf:" + pm.m.drive.file("OUT/TAX.pdf")));
  print::parseInitString(pm.s());
  for (auto _ : state) {
    if (print::printReturn(pm.s()) == 27) state.SkipWithError("the return was not printed");
    print::closePrintOutput(pm.s());
  }
  state.counters["pdf_bytes"] = static_cast<double>(pm.m.drive.read("OUT/TAX.pdf").value_or("").size());
}
BENCHMARK(BM_PrintSimpleReturnToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nj93
