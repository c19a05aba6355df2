/*
 * Runs the built binary through a shell line with each argument quoted, and collects its exit
 * status, standard output and standard error.
 */
#include "support/program_run.h"

#include <sys/wait.h>

#include "support/poppler.h"

namespace nj93::test {

ProgramRun runProgram(const TempDir& dir, const std::vector<std::string>& args) {
  std::string cmd = shellQuoted(std::string(NJ93_BINARY_DIR) + "/nj93");
  for (const std::string& a : args) cmd += " " + shellQuoted(a);
  cmd += " 2>" + shellQuoted(dir.file("stderr.txt")) + " </dev/null";
  ProgramRun r{-1, "", ""};
  int status = -1;
  r.out = commandOutput(cmd, &status);
  if (status == -1) return r;
  // A wait status that is not a normal exit gives -1 too.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = dir.read("stderr.txt").value_or("");
  return r;
}

}  // namespace nj93::test
