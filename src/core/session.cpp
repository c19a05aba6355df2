#include "core/session.h"

namespace nj93 {

Session::Session(platform::Platform& platform)
    : pf(platform),
      video(platform.console, platform.clock, shownTime),
      keys(*this),
      painter(*this),
      messages(*this),
      forms(platform.dos, report),
      temp(platform.dos, forms, ret, options, report),
      fieldEditor(*this),
      editor(*this),
      driver(platform.dos, options) {
  report.connect(messages);
}

}  // namespace nj93
