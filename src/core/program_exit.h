// Thrown to end the run at once with an exit status: a fatal start-up error ends with 8, a fault of an
// import table with 3, the start of the federal program in this program's place with 0.
#pragma once

namespace nj93 {

struct ProgramExit {
  int status;
};

}  // namespace nj93
