/*
 * Binds the platform, then hands each listed subsystem a session whose later members are still
 * unconstructed.
 */
#include "core/session.h"

namespace nj93 {

Session::Session(platform::Platform& platform)
    : pf(platform),
      video(*this),
      keys(*this),
      painter(*this),
      messages(*this),
      forms(*this),
      fieldEditor(*this),
      editor(*this),
      driver(*this) {}

}  // namespace nj93
