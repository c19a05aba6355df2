// The program's state for one run: the platform services and every subsystem, each holding a reference
// back to the session.  main makes one; tests make one over a scripted console and a temporary drive.
#pragma once

#include "platform/platform.h"
#include "screen/video.h"

namespace nj93 {

class Session {
 public:
  explicit Session(platform::Platform& platform);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  platform::Platform& pf;
  screen::Video video;
};

}  // namespace nj93
