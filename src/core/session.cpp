#include "core/session.h"

namespace nj93 {

Session::Session(platform::Platform& platform)
    : storage::Context(platform),
      video(platform.console, platform.clock, shownTime),
      keys(*this),
      painter(*this),
      messages(*this),
      fieldEditor(*this),
      editor(*this),
      driver(platform.dos, options) {
  report.connect(messages);
}

}  // namespace nj93
