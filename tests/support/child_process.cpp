/*
 * Forks, runs the body in the child and turns the status the parent waits for into one int.
 */
#include "support/child_process.h"

#include <cerrno>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

namespace nj93::test {

int runInChild(const std::function<void()>& body) {
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("runInChild: fork failed");
  if (pid == 0) {
    body();
    // Ends the child without running the exit handlers or flushing the stdio buffers it inherited
    // from the test process.
    _exit(0);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("runInChild: waitpid failed");
  }
  // A child ended by signal 9 gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace nj93::test
