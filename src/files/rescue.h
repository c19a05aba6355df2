// The rescue of the return in memory when the run is ended from outside (a signal, the terminal gone)
// while it has unsaved changes: the return is written with the record writer of saving to NAME.RSQ
// (RESCUE.RSQ for a return without a name) in the data directory, or in the program directory when the
// data directory cannot take it, under a work name renamed into place once complete.  The tax-return
// menu offers it at the next start; the file list shows no .RSQ file as a return.
#pragma once

#include <string>

namespace nj93::files {

struct Context;

inline constexpr const char* kRescueExtension = ".RSQ";

// Writes the return in memory to its rescue file when it has unsaved changes: in the data directory,
// else in programDirectory, else nowhere.  The rescue file's path, or "" when none was written.
std::string rescueReturn(Context& s, const std::string& programDirectory);
// The rescue file to offer: the newest one of the data directory, else of programDirectory; "" when
// there is none.
std::string findRescuedReturn(Context& s, const std::string& programDirectory);
// Loads a rescue file as the return in memory, named after it (RESCUE.RSQ without a name) and unsaved,
// and remembers it, so that saving the return deletes it.  False, with the loader's message shown, when
// it cannot be loaded (the file is kept, and no return is left in memory) or the temporary storage
// cannot be started (the return in memory stays).
bool loadRescuedReturn(Context& s, const std::string& path);

}  // namespace nj93::files
