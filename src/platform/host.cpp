/*
 * Wraps the host's file, stream and signal calls for the rest of the program. The functions share
 * no state of their own. The folder and file checks pass an error_code, so a path that cannot be
 * examined gives false instead of a file system exception.
 */
#include "platform/host.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace nj93::platform {

std::string defaultDriveFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base;
  // An empty variable counts as unset. HOME=/home/a gives /home/a/.local/share/nj93/drive_c; with
  // neither set the path is relative to the working directory.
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
  // create_directories also returns false for a folder that already exists, so the outcome is
  // asked of the path itself.
  return std::filesystem::is_directory(path, ec);
}

bool hostFolderExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

bool hostFileReadable(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) && access(path.c_str(), R_OK) == 0;
}

std::optional<std::string> readHostFile(const std::string& path, size_t largest, bool& tooLarge) {
  tooLarge = false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return std::nullopt;
  std::string text;
  char chunk[65536];
  size_t got;
  while (!tooLarge && (got = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
    text.append(chunk, got);
    // Tested after each chunk, so at most 64 KiB beyond the limit is held; a file of exactly
    // largest bytes passes.
    tooLarge = text.size() > largest;
  }
  const bool ok = std::ferror(f) == 0 && !tooLarge;
  std::fclose(f);
  if (!ok) return std::nullopt;
  return text;
}

bool onTerminal() {
  return isatty(0) && isatty(1);
}

bool writeStandardOutput(std::string_view bytes, std::string& error) {
  // Text still buffered in stdio must go out before bytes written straight to the descriptor.
  std::fflush(stdout);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? std::strerror(errno) : "nothing was written";
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool errorsGoToTerminal() {
  return isatty(2);
}

void endBySignal(int signal) {
  // The default action and the unblocking must precede raise: a handler would run instead, and a
  // blocked signal would only stay pending.
  struct sigaction sa {};
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  ::sigaction(signal, &sa, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal);
  std::_Exit(128 + signal);  // a signal whose default action does not end a process
}

}  // namespace nj93::platform
