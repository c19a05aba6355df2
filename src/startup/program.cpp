/*
 * Sets up the video and turns the outcome into an exit status.
 */
#include "startup/program.h"

#include "core/session.h"

namespace nj93::startup {

int runProgram(Session& s, const std::vector<std::string>& /*dosArgs*/) {
  try {
    s.video.setUp();
    return 0;
  } catch (const ProgramExit& e) {
    // Exceptions of other types pass through to the caller.
    return e.status;
  }
}

}  // namespace nj93::startup
