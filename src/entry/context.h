// The objects of the entry layer, over those of the screen layer: the field editor with the screen edit
// loop that every dialog uses, and the lists and holders of the supporting statements and copies.
#pragma once

#include "entry/field_editor.h"
#include "entry/statements.h"
#include "screen/context.h"

namespace nj93::entry {

struct Context : screen::Context {
  explicit Context(platform::Platform& platform) : screen::Context(platform), fieldEditor(*this) {}

  FieldEditor fieldEditor;
  StatementState statements;
};

}  // namespace nj93::entry
