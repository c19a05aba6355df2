// The screens of the menu screen files that more than one subsystem shows.  The dialogs of the setup,
// the federal program menu and the summary come from NJSCRN3.S93, the menus and the editor's dialogs
// from NJSCRN1.S93 (FormStore::useScreenFile switches between them).
#pragma once

namespace nj93::forms {

// The header under every menu and dialog, screen 1 of each menu screen file.
inline constexpr int kHeaderScreen = 1;
// Of NJSCRN1.S93: the pick list of a form's copies and the list of the forms of the return.
inline constexpr int kCopyListScreen = 12;
inline constexpr int kFormsListScreen = 17;

}  // namespace nj93::forms
