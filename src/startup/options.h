// The lasting settings (core/options.h) kept in DU93.OPT in the program directory: read at start-up (or
// set to their defaults), edited on the setup screens, written back at shutdown; and the default
// directories derived from the program's own and from the federal program's installation.
#pragma once

#include "core/options.h"

namespace nj93::startup {

struct Context;

// Reads an open options file and stores its settings (DU93.OPT, and the federal program's file), then
// loads the printer driver of the printer the file names.
void readOptions(Context& s, int handle);
void setDefaultOptions(Context& s);
// The defaults that need no file: every setting as setDefaultOptions gives it when there is no federal
// program, without loading the printer driver.  The settings an options file does not give keep these.
void setBuiltInDefaults(Context& s);
// Writes DU93.OPT in the program directory (nothing when it cannot be created).
void writeOptions(Context& s);

// The default directories, from the federal program's installation when there is one.
void deriveDefaultPaths(Context& s);

}  // namespace nj93::startup
