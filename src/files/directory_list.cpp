#include "files/directory_list.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "files/context.h"
#include "forms/join_path.h"

namespace nj93::files {

namespace {

// Names compared byte by byte as unsigned characters, as strcmp does.
int compareNames(const char* a, const char* b) {
  for (size_t k = 0;; ++k) {
    auto x = static_cast<unsigned char>(a[k]), y = static_cast<unsigned char>(b[k]);
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
}

// True when entry j belongs before entry i in the sort order.
bool belongsBefore(SortOrder order, const DirectoryEntry& j, const DirectoryEntry& i) {
  switch (order) {
    case SortOrder::byName:
      return compareNames(i.name, j.name) > 0;
    case SortOrder::oldestFirst:
      return j.date < i.date || (j.date == i.date && j.time < i.time);
    case SortOrder::newestFirst:
      return j.date > i.date || (j.date == i.date && j.time > i.time);
    default:
      return false;
  }
}

// The exchange sort of the whole list.  The names of one listing are distinct (the files of one folder
// with one extension), so by name any sort gives the order the exchange sort gives; equal dates and
// times are left as the exchange sort leaves them.
void sortEntries(DirectoryList& d, SortOrder order) {
  if (order == SortOrder::byName) {
    // The drive reports names sorted, most often in this order already.
    auto byName = [](const DirectoryEntry& a, const DirectoryEntry& b) {
      return compareNames(a.name, b.name) < 0;
    };
    if (!std::is_sorted(d.entries.begin(), d.entries.begin() + d.count, byName))
      std::sort(d.entries.begin(), d.entries.begin() + d.count, byName);
    return;
  }
  for (int i = 0; i < d.count - 1; ++i) {
    for (int j = i + 1; j < d.count; ++j) {
      DirectoryEntry& a = d.entries[static_cast<size_t>(i)];
      DirectoryEntry& b = d.entries[static_cast<size_t>(j)];
      if (belongsBefore(order, b, a)) std::swap(a, b);
    }
  }
}

void twoDigits(std::string& out, int n) {
  out += static_cast<char>('0' + n / 10 % 10);
  out += static_cast<char>('0' + n % 10);
}

}  // namespace

bool DirectoryList::anyMarked() const {
  for (int i = 0; i < count; ++i) {
    if (marked(i)) return true;
  }
  return false;
}

void DirectoryList::clearMarks() {
  marks.fill(screen::kNoTick);
  marks[kMaxListed] = 0;
}

int readDirectory(Context& s, const char* path, const char* extension) {
  DirectoryList& d = s.directory;
  platform::DosFileSystem& dos = s.pf.dos;
  platform::FindData found;
  // A list still valid is reused while its first file is still there.
  if (d.stale != 1 && d.count != 0) {
    if (dos.findFirst(forms::joinPath(path, d.entries[0].name, extension), 0, found)) return d.count;
  }
  s.criticalErrorCode = 0xFF;
  // The whole pattern is used: cut to a fixed length, a long path would lose its extension and list
  // the wrong files or none.
  const std::string pattern = forms::joinPath(path, "*", extension);
  s.messages.showProgress("Reading directory...");
  d.count = 0;
  for (bool more = dos.findFirst(pattern, 0, found); more && d.count < kMaxListed;
       more = dos.findNext(found)) {
    DirectoryEntry& e = d.entries[static_cast<size_t>(d.count)];
    size_t n = found.name.find('.');
    if (n == std::string::npos || n > 8) n = std::min<size_t>(found.name.size(), 8);
    std::memcpy(e.name, found.name.data(), n);
    e.name[n] = '\0';
    e.date = found.date;
    e.time = found.time;
    ++d.count;
  }
  if (s.options.sortOrder != SortOrder::asFound) {
    s.messages.showProgress("Sorting directory...");
    d.stale = 0;
    sortEntries(d, s.options.sortOrder);
  }
  s.messages.clearProgress();
  if (s.criticalErrorCode != 0xFF) {
    s.messages.showMessage(Message::diskDriveError);
  } else if (d.count == 0) {
    s.messages.showMessage(Message::noReturnsFound);
  } else if (d.count >= kMaxListed) {
    s.messages.showMessage(Message::maxReturnsListed);
  }
  return d.count;
}

std::string formatFileDate(uint16_t dateWord) {
  std::string out;
  twoDigits(out, (dateWord >> 5) & 0x0F);
  out += '-';
  twoDigits(out, dateWord & 0x1F);
  out += '-';
  twoDigits(out, 80 + (dateWord >> 9));
  return out;
}

std::string formatFileTime(uint16_t timeWord) {
  std::string out;
  twoDigits(out, timeWord >> 11);
  out += ':';
  twoDigits(out, (timeWord >> 5) & 0x3F);
  return out;
}

}  // namespace nj93::files
