// --calc over several saved returns, or folders of them: every return computed by a session of its
// own (its own machine over a file system of its thread's), on as many threads as the host gives the
// process, and written in the order given as JSON Lines: one object a line with "file" first, or
// {"file": ..., "error": ...} for a return that cannot be computed.
#pragma once

#include <string>
#include <vector>

namespace nj93::platform {
class DosFileSystem;
}

namespace nj93::app {

// True when the --calc arguments ask for JSON Lines: more than one, or a folder.
bool calculatesSeveralReturns(const std::vector<std::string>& files);

// Computes the saved returns (host paths of NAME.NJ3 files, or folders whose NAME.NJ3 files are taken
// in the order of their names) with the drives of dos and the program directory of programFile, and
// writes one line for each (with the members' "lines" and "labels" when labels is set).  The exit status: 0
// when every one was computed, 1 when one could not be, the status of a fatal start-up error when one stopped
// a session.
int calculateSavedReturns(const std::vector<std::string>& files, platform::DosFileSystem& dos,
                          const std::string& programFile, bool labels = false);

}  // namespace nj93::app
