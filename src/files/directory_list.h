// The one list of the files of a directory that every picker of saved files shares, with the marks the
// user sets on it, the texts of the rows the picker shows, and reading a directory into it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/options.h"
#include "screen/ticks.h"

namespace nj93::files {

struct Context;

inline constexpr int kMaxListed = 500;
inline constexpr int kPageRows = 16;  // list rows on the picker's screen

struct DirectoryEntry {
  char name[10] = "";  // base name, at most 8 characters
  uint16_t date = 0;   // DOS packed date of the last write
  uint16_t time = 0;   // DOS packed time of the last write
};

// The texts of one list row of the picker, rebuilt for each page.  The row's fields are bound to them.
struct VisibleRow {
  char mark[2] = " ";
  char name[9] = "";
  char date[9] = "";          // MM-DD-YY
  char time[6] = "";          // HH:MM
  char displayName[26] = "";  // the taxpayer's name from the file's header record
};

struct DirectoryList {
  std::array<DirectoryEntry, kMaxListed> entries{};
  int16_t count = 0;
  uint8_t stale = 0;                            // 1: read the directory again at the next listing
  std::array<uint8_t, kMaxListed + 1> marks{};  // the tick of each entry
  std::array<VisibleRow, kPageRows> rows{};
  // The two directories of the copy and move screen, bound to its fields while it is used.
  char copySource[kPathCapacity] = "";
  char copyDestination[26] = "";

  bool marked(int i) const { return marks[static_cast<size_t>(i)] == screen::kTick; }
  bool anyMarked() const;
  void clearMarks();
};

// Fills (or reuses) the directory list with the files of one extension (".NJ3") in path; shows its
// progress texts and diskDriveError, noReturnsFound and maxReturnsListed.  Returns the count.
int readDirectory(Context& s, const char* path, const char* extension);

// The date of a DOS date word as MM-DD-YY and the hours and minutes of a DOS time word as HH:MM.
std::string formatFileDate(uint16_t dateWord);
std::string formatFileTime(uint16_t timeWord);

}  // namespace nj93::files
