/*
 * Builds the default drive path from the environment without creating it; the folder checks turn
 * file-system errors into false, not exceptions.
 */
#include "platform/host.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace nj93::platform {

std::string defaultDriveFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base;
  // An empty value counts as unset; otherwise the result would be "/nj93/drive_c".
  if (xdg && *xdg) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : ".") + "/.local/share";
  }
  return base + "/nj93/drive_c";
}

bool ensureHostFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // Checked separately because create_directories returns false for a folder that already exists.
  return std::filesystem::is_directory(path, ec);
}

bool hostFolderExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

bool onTerminal() {
  return isatty(0) && isatty(1);
}

}  // namespace nj93::platform
