// Small facts about the host that the entry point needs: where the default drive lives, creating its
// folder, and whether the program runs on a terminal.
#pragma once

#include <string>

namespace nj93::platform {

// $XDG_DATA_HOME/nj93/drive_c, else ~/.local/share/nj93/drive_c.
std::string defaultDriveFolder();
// Creates a host folder and its parents; true when it exists afterwards.
bool ensureHostFolder(const std::string& path);
bool hostFolderExists(const std::string& path);
// True when standard input and output are both terminals.
bool onTerminal();

}  // namespace nj93::platform
