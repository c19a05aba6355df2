// Process-wide state of the start-up: where the program runs from and the critical-error code of the
// last failed disk access.
#pragma once

#include <cstdint>
#include <string>

namespace nj93::startup {

struct ProcessState {
  std::string programPath;  // for example C:\DU93; also the working directory after start-up
  int programDrive = 2;     // 0 = A:
  // Low four bits of the critical-error code of the last failed disk access; 0xFF: none.  Callers set it
  // to 0xFF before a disk operation whose failure must be told apart and test it after a failure.
  int criticalErrorCode = 0xFF;
};

}  // namespace nj93::startup
