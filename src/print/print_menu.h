// Printing saved returns from the main menu: the user marks returns in the return picker, chooses the
// print job, and each marked return is loaded and printed in turn, into a print file of its own when
// printing to files.
#pragma once

#include <string_view>

namespace nj93::print {

struct Context;

// The main menu's print choice: 0 when the data directory holds no return (its message stays on row
// 24), 1 when the picker or a run was shown, 27 when the user left the picker.
int printFromMainMenu(Context& s);

enum class SavedReturnPrint { Printed, NotLoaded, RunEnds };
// Loads the saved return name.NJ3 of the data directory, computes it and prints it as the print setup
// says, closing the print output after it.  NotLoaded: the loader has shown why, and nothing is
// printed; RunEnds: the temporary storage could not be had, or the print gave 27 (cancelled, a layout
// missing, a print file that could not be written), so a run of several returns ends.
SavedReturnPrint printSavedReturn(Context& s, std::string_view name);

}  // namespace nj93::print
