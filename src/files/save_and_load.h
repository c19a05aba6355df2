// Saving the return and loading a saved one with the program's dialogs and messages: the save dialog
// (screen 4 of the menu screen file) and the save procedure with its backup question (screen 5), the
// return picker for a load, and the reads and writes of the return file (storage/return_file.h) with
// their messages shown.
#pragma once

#include <string>

namespace nj93::files {

struct Context;

// Starts the temporary storage file for a new return (kind '1') or one about to be loaded ('2'); false,
// with tempDriveNotReady, invalidTempDrive or notEnoughTempSpace shown, when it cannot.
bool prepareTempStore(Context& s, char kind);
// The save dialog; true when the return was saved.  When the run is ended while it is open
// (EndRequest), the data directory and the return's name are put back as they were.
bool saveReturnDialog(Context& s);
// Writes the return as returnFileName in dataPath through a .$$$ file, after asking whether the file
// there becomes the .BNJ backup or is overwritten; true when saved.  A saved return that came from a
// rescue file deletes it.
bool saveReturn(Context& s);
// Lets the user pick a return of dataPath and loads it: 1 loaded, 27 nothing chosen, 0 a load error.
int loadReturnDialog(Context& s);
// Loads returnFileName from dataPath for the user to edit or print, "Loading tax return..." shown
// meanwhile, and computes the return whole; false, with the loader's message shown, when it cannot.
bool loadReturnForUse(Context& s);
// The same from the file path.
bool loadReturnForUse(Context& s, const std::string& path);
// Reads returnFileName from dataPath into the return in memory, and recalculates it when its header asks
// for that (recalculatedOnLoad then tells so); false, with the reader's message shown, when it cannot.
bool loadReturnFile(Context& s);
// The same from the file path.
bool loadReturnFile(Context& s, const std::string& path);

}  // namespace nj93::files
