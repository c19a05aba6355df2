// Printing saved returns from the main menu: the user marks returns in the return picker, chooses the
// print job, and each marked return is loaded and printed in turn, into a print file of its own when
// printing to files.
#pragma once

namespace nj93 {
class Session;
}

namespace nj93::print {

// The main menu's print choice: 0 when the data directory holds no return (its message stays on row
// 24), 1 when the picker or a run was shown, 27 when the user left the picker.
int printFromMainMenu(Session& s);

}  // namespace nj93::print
