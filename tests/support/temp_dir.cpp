/*
 * Makes a uniquely named folder, does file work under it and deletes it in the destructor. Changes
 * that fail throw through one helper that names the path, while reading a file that cannot be
 * opened gives nothing.
 */
#include "support/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nj93::test {

namespace fs = std::filesystem;

namespace {

void check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error("TempDir: " + what);
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "nj93-test-XXXXXX").string();
  // mkdtemp fills in the X's within the string itself, so the pattern must be writable, and
  // afterwards it holds the real name.
  check(mkdtemp(pattern.data()) != nullptr, "cannot make " + pattern);
  // The system's temporary directory may itself be reached through a link; resolving it here lets
  // path() be compared with resolved paths.
  path_ = fs::canonical(pattern).string();
}

TempDir::~TempDir() {
  std::error_code ec;
  // Give write permission back first, so that read-only entries can be removed.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // Links are skipped because the change would land on their target, which may lie outside the
    // folder. A folder gets its permissions before the increment descends into it, so one set
    // unreadable can still be entered.
    if (!it->is_symlink()) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(path_, ec);
}

void TempDir::write(const std::string& relative, const std::string& bytes) const {
  std::ofstream out(file(relative), std::ios::binary | std::ios::trunc);
  out << bytes;
  check(bool(out), "cannot write " + relative);
}

std::optional<std::string> readHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> TempDir::read(const std::string& relative) const {
  return readHostFile(file(relative));
}

bool TempDir::exists(const std::string& relative) const {
  std::error_code ec;
  // Looks at the entry itself, not at what a link points to, so a dangling link counts as
  // existing.
  return fs::exists(fs::symlink_status(file(relative), ec));
}

void TempDir::makeDirectory(const std::string& relative) const {
  std::error_code ec;
  // create_directories returns false when the folder is already there; the second test accepts
  // that case, but still refuses a plain file of the same name.
  check(fs::create_directories(file(relative), ec) || fs::is_directory(file(relative)),
        "cannot make " + relative);
}

void TempDir::makeSymlink(const std::string& target, const std::string& relative) const {
  check(symlink(target.c_str(), file(relative).c_str()) == 0, "cannot link " + relative);
}

void TempDir::setMode(const std::string& relative, unsigned mode) const {
  check(chmod(file(relative).c_str(), mode_t(mode)) == 0, "cannot change " + relative);
}

void TempDir::setModified(const std::string& relative, std::time_t when) const {
  timespec times[2] = {{when, 0}, {when, 0}};
  check(utimensat(AT_FDCWD, file(relative).c_str(), times, 0) == 0, "cannot set the time of " + relative);
}

std::vector<std::string> TempDir::list(const std::string& relative) const {
  std::vector<std::string> names;
  // The iterator gives entries in no set order, hence the sort below. A folder that cannot be
  // opened throws.
  for (const auto& e : fs::directory_iterator(relative.empty() ? path_ : file(relative))) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace nj93::test
