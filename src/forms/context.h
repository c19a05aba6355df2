// The objects of the forms layer: the platform services, the reporter through which the layers below
// the screen tell the user what happens, the definitions of the forms and the return in memory.
//
// Each layer that has objects of its own keeps them in a context derived from the context of the layer
// below it (src/README.md lists them); a function takes the context of the lowest layer whose objects it
// uses, and the session of the program derives from them all, so that code above passes its own.
#pragma once

#include "core/reporter.h"
#include "forms/copy_store.h"
#include "forms/form_store.h"
#include "forms/tax_return.h"
#include "platform/platform.h"

namespace nj93::forms {

struct Context {
  explicit Context(platform::Platform& platform) : pf(platform), forms(platform.dos, report) {}
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // Where the copies that are not resident rest: the storage layer provides it.
  virtual CopyStore& copyStore() = 0;

  platform::Platform& pf;
  Reporter report;
  FormStore forms;
  TaxReturn ret;

 protected:
  ~Context() = default;
};

}  // namespace nj93::forms
