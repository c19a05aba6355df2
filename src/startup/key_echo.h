// A test mode of the terminal: shows the key code of every key as the program reads it, so that the
// decoding of a terminal's keys can be checked.  Esc pressed twice in a row ends it.
#pragma once

namespace nj93::startup {

struct Context;

int runKeyEcho(Context& s);

}  // namespace nj93::startup
