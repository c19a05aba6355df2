#include "core/session.h"

namespace nj93 {

Session::Session(platform::Platform& platform)
    : screen::Context(platform), fieldEditor(*this), editor(*this), driver(platform.dos, options) {}

}  // namespace nj93
