#include "core/session.h"

namespace nj93 {

Session::Session(platform::Platform& platform) : pf(platform), video(*this) {}

}  // namespace nj93
