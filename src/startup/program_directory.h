// Where the program runs from, found at start-up: the default directories, the options file and the
// data files are there.
#pragma once

#include <string>

namespace nj93::startup {

struct ProgramDirectory {
  std::string programPath;  // for example C:\DU93; also the working directory after start-up
  int programDrive = 2;     // the drive of programPath, 0 = A:
};

}  // namespace nj93::startup
