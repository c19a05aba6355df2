// Starting another program in place of this one (DOS exec), used to hand over to the federal program.
#pragma once

#include <functional>
#include <string>

namespace nj93::platform {

class ProgramLauncher {
 public:
  enum class Result { Started, NotFound, NotEnoughMemory };
  virtual ~ProgramLauncher() = default;
  // Replaces the running program by the host executable at hostPath, with its own path as the only
  // argument.  Returns only when that failed.
  virtual Result replaceProcess(const std::string& hostPath) = 0;
};

// exec(2) of the host executable; the caller gives the terminal back first (Console::release).
class HostLauncher : public ProgramLauncher {
 public:
  Result replaceProcess(const std::string& hostPath) override;
};

// For tests: records what would have been started, and runs atLaunch at that moment so that a test
// can look at the machine as the other program would find it.
class RecordingLauncher : public ProgramLauncher {
 public:
  Result replaceProcess(const std::string& hostPath) override {
    lastPath = hostPath;
    ++launches;
    if (atLaunch) atLaunch();
    return result;
  }
  Result result = Result::NotFound;
  std::string lastPath;
  int launches = 0;
  std::function<void()> atLaunch;
};

}  // namespace nj93::platform
