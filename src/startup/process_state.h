// Process-wide state of the start-up: where the program runs from, the critical-error code of the last
// failed disk access, and the temporary storage file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nj93::startup {

struct ProcessState {
  std::string programPath;  // for example C:\DU93; also the working directory after start-up
  int programDrive = 2;     // 0 = A:
  // Low four bits of the critical-error code of the last failed disk access; 0xFF: none.  Callers set it
  // to 0xFF before a disk operation whose failure must be told apart and test it after a failure.
  int criticalErrorCode = 0xFF;
  uint8_t tempStoreMode =
      2;  // 1: opened and closed around each use; 2: kept open while a return is worked on
  std::string tempStorePath;
  int tempStoreFile = -1;      // the open temporary storage file, or -1
  bool tempStoreUsed = false;  // the file has been opened since the return was started or loaded
  // What this run has written into the temporary storage file, byte for byte: copies are brought back
  // from it, and a copy whose values have not changed since it was put away is not written again.
  std::vector<uint8_t> tempStoreImage;
};

}  // namespace nj93::startup
