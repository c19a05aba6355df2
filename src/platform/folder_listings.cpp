#include "platform/folder_listings.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos_fs.h"
#include "platform/dos_names.h"

namespace nj93::platform {

namespace {

// True when the host path is the folder or lies below it.
bool atOrBelow(const std::string& path, const std::string& folder) {
  if (folder == "/") return true;
  return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                            path[folder.size()] == '/');
}

// True when the time t is old enough at now to show every change made after now: a file system that
// keeps whole seconds shows them as times whose nanoseconds are 0.
bool settledBy(const timespec& t, const timespec& now) {
  const int64_t windowNs = t.tv_nsec == 0 ? kSettledNanosecondsOfWholeSeconds : kSettledNanoseconds;
  const int64_t ns = (int64_t(now.tv_sec) - int64_t(t.tv_sec)) * 1'000'000'000 + (now.tv_nsec - t.tv_nsec);
  return ns >= windowNs;
}

// Eight bytes as a big-endian number.
uint64_t bigEndian(const char* p) {
  uint64_t n = 0;
  for (int i = 0; i < 8; ++i) n = n << 8 | static_cast<unsigned char>(p[i]);
  return n;
}

}  // namespace

std::optional<HostEntry> inspectHostEntry(const std::string& hostDir, const char* name,
                                          const std::string& root, bool* gone, int folder) {
  if (gone) *gone = false;
  char dosName[12];
  const size_t length = dosnames::upper83(name, dosName);
  if (length == 0) return std::nullopt;
  std::string path;
  path.reserve(hostDir.size() + 1 + length);
  path += hostDir;
  path += '/';
  path.append(name, length);
  struct stat st {};
  const int found = folder >= 0 ? fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) : lstat(path.c_str(), &st);
  if (found != 0) {
    if (gone) *gone = errno == ENOENT || errno == ENOTDIR;
    return std::nullopt;
  }
  if (S_ISLNK(st.st_mode)) {
    char* real = realpath(path.c_str(), nullptr);
    bool inside = real && atOrBelow(real, root);
    std::free(real);
    if (!inside || stat(path.c_str(), &st) != 0) return std::nullopt;
  }
  if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return std::nullopt;
  return HostEntry{std::string(name, length),   std::string(dosName, length), S_ISDIR(st.st_mode),
                   (st.st_mode & S_IWUSR) == 0, int64_t(st.st_size),          st.st_mtime};
}

FolderListings::OpenFolder& FolderListings::OpenFolder::operator=(OpenFolder&& o) noexcept {
  if (this != &o) {
    if (fd >= 0) close(fd);
    fd = o.fd;
    o.fd = -1;
  }
  return *this;
}

FolderListings::OpenFolder::~OpenFolder() {
  if (fd >= 0) close(fd);
}

bool FolderListings::Stamp::operator==(const Stamp& o) const {
  return device == o.device && inode == o.inode && modified.tv_sec == o.modified.tv_sec &&
         modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
         changed.tv_nsec == o.changed.tv_nsec;
}

bool FolderListings::Name::read(const char* host) {
  char dos[16] = {};
  const size_t n = dosnames::upper83(host, dos);
  if (n == 0) return false;
  std::memset(hostName, 0, sizeof hostName);
  std::memcpy(hostName, host, n);
  key[0] = bigEndian(dos);
  key[1] = bigEndian(dos + 8);
  return true;
}

void FolderListings::Name::dosName(char (&out)[16]) const {
  for (int i = 0; i < 8; ++i) {
    out[i] = static_cast<char>(key[0] >> (56 - 8 * i));
    out[8 + i] = static_cast<char>(key[1] >> (56 - 8 * i));
  }
}

bool FolderListings::Name::operator<(const Name& o) const {
  if (key[0] != o.key[0]) return key[0] < o.key[0];
  if (key[1] != o.key[1]) return key[1] < o.key[1];
  return std::memcmp(hostName, o.hostName, sizeof hostName) < 0;
}

bool FolderListings::holds(const std::string& hostDir, const std::string& dosName) {
  DIR* dir = opendir(hostDir.c_str());
  if (!dir) return false;
  bool found = false;
  char upperName[12];
  while (!found) {
    const dirent* d = readdir(dir);
    if (!d) break;
    const size_t n = dosnames::upper83(d->d_name, upperName);
    found = n != 0 && n == dosName.size() && std::memcmp(upperName, dosName.data(), n) == 0;
  }
  closedir(dir);
  return found;
}

