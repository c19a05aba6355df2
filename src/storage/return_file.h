// The saved return: one .NJ3 file of length-prefixed records (a header, each form instance with the
// values of its fields, the supporting results), written through a .$$$ file with an optional .BNJ
// backup of the previous version, and read back into the return in memory.
#pragma once

#include <string>

namespace nj93 {
class Session;
}

namespace nj93::storage {

// The save dialog on screen 4 of the menu screen file; true when the return was saved.
bool saveReturnDialog(Session& s);
// Writes the return as returnFileName in dataPath with the backup procedure.
bool saveReturn(Session& s);
// Writes every record of the return to path.
bool writeReturnFile(Session& s, const std::string& path);
// Lets the user pick a return of dataPath and loads it: 1 loaded, 27 nothing chosen, 0 a load error.
int loadReturnDialog(Session& s);
// Reads returnFileName from dataPath into the return in memory.
bool loadReturnFile(Session& s);

}  // namespace nj93::storage
