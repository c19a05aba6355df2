// The DOS file system of a test over host folders: drives C: and D: on two temporary folders, the
// critical errors raised recorded, and whole files read, written and listed through it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos_fs.h"
#include "support/temp_dir.h"

namespace nj93::test {

struct DosDrives {
  TempDir c, d;
  platform::DosFileSystem fs;
  std::vector<uint8_t> critical;

  DosDrives();

  // The whole file as read through the DOS layer; "<fail>" when it does not open.
  std::string read(const std::string& path, const char* mode = "rb");
  // Writes a whole file through the DOS layer; the bytes written, or -1.
  long write(const std::string& path, const std::string& bytes, const char* mode = "wb");
  // The DOS error a call left, or kNone when it succeeded.
  int errorOf(bool succeeded) const;
  // The names a search finds, in the order found.
  std::vector<std::string> find(const std::string& pattern, uint8_t attributes = 0);
};

}  // namespace nj93::test
