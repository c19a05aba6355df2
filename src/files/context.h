// The objects of the files layer, over those of the entry layer: the one list of the files of a
// directory that every picker of saved files shares.
#pragma once

#include "entry/context.h"
#include "files/directory_list.h"

namespace nj93::files {

struct Context : entry::Context {
  explicit Context(platform::Platform& platform) : entry::Context(platform) {}

  DirectoryList directory;
};

}  // namespace nj93::files
