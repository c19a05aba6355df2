// The terminal console's updates: a full repaint of the 80 x 25 screen and a one-cell change (the
// clock's minute turning while the cursor waits in a field), drawn for xterm-256color into a memory
// stream that counts the bytes.  Targets: a full repaint under 100 microseconds, a one-cell change of at
// most 16 bytes.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>

#include "platform/terminal_console.h"

namespace {

using nj93::platform::Cell;
using nj93::platform::kScreenCols;
using nj93::platform::kScreenRows;
using nj93::platform::TerminalConsole;

// A stream that keeps nothing and counts what is written to it.
struct CountingStream {
  size_t bytes = 0;
  std::FILE* file = nullptr;
  CountingStream() {
    cookie_io_functions_t io{};
    io.write = [](void* cookie, const char*, size_t n) -> ssize_t {
      static_cast<CountingStream*>(cookie)->bytes += n;
      return static_cast<ssize_t>(n);
    };
    file = fopencookie(this, "w", io);
  }
  ~CountingStream() { std::fclose(file); }
};

// One of two screens that differ in every cell: a form in the program's colours with a frame, text,
// the clock and the function-key bar.
std::array<Cell, nj93::platform::kScreenCells> makeScreen(int variant) {
  std::array<Cell, nj93::platform::kScreenCells> cells;
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenCols; ++c) {
      uint8_t ch = static_cast<uint8_t>('A' + (r * 7 + c + variant) % 26);
      uint8_t attr = variant ? 0x17 : 0x30;
      if (r == 0) attr = variant ? 0x1F : 0x3F;
      if (r == 24) attr = c % 8 < 2 ? (variant ? 0x1B : 0x70) : (variant ? 0x71 : 0x07);
      if (r >= 5 && r <= 15 && (c == 10 || c == 60)) ch = variant ? 0xBA : 0xB3;
      if (r == 5 && c > 10 && c < 60) ch = variant ? 0xCD : 0xC4;
      cells[static_cast<size_t>(r * kScreenCols + c)] = Cell{ch, attr};
    }
  }
  return cells;
}

void BM_FullRepaint(benchmark::State& state) {
  CountingStream out;
  TerminalConsole con(out.file, -1, "xterm-256color", kScreenRows, kScreenCols);
  con.cursorRow = 11;
  con.cursorCol = 20;
  const std::array<std::array<Cell, nj93::platform::kScreenCells>, 2> screens = {makeScreen(0),
                                                                                 makeScreen(1)};
  con.cells() = makeScreen(1);
  con.present();
  size_t start = out.bytes;
  int variant = 0;
  for (auto _ : state) {
    con.cells() = screens[static_cast<size_t>(variant)];
    con.present();
    variant ^= 1;
  }
  state.counters["bytes_per_update"] =
      benchmark::Counter(static_cast<double>(out.bytes - start), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FullRepaint);

void BM_OneCellChange(benchmark::State& state) {
  CountingStream out;
  TerminalConsole con(out.file, -1, "xterm-256color", kScreenRows, kScreenCols);
  con.cells() = makeScreen(1);
  const char* clock = "01/15/94 10:42";
  for (int c = 0; clock[c]; ++c) con.at(0, 65 + c) = Cell{static_cast<uint8_t>(clock[c]), 0x1F};
  con.cursorRow = 11;  // the cursor waits in a field while the clock turns
  con.cursorCol = 20;
  con.present();
  con.at(0, 78).ch = '3';
  con.present();  // the first change sets the clock's colours
  size_t start = out.bytes;
  uint8_t digit = '4';
  for (auto _ : state) {
    con.at(0, 78).ch = digit;
    con.present();
    digit = digit == '9' ? '0' : static_cast<uint8_t>(digit + 1);
  }
  state.counters["bytes_per_update"] =
      benchmark::Counter(static_cast<double>(out.bytes - start), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OneCellChange);

}  // namespace
