// The DOS file system over many host folders: the listings it keeps of the folders it has read do not
// hold a host file descriptor for each of them, so that a run that goes through thousands of folders
// (a batch over the returns of many folders) can still open its files.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/dos_drives.h"

namespace nj93::platform {
namespace {

namespace fs = std::filesystem;

int openDescriptors() {
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

TEST(DosManyFolders, ListingManyFoldersKeepsFewDescriptorsOpen) {
  test::DosDrives drives;
  constexpr int kFolders = 400;
  for (int i = 0; i < kFolders; ++i) {
    const fs::path folder = fs::path(drives.c.file("F" + std::to_string(i)));
    fs::create_directory(folder);
    std::ofstream(folder / "SMITH.NJ3") << "x";
    std::ofstream(folder / "jones.nj3") << "y";  // found in another case: the folder is read
  }
  const int before = openDescriptors();
  for (int i = 0; i < kFolders; ++i) {
    const std::string dir = "C:\\F" + std::to_string(i) + "\\";
    ASSERT_EQ(drives.find(dir + "*.NJ3"), (std::vector<std::string>{"JONES.NJ3", "SMITH.NJ3"})) << dir;
    ASSERT_EQ(drives.read(dir + "JONES.NJ3"), "y") << dir;
  }
  EXPECT_LT(openDescriptors() - before, kFolders / 4);
  // What was listed first is still found, and is read afresh when it changes.
  std::ofstream(fs::path(drives.c.file("F0")) / "brown.nj3") << "z";
  EXPECT_EQ(drives.find("C:\\F0\\*.NJ3"), (std::vector<std::string>{"BROWN.NJ3", "JONES.NJ3", "SMITH.NJ3"}));
  EXPECT_EQ(drives.read("C:\\F0\\BROWN.NJ3"), "z");
}

}  // namespace
}  // namespace nj93::platform
