// Lays out the drives that bench/ratios.sh runs the program on: nj93_bench_drive FOLDER (see
// support/bench_returns.h for what it holds).
#include <cstdio>

#include "support/bench_returns.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: nj93_bench_drive FOLDER\n");
    return 2;
  }
  return nj93::bench::makeBenchDrives(argv[1]) ? 0 : 1;
}
