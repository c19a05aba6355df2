/*
 * Builds the print context first, then the editor over the session.
 */
#include "core/session.h"

namespace nj93 {

Session::Session(platform::Platform& platform) : print::Context(platform), editor(*this) {}

}  // namespace nj93
