// The built program run as a whole process, as a shell runs it: its exit status, standard output and
// standard error.
#pragma once

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace nj93::test {

struct ProgramRun {
  int status;
  std::string out, err;
};

// build/nj93 with the arguments, no standard input; dir holds the file that catches standard error.
ProgramRun runProgram(const TempDir& dir, const std::vector<std::string>& args);

}  // namespace nj93::test
