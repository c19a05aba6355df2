// Runs a piece of a test in a child process, for code that must not run in the test process itself
// (replacing the process by another program).
#pragma once

#include <functional>

namespace nj93::test {

// Runs body in a forked child that ends with exit status 0 when body returns; gives the child's exit
// status (128 + the signal when a signal ended it).
int runInChild(const std::function<void()>& body);

}  // namespace nj93::test
