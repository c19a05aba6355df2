// The objects of the storage layer, over those of the forms layer: the lasting settings (which name the
// directories of the files), the time the screen's clock last showed (a saved return's header takes it),
// the critical-error code of the last failed disk access, and the temporary storage file.
#pragma once

#include "core/options.h"
#include "core/shown_time.h"
#include "forms/context.h"
#include "storage/temp_store.h"

namespace nj93::storage {

struct Context : forms::Context {
  explicit Context(platform::Platform& platform)
      : forms::Context(platform), temp(platform.dos, forms, ret, options, report) {}

  forms::CopyStore& copyStore() override { return temp; }

  Options options;
  ShownTime shownTime;
  // Low four bits of the critical-error code of the last failed disk access; 0xFF: none.  The program's
  // critical-error handler sets it; callers set it to 0xFF before a disk operation whose failure must be
  // told apart and test it after a failure.
  int criticalErrorCode = 0xFF;
  TempStore temp;
};

}  // namespace nj93::storage