FolderListings::Listing* FolderListings::current(const std::string& hostDir, bool whole, bool force,
                                                 bool& fresh) {
  fresh = false;
  struct stat st {};
  if (stat(hostDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    listings_.erase(hostDir);
    return nullptr;
  }
  const Stamp stamp{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
  auto it = listings_.find(hostDir);
  if (it != listings_.end() && !force && !it->second.suspect && it->second.stamp == stamp &&
      (it->second.settled || !whole)) {
    it->second.used = ++uses_;
    return &it->second;
  }
  // The clock is read before the folder is: a change made after this reading shows in the folder's
  // times once they are settled.
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  DIR* dir = opendir(hostDir.c_str());
  if (!dir) {
    listings_.erase(hostDir);
    return nullptr;
  }
  if (it == listings_.end()) makeRoom();
  Listing& l = listings_[hostDir];
  l.used = ++uses_;
  l.names.clear();
  Name n{};
  while (const dirent* d = readdir(dir)) {
    if (n.read(d->d_name)) l.names.push_back(n);
  }
  OpenFolder kept;
  kept.fd = fcntl(dirfd(dir), F_DUPFD_CLOEXEC, 0);
  l.folder = std::move(kept);
  closedir(dir);
  std::sort(l.names.begin(), l.names.end());
  l.stamp = stamp;
  l.settled = settledBy(st.st_mtim, now) && settledBy(st.st_ctim, now);
  l.suspect = false;
  fresh = true;
  return &l;
}

std::optional<HostEntry> FolderListings::pick(Listing& l, const std::string& hostDir, const std::string& root,
                                              const std::string& dosName, bool& gone) const {
  gone = false;
  Name wanted{};
  if (!wanted.read(dosName.c_str())) return std::nullopt;
  auto first = std::lower_bound(l.names.begin(), l.names.end(), wanted, [](const Name& a, const Name& b) {
    return a.key[0] != b.key[0] ? a.key[0] < b.key[0] : a.key[1] < b.key[1];
  });
  for (auto it = first; it != l.names.end() && it->sameDosName(wanted); ++it) {
    bool thisGone = false;
    if (auto e = inspectHostEntry(hostDir, it->hostName, root, &thisGone, l.folder.fd)) return e;
    gone = gone || thisGone;
  }
  return std::nullopt;
}

std::optional<HostEntry> FolderListings::lookUp(const std::string& hostDir, const std::string& root,
                                                const std::string& dosName) {
  // The upper-case host name, as this layer makes names, comes first in byte order among the names that
  // differ from it only in case: when it is visible it stands for the DOS name, whatever else the
  // folder holds.
  if (auto e = inspectHostEntry(hostDir, dosName.c_str(), root)) return e;
  // Another case of the name may stand for it.  A listing that shows every change tells; otherwise a
  // name of few letters is looked for in each of its cases when that costs less than reading the folder.
  struct stat st {};
  if (stat(hostDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    listings_.erase(hostDir);
    return std::nullopt;
  }
  auto it = listings_.find(hostDir);
  const bool trusted = it != listings_.end() && !it->second.suspect && it->second.settled &&
                       it->second.stamp == Stamp{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
  if (!trusted && fewerCasesThanNames(dosName, st.st_size)) return inOtherCases(hostDir, root, dosName);
  bool fresh = false;
  for (Listing* l = current(hostDir, false, false, fresh); l; l = current(hostDir, false, true, fresh)) {
    bool gone = false;
    auto e = pick(*l, hostDir, root, dosName, gone);
    if (gone) l->suspect = true;
    // A listed name gone reads the folder afresh; so does a name missed that the folder has, when the
    // listing may not show every name made since it was read.
    if (e || fresh || (!gone && (l->settled || !holds(hostDir, dosName)))) return e;
  }
  return std::nullopt;
}

bool FolderListings::fewerCasesThanNames(const std::string& dosName, off_t folderSize) {
  size_t letters = 0;
  for (char c : dosName) letters += c >= 'A' && c <= 'Z';
  // A folder's size is about 32 bytes a name on the usual file systems (0 where it tells nothing); a
  // look-up of one name costs about what reading four names of a folder does.
  return (int64_t(1) << letters) * 4 * 32 < int64_t(folderSize);
}

std::optional<HostEntry> FolderListings::inOtherCases(const std::string& hostDir, const std::string& root,
                                                      const std::string& dosName) {
  size_t at[12];  // the places of the letters
  size_t letters = 0;
  for (size_t i = 0; i < dosName.size() && i < sizeof at / sizeof at[0]; ++i) {
    if (dosName[i] >= 'A' && dosName[i] <= 'Z') at[letters++] = i;
  }
  // The cases in byte order of the names: upper case before lower case, the first letter deciding
  // first.  The first, all upper case, has been tried.
  std::string name = dosName;
  for (uint32_t cases = 1; cases < (uint32_t(1) << letters); ++cases) {
    for (size_t j = 0; j < letters; ++j) {
      const bool lower = (cases >> (letters - 1 - j)) & 1;
      name[at[j]] = static_cast<char>(lower ? dosName[at[j]] - 'A' + 'a' : dosName[at[j]]);
    }
    if (auto e = inspectHostEntry(hostDir, name.c_str(), root)) return e;
  }
  return std::nullopt;
}

std::vector<std::string> FolderListings::matching(const std::string& hostDir, std::string_view pattern11) {
  std::vector<std::string> out;
  bool fresh = false;
  Listing* l = current(hostDir, true, false, fresh);
  if (!l) return out;
  out.reserve(l->names.size());
  const Name* last = nullptr;  // the last name taken: names that differ only in case are taken once
  char dos[16];
  char form[11];
  for (const Name& n : l->names) {
    if (last && last->sameDosName(n)) continue;
    n.dosName(dos);
    // The entry form: the name and the extension blank-padded to 8 and 3.
    std::memset(form, ' ', sizeof form);
    size_t f = 0, length = 0;
    for (; length < sizeof dos && dos[length] != '\0'; ++length) {
      if (dos[length] == '.') {
        f = 8;
      } else {
        form[f++] = dos[length];
      }
    }
    if (dosnames::formMatches(pattern11, {form, sizeof form})) {
      out.emplace_back(dos, length);
      last = &n;
    }
  }
  return out;
}

std::optional<HostEntry> FolderListings::found(const std::string& hostDir, const std::string& root,
                                               const std::string& dosName) {
  auto it = listings_.find(hostDir);
  if (it == listings_.end()) return lookUp(hostDir, root, dosName);
  bool gone = false;
  it->second.used = ++uses_;
  auto e = pick(it->second, hostDir, root, dosName, gone);
  if (gone) it->second.suspect = true;
  return e;
}

void FolderListings::added(const std::string& hostDir, const std::string& hostName) {
  auto it = listings_.find(hostDir);
  if (it == listings_.end()) return;
  Listing& l = it->second;
  Name n{};
  if (n.read(hostName.c_str())) {
    auto at = std::lower_bound(l.names.begin(), l.names.end(), n);
    if (at == l.names.end() || n < *at) l.names.insert(at, n);
  }
  restamp(hostDir, l);
}

void FolderListings::removed(const std::string& hostDir, const std::string& hostName) {
  auto it = listings_.find(hostDir);
  if (it == listings_.end()) return;
  Listing& l = it->second;
  std::erase_if(l.names, [&](const Name& n) { return hostName == n.hostName; });
  restamp(hostDir, l);
}

void FolderListings::makeRoom() {
  if (listings_.size() < kMostListings) return;
  auto oldest = std::min_element(listings_.begin(), listings_.end(),
                                 [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
  listings_.erase(oldest);
}

void FolderListings::forget(const std::string& hostDir) {
  std::erase_if(listings_, [&](const auto& entry) { return atOrBelow(entry.first, hostDir); });
}

void FolderListings::restamp(const std::string& hostDir, Listing& l) {
  struct stat st {};
  if (stat(hostDir.c_str(), &st) != 0) {
    listings_.erase(hostDir);
    return;
  }
  l.stamp = Stamp{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
  l.settled = false;
}

}  // namespace nj93::platform
