/*
 * Replaces this process with another program through execv, after checking that the path names an
 * executable regular file.
 */
#include "platform/launcher.h"

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace nj93::platform {

ProgramLauncher::Result HostLauncher::replaceProcess(const std::string& hostPath) {
  struct stat st {};
  if (hostPath.empty() || stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      access(hostPath.c_str(), X_OK) != 0) {
    return Result::NotFound;
  }
  // A successful exec discards unwritten stdio buffers, so they are flushed first.
  std::fflush(nullptr);
  char* argv[] = {const_cast<char*>(hostPath.c_str()), nullptr};
  execv(hostPath.c_str(), argv);
  return errno == ENOMEM || errno == E2BIG ? Result::NotEnoughMemory : Result::NotFound;
}

}  // namespace nj93::platform
