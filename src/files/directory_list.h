// The one list of the files of a directory that every picker of saved files shares, with the marks the
// user sets on it.
#pragma once

#include <array>
#include <cstdint>

namespace nj93::files {

inline constexpr int kMaxListed = 500;

struct DirectoryEntry {
  char name[10] = "";  // base name, at most 8 characters
  uint16_t date = 0;   // DOS packed date of the last write
  uint16_t time = 0;   // DOS packed time of the last write
};

struct DirectoryList {
  std::array<DirectoryEntry, kMaxListed> entries{};
  int16_t count = 0;
  uint8_t stale = 0;                            // 1: read the directory again at the next listing
  std::array<uint8_t, kMaxListed + 1> marks{};  // 0xFB marked, blank unmarked
};

}  // namespace nj93::files
