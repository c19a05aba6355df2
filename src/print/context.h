// The objects of the print layer, over those of the files layer: the printer driver of the chosen
// printer and the state of printing that lasts across the forms of a print run.  It is the context of
// the topmost feature with objects of its own, which the form editor and the start-up build on.
#pragma once

#include "files/context.h"
#include "print/print_state.h"
#include "print/printer_driver.h"

namespace nj93::print {

struct Context : files::Context {
  explicit Context(platform::Platform& platform) : files::Context(platform), driver(platform.dos, options) {}

  PrinterDriver driver;
  PrintState printing;
};

}  // namespace nj93::print
