// The program's state for one run, assembled from the contexts of the layers: the platform services,
// then the objects of each layer from the forms up to the start-up, each layer's context deriving from
// the one below it (src/README.md).  main makes one; tests make one over a scripted console and a
// temporary drive.
#pragma once

#include "platform/platform.h"
#include "startup/context.h"

namespace nj93 {

class Session final : public startup::Context {
 public:
  explicit Session(platform::Platform& platform) : startup::Context(platform) {}
};

}  // namespace nj93
