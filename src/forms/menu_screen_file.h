// Switching the menu screen file of form slot 0: the dialogs of the setup, the federal program menu
// and the summary come from NJSCRN3.S93, the menus and the editor's dialogs from NJSCRN1.S93; and the
// screens of those files that more than one subsystem shows.
#pragma once

namespace nj93::forms {

struct Context;

// The header under every menu and dialog, screen 1 of each menu screen file.
inline constexpr int kHeaderScreen = 1;
// Of NJSCRN1.S93: the pick list of a form's copies and the list of the forms of the return.
inline constexpr int kCopyListScreen = 12;
inline constexpr int kFormsListScreen = 17;

// Makes name the menu screen file and reads it into slot 0 again, also when it is the one there (the
// program changes the texts of some screens while it shows them).  Form 0 is current afterwards.
// False when the file cannot be read.
bool useMenuScreenFile(Context& s, const char* name);

}  // namespace nj93::forms
