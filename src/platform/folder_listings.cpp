#include "platform/folder_listings.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <sys/stat.h>

#include "platform/dos_fs.h"
#include "platform/dos_names.h"

namespace nj93::platform {

namespace {

bool insideRoot(const std::string& real, const std::string& root) {
  if (root == "/") return true;
  return real == root ||
         (real.size() > root.size() && real.compare(0, root.size(), root) == 0 && real[root.size()] == '/');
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

std::optional<HostEntry> inspectHostEntry(const std::string& hostDir, const std::string& name,
                                          const std::string& root, bool* gone) {
  if (gone) *gone = false;
  if (!isValid83Name(name)) return std::nullopt;
  std::string path = hostDir + "/" + name;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) {
    if (gone) *gone = errno == ENOENT || errno == ENOTDIR;
    return std::nullopt;
  }
  if (S_ISLNK(st.st_mode)) {
    char* real = realpath(path.c_str(), nullptr);
    bool inside = real && insideRoot(real, root);
    std::free(real);
    if (!inside || stat(path.c_str(), &st) != 0) return std::nullopt;
  }
  if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return std::nullopt;
  return HostEntry{name,
                   dosnames::upper(name),
                   S_ISDIR(st.st_mode),
                   (st.st_mode & S_IWUSR) == 0,
                   int64_t(st.st_size),
                   st.st_mtime};
}

bool FolderListings::Stamp::operator==(const Stamp& o) const {
  return device == o.device && inode == o.inode && modified.tv_sec == o.modified.tv_sec &&
         modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
         changed.tv_nsec == o.changed.tv_nsec;
}

FolderListings::Name::Name(std::string_view host) : key{}, dosName{}, hostName{}, form{} {
  // A valid 8.3 name: at most 12 characters, at most 8 before its one dot and 3 after it.
  std::memset(form, ' ', sizeof form);
  const size_t n = std::min(host.size(), sizeof hostName - 1);
  size_t f = 0;  // the next place in the entry form
  for (size_t i = 0; i < n; ++i) {
    const char c = dosnames::upper(host[i]);
    hostName[i] = host[i];
    dosName[i] = c;
    if (c == '.') {
      f = 8;
    } else if (f < sizeof form) {
      form[f++] = c;
    }
  }
  key[0] = bigEndian(dosName);
  key[1] = bigEndian(dosName + 8);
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
  while (!found) {
    const dirent* d = readdir(dir);
    if (!d) break;
    const char* n = d->d_name;
    size_t i = 0;
    while (i < dosName.size() && n[i] != '\0' && dosnames::upper(n[i]) == dosName[i]) ++i;
    found = i == dosName.size() && n[i] == '\0' && dosnames::valid83(n, false);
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
  Listing& l = listings_[hostDir];
  l.names.clear();
  while (const dirent* d = readdir(dir)) {
    if (dosnames::valid83(d->d_name, false)) l.names.emplace_back(d->d_name);
  }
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
  const Name wanted(dosName);
  auto first = std::lower_bound(l.names.begin(), l.names.end(), wanted, [](const Name& a, const Name& b) {
    return a.key[0] != b.key[0] ? a.key[0] < b.key[0] : a.key[1] < b.key[1];
  });
  for (auto it = first; it != l.names.end() && it->sameDosName(wanted); ++it) {
    bool thisGone = false;
    if (auto e = inspectHostEntry(hostDir, it->hostName, root, &thisGone)) return e;
    gone = gone || thisGone;
  }
  return std::nullopt;
}

std::optional<HostEntry> FolderListings::lookUp(const std::string& hostDir, const std::string& root,
                                                const std::string& dosName) {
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

std::vector<std::string> FolderListings::matching(const std::string& hostDir, std::string_view pattern11) {
  std::vector<std::string> out;
  bool fresh = false;
  Listing* l = current(hostDir, true, false, fresh);
  if (!l) return out;
  for (const Name& n : l->names) {
    if ((out.empty() || out.back() != n.dosName) &&
        dosnames::formMatches(pattern11, {n.form, sizeof n.form})) {
      out.push_back(n.dosName);
    }
  }
  return out;
}

std::optional<HostEntry> FolderListings::found(const std::string& hostDir, const std::string& root,
                                               const std::string& dosName) {
  auto it = listings_.find(hostDir);
  if (it == listings_.end()) return lookUp(hostDir, root, dosName);
  bool gone = false;
  auto e = pick(it->second, hostDir, root, dosName, gone);
  if (gone) it->second.suspect = true;
  return e;
}

void FolderListings::added(const std::string& hostDir, const std::string& hostName) {
  auto it = listings_.find(hostDir);
  if (it == listings_.end()) return;
  Listing& l = it->second;
  const Name n(hostName);
  auto at = std::lower_bound(l.names.begin(), l.names.end(), n);
  if (at == l.names.end() || n < *at) l.names.insert(at, n);
  restamp(hostDir, l);
}

void FolderListings::removed(const std::string& hostDir, const std::string& hostName) {
  auto it = listings_.find(hostDir);
  if (it == listings_.end()) return;
  Listing& l = it->second;
  std::erase_if(l.names, [&](const Name& n) { return hostName == n.hostName; });
  restamp(hostDir, l);
}

void FolderListings::forget(const std::string& hostDir) {
  std::erase_if(listings_, [&](const auto& entry) {
    const std::string& key = entry.first;
    return key == hostDir || (key.size() > hostDir.size() && key.compare(0, hostDir.size(), hostDir) == 0 &&
                              key[hostDir.size()] == '/');
  });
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
