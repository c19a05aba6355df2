// A temporary host folder for a test: made under the system's temporary directory, removed with all
// it holds when the test ends.  Paths given to the helpers are relative to the folder ("DU93/X.NJ3").
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace nj93::test {

// The bytes of a host file (an absolute path, or relative to the working directory); nothing when it
// cannot be read.
std::optional<std::string> readHostFile(const std::string& path);

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder's absolute host path, with no symbolic link in it.
  const std::string& path() const { return path_; }
  // The host path of an entry of the folder.
  std::string file(const std::string& relative) const { return path_ + "/" + relative; }

  // Writes a file (its folders must exist), replacing what was there.
  void write(const std::string& relative, const std::string& bytes) const;
  // The bytes of a file; nothing when it cannot be read.
  std::optional<std::string> read(const std::string& relative) const;
  bool exists(const std::string& relative) const;
  void makeDirectory(const std::string& relative) const;
  // Makes a symbolic link at relative pointing to target (taken as it is, relative or absolute).
  void makeSymlink(const std::string& target, const std::string& relative) const;
  // Sets the permission bits (chmod): 0444 makes a file read-only, 0755 executable.
  void setMode(const std::string& relative, unsigned mode) const;
  void setModified(const std::string& relative, std::time_t when) const;
  // The names of a folder's entries, sorted, without "." and "..".
  std::vector<std::string> list(const std::string& relative = "") const;

 private:
  std::string path_;
};

}  // namespace nj93::test
