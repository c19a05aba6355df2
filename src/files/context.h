// The objects of the files layer, over those of the entry layer: the one list of the files of a
// directory that every picker of saved files shares, and the rescue file the return in memory was
// loaded from.
#pragma once

#include <string>

#include "entry/context.h"
#include "files/directory_list.h"

namespace nj93::files {

struct Context : entry::Context {
  explicit Context(platform::Platform& platform) : entry::Context(platform) {}

  DirectoryList directory;
  // The rescue file (files/rescue.h) the return in memory came from, deleted once the return is saved;
  // empty for any other return.
  std::string rescuedFrom;
};

}  // namespace nj93::files
