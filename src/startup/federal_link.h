// The link to the companion federal program: the main menu's federal program item, where the user can
// correct the program's directory, and handing control over to that program.
#pragma once

namespace nj93::startup {

struct Context;

// Main-menu item 6: screen 7 of NJSCRN3.S93 until Esc or F10; Enter starts the federal program.
void federalProgramMenu(Context& s);

// Protects the user's data as the shutdown does, then replaces this program by TAX93.EXE of
// federalProgramPath.  Returns only when that could not be started (federalProgramNotFound or
// notEnoughMemory); ends the run when the federal program was started in its place.
void launchFederalProgram(Context& s);

}  // namespace nj93::startup
