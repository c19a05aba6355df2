// The program's state for one run: the platform services and every subsystem, each holding a reference
// back to the session.  main makes one; tests make one over a scripted console and a temporary drive.
#pragma once

#include "editor/form_editor.h"
#include "entry/field_editor.h"
#include "entry/statements.h"
#include "files/directory_list.h"
#include "platform/platform.h"
#include "print/print_state.h"
#include "print/printer_driver.h"
#include "screen/context.h"
#include "startup/options.h"
#include "startup/program_directory.h"

namespace nj93 {

class Session final : public screen::Context {
 public:
  explicit Session(platform::Platform& platform);

  startup::ProgramDirectory program;
  files::DirectoryList directory;
  entry::FieldEditor fieldEditor;
  editor::FormEditor editor;
  entry::StatementState statements;
  print::PrinterDriver driver;
  print::PrintState printing;
};

}  // namespace nj93
