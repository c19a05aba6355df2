// The objects of the start-up, over those of the print layer (the topmost feature with objects of its
// own): where the program runs from, and the form editor that the tax-return menu opens.
#pragma once

#include "editor/form_editor.h"
#include "print/context.h"
#include "startup/program_directory.h"

namespace nj93::startup {

struct Context : print::Context {
  explicit Context(platform::Platform& platform) : print::Context(platform), editor(*this) {}

  ProgramDirectory program;
  editor::FormEditor editor;
};

}  // namespace nj93::startup
