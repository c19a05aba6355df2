// The program's state for one run: the platform services and every subsystem, each holding a reference
// back to the session.  main makes one; tests make one over a scripted console and a temporary drive.
#pragma once

#include "editor/form_editor.h"
#include "platform/platform.h"
#include "print/context.h"
#include "startup/options.h"
#include "startup/program_directory.h"

namespace nj93 {

class Session final : public print::Context {
 public:
  explicit Session(platform::Platform& platform);

  startup::ProgramDirectory program;
  editor::FormEditor editor;
};

}  // namespace nj93
