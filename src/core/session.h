// The program's state for one run: the platform services and every subsystem, each holding a reference
// back to the session.  main makes one; tests make one over a scripted console and a temporary drive.
#pragma once

#include "core/reporter.h"
#include "entry/field_editor.h"
#include "editor/form_editor.h"
#include "entry/statements.h"
#include "files/directory_list.h"
#include "forms/form_store.h"
#include "forms/tax_return.h"
#include "platform/platform.h"
#include "print/print_state.h"
#include "print/printer_driver.h"
#include "screen/dictionary.h"
#include "screen/keyboard.h"
#include "screen/messages.h"
#include "screen/painter.h"
#include "screen/video.h"
#include "startup/options.h"
#include "startup/program_directory.h"
#include "storage/temp_store.h"

namespace nj93 {

class Session {
 public:
  explicit Session(platform::Platform& platform);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  platform::Platform& pf;
  startup::ProgramDirectory program;
  Reporter report;
  ShownTime shownTime;
  Options options;
  screen::Video video;
  screen::Keyboard keys;
  screen::Painter painter;
  screen::Messages messages;
  screen::Dictionary dictionary;
  forms::FormStore forms;
  forms::TaxReturn ret;
  // Low four bits of the critical-error code of the last failed disk access; 0xFF: none.  The program's
  // critical-error handler sets it; callers set it to 0xFF before a disk operation whose failure must be
  // told apart and test it after a failure.
  int criticalErrorCode = 0xFF;
  storage::TempStore temp;
  files::DirectoryList directory;
  entry::FieldEditor fieldEditor;
  editor::FormEditor editor;
  entry::StatementState statements;
  print::PrinterDriver driver;
  print::PrintState printing;
};

}  // namespace nj93
