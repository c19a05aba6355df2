// Work spread over the processors of the host: how many the process may run on, and a piece of work
// run on threads of its own.
#pragma once

#include <functional>

namespace nj93::platform {

// The processors this process may run on (at least 1).
int processorCount();

// Runs work(worker) for worker = 0 .. workers - 1, each on a thread of its own, and returns when every
// one has ended.
void runOnThreads(int workers, const std::function<void(int worker)>& work);

}  // namespace nj93::platform
