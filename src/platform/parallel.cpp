/*
 * Counts the processors open to this process and runs one function on several threads, waiting for
 * them all.
 */
#include "platform/parallel.h"

#include <sched.h>

#include <thread>
#include <vector>

namespace nj93::platform {

int processorCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return n;
  }
  // Fallback when the affinity mask gives no count; hardware_concurrency may itself return 0 for
  // unknown.
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

void runOnThreads(int workers, const std::function<void(int worker)>& work) {
  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(workers));
  for (int w = 0; w < workers; ++w) threads.emplace_back(work, w);
  for (std::thread& t : threads) t.join();
}

}  // namespace nj93::platform
