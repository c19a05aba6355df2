// The objects of the start-up, over those of the print layer (the topmost feature with objects of its
// own): where the program runs from, the form editor that the tax-return menu opens, and how the run
// ended when a signal or the terminal's end ended it.
#pragma once

#include <string>

#include "editor/form_editor.h"
#include "print/context.h"
#include "startup/program_directory.h"

namespace nj93::startup {

struct Context : print::Context {
  explicit Context(platform::Platform& platform) : print::Context(platform), editor(*this) {}

  ProgramDirectory program;
  editor::FormEditor editor;
  // The signal that ended the run (0: it ended by itself), and the rescue file the return in memory
  // was kept in then ("" when there was nothing to keep or nowhere to keep it).
  int endSignal = 0;
  std::string rescueFile;
};

}  // namespace nj93::startup
