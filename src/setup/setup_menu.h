// The setup screens: the setup menu (main-menu item 4, Alt-S in the form editor) with its four screens
// for the directories and options, the colours, the paid preparer and the header code; the read-only
// summary of the main form's totals (Alt-T in the form editor); and moving the temporary storage file
// when its directory changes.  They are screens of NJSCRN3.S93; NJSCRN1.S93 is current again afterwards.
#pragma once

namespace nj93::files {
struct Context;
}

namespace nj93::setup {

void setupMenu(files::Context& s);
// Shows the main form's key totals until a key is pressed.  The caller puts back what lay under it.
void summaryScreen(files::Context& s);

// The sub-screens of the setup menu.  What is typed goes straight into the options; Esc and F10 both
// leave with the changes kept.
void pathsAndOptionsScreen(files::Context& s);
void colourScreen(files::Context& s);
void preparerScreen(files::Context& s);
void headerCodeScreen(files::Context& s);

// Moves the temporary storage file to the directory now in tempPath and makes tempStorePath name it.
// False, with tempStorageError and everything as it was, when the file could not be moved.
bool moveTempStore(files::Context& s);

}  // namespace nj93::setup
