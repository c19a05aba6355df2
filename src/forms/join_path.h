// Building file names: directory + (a backslash when the directory is longer than three characters) +
// name + extension, with every space removed.  "C:\" gives C:\NAME.EXT, "B:" gives B:NAME.EXT,
// "C:\DU93" gives C:\DU93\NAME.EXT.
#pragma once

#include <string>
#include <string_view>

namespace nj93::forms {

std::string joinPath(std::string_view directory, std::string_view name, std::string_view extension);

}  // namespace nj93::forms
