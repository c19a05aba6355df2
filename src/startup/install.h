// Installing the shipped data files into the program directory, as a DOS installer would: on the first
// start (when the directory does not exist yet) and on request, never overwriting a file that is there.
#pragma once

#include <string>
#include <vector>

namespace nj93::platform {
class DosFileSystem;
}

namespace nj93::startup {

struct InstallReport {
  bool ok = true;
  std::vector<std::string> installed;  // the files written
  std::string error;                   // what failed, when not ok
};

// Creates the program directory when it is missing and writes every shipped data file it lacks.
InstallReport installDataFiles(platform::DosFileSystem& dos, const std::string& programDir);

}  // namespace nj93::startup
