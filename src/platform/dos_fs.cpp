#include "platform/dos_fs.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/dos_names.h"
#include "platform/folder_listings.h"

namespace nj93::platform {

namespace {

using dosnames::upper;
using dosnames::valid83;

constexpr int kFirstHandle = 5;   // 0-4 are the standard streams
constexpr int kHandleCount = 20;  // the DOS handle table of a process
constexpr char kCtrlZ = 0x1A;

int driveIndex(char letter) {
  char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  // Gives 0 for A up to 25 for Z, the index into the drive tables, and -1 for anything that is not
  // a letter.
  return up >= 'A' && up <= 'Z' ? up - 'A' : -1;
}

// --- DOS paths ------------------------------------------------------------------------------------------

struct DosPath {
  int drive = 0;
  std::vector<std::string> parts;  // upper case, "." and ".." resolved
};

// Directory means a bad part before the last one and Name a bad last part; the two end up as
// different DOS errors.
enum class PathFault { None, Drive, Directory, Name };

// Parses a DOS path against the current drive and the drives' current directories.  The last part may
// hold wildcards when asked (a find-first pattern).
PathFault parseDosPath(const std::string& text, int currentDrive,
                       const std::array<std::vector<std::string>, 26>& currentDirs, bool wildcardLast,
                       DosPath& out) {
  std::string_view rest = text;
  out.drive = currentDrive;
  if (rest.size() >= 2 && rest[1] == ':') {
    out.drive = driveIndex(rest[0]);
    if (out.drive < 0) return PathFault::Drive;
    rest.remove_prefix(2);
  }
  // Only a wholly empty text is a fault. "C:" alone also leaves nothing to parse, but it stands
  // for the current directory of that drive.
  if (text.empty()) return PathFault::Name;
  auto isSep = [](char c) { return c == '\\' || c == '/'; };
  out.parts.clear();
  // Without a leading separator the path starts from the current directory of the drive it names,
  // which need not be the current drive.
  if (rest.empty() || !isSep(rest[0])) out.parts = currentDirs[size_t(out.drive)];
  std::vector<std::string_view> pieces;
  while (!rest.empty()) {
    size_t n = 0;
    while (n < rest.size() && !isSep(rest[n])) ++n;
    // Empty pieces are dropped, so doubled separators count as one and "DATA\" means the same as
    // "DATA".
    if (n > 0) pieces.push_back(rest.substr(0, n));
    rest.remove_prefix(n < rest.size() ? n + 1 : n);
  }
  for (size_t i = 0; i < pieces.size(); ++i) {
    bool last = i + 1 == pieces.size();
    if (pieces[i] == ".") continue;
    if (pieces[i] == "..") {
      // At the root ".." has nothing to remove and stays there, so the parts can never climb above
      // the drive. From DATA\X, "..\a.nj3" gives DATA and A.NJ3.
      if (!out.parts.empty()) out.parts.pop_back();
      continue;
    }
    // Wildcards pass only in the last piece and only for a search; anywhere else they make the
    // name invalid.
    if (!valid83(pieces[i], last && wildcardLast)) return last ? PathFault::Name : PathFault::Directory;
    out.parts.push_back(upper(std::string(pieces[i])));
  }
  return PathFault::None;
}

std::string joinParts(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : "\\") + p;
  return out;
}

void packTimestamp(time_t t, uint16_t& date, uint16_t& time) {
  std::tm tm{};
  localtime_r(&t, &tm);
  DosDateTime d{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  // The whole date is replaced and not just the year, since packDosDate clamps the year alone and
  // would keep the month and day. The last time is 58 seconds because DOS stores seconds halved.
  if (d.year < 1980) d = DosDateTime{1980, 1, 1, 0, 0, 0};
  if (d.year > 2107) d = DosDateTime{2107, 12, 31, 23, 59, 58};
  date = packDosDate(d);
  time = packDosTime(d);
}

// The DOS date and time of a host time, the last one kept: the files of a folder are mostly written
// within a few seconds, and a search reports hundreds of them.
struct DosTimestamps {
  time_t last = -1;
  uint16_t date = 0, time = 0;
  void pack(time_t t, uint16_t& outDate, uint16_t& outTime);
};

void DosTimestamps::pack(time_t t, uint16_t& outDate, uint16_t& outTime) {
  if (t != last) {
    last = t;
    packTimestamp(t, date, time);
  }
  outDate = date;
  outTime = time;
}

// --- Space ----------------------------------------------------------------------------------------------

constexpr int64_t kBytesPerSector = 512;
constexpr int64_t kMaxClusters = 65535;
// 65535 clusters of 64 sectors come to 2,147,450,880 bytes, just under 2 GB. Larger host disks are
// reported as this size.
constexpr int64_t kMaxBytes = kMaxClusters * 64 * kBytesPerSector;  // what DOS could report

// Whole clusters of 512-byte sectors, the cluster as small as lets the total fit in 65535 clusters.
DiskSpace toDiskSpace(int64_t freeBytes, int64_t totalBytes) {
  totalBytes = std::clamp<int64_t>(totalBytes, 0, kMaxBytes);
  // Free space is held within the total, so the free clusters can never outnumber the total
  // clusters.
  freeBytes = std::clamp<int64_t>(freeBytes, 0, totalBytes);
  // For 100,000,000 bytes, 1 and 2 sectors give 195,312 and 97,656 clusters, both too many; 4
  // sectors give 48,828 and the loop stops. The clamp above means it never goes past 64.
  int64_t sectors = 1;
  while (totalBytes / (sectors * kBytesPerSector) > kMaxClusters) sectors *= 2;
  int64_t cluster = sectors * kBytesPerSector;
  return DiskSpace{uint32_t(freeBytes / cluster), uint32_t(totalBytes / cluster), uint32_t(sectors),
                   uint32_t(kBytesPerSector)};
}

// --- Open modes -----------------------------------------------------------------------------------------

struct OpenMode {
  bool read = false, write = false, mustExist = false, truncate = false, append = false, text = true;
};

// Reads a C library mode such as "r", "w+b" or "at". The first letter decides whether the file
// must exist, is emptied or is appended to; "+" adds the other direction, and text is assumed
// unless "b" is given.
std::optional<OpenMode> parseMode(const char* mode) {
  if (!mode || !*mode) return std::nullopt;
  bool plus = false, binary = false, textMode = false;
  for (const char* p = mode + 1; *p; ++p) {
    bool* flag = *p == '+' ? &plus : *p == 'b' ? &binary : *p == 't' ? &textMode : nullptr;
    // An unknown character or one given twice makes the whole mode invalid.
    if (!flag || *flag) return std::nullopt;
    *flag = true;
  }
  if (binary && textMode) return std::nullopt;
  OpenMode m;
  m.text = !binary;
  m.read = mode[0] == 'r' || plus;
  m.write = mode[0] != 'r' || plus;
  m.mustExist = mode[0] == 'r';
  m.truncate = mode[0] == 'w';
  m.append = mode[0] == 'a';
  // None of the three is set when the first letter was not r, w or a.
  if (!m.mustExist && !m.truncate && !m.append) return std::nullopt;
  return m;
}

// --- Raw host I/O ---------------------------------------------------------------------------------------

long readAll(int fd, char* buf, long count) {
  // The host may deliver fewer bytes than asked, so reading goes on until the count is met or the
  // file ends. An error after some bytes gives those bytes; -1 means that none were read.
  long done = 0;
  while (done < count) {
    ssize_t n = ::read(fd, buf + done, size_t(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return done > 0 ? done : -1;
    if (n == 0) break;
    done += n;
  }
  return done;
}

// Bytes written; -1 only when nothing could be written for another reason than a full disk.
long writeAll(int fd, const char* buf, long count) {
  long done = 0;
  while (done < count) {
    ssize_t n = ::write(fd, buf + done, size_t(count - done));
    // A call interrupted by a signal before it wrote anything is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return done > 0 || errno == ENOSPC || errno == EDQUOT ? done : -1;
    done += n;
  }
  return done;
}

}  // namespace

// --- The file system's state --------------------------------------------------------------------------

struct DosFileSystem::Impl {
  struct Drive {
    std::string folder;                            // as mapped
    std::string root;                              // its real path; nothing outside it is reachable
    std::optional<int64_t> freeBytes, totalBytes;  // a test's space override
    std::optional<uint8_t> fault;
    bool faultWritesOnly = false;
    // A test's failure of one write operation, counted from when it was set.
    int writeCount = 0;
    int failAt = 0;
    bool stopAtFailure = false;
    uint8_t failCode = critical::kWriteFault;
    bool mapped() const { return !root.empty(); }
  };
  struct Handle {
    int fd = -1;
    int drive = 0;
    bool text = true, canRead = false, canWrite = false, append = false;
    // Bytes readLine read ahead, as the C library's stream buffer: [aheadAt, aheadEnd) of them still
    // to come, which the host's position has passed.  Any other use of the handle gives them back.
    std::vector<char> ahead;
    size_t aheadAt = 0, aheadEnd = 0;
    size_t aheadLeft() const { return aheadEnd - aheadAt; }
  };
  // A path found on the host: its directories exist; the last part may or may not.
  struct Location {
    int drive = 0;
    std::vector<std::string> parts;
    std::string hostDir;  // the folder that holds the last part
    // Empty when the last part does not exist or is invisible, for the drive's root, and for a
    // search pattern.
    std::optional<HostEntry> entry;
    bool isRoot() const { return parts.empty(); }
    bool isDirectory() const { return isRoot() || (entry && entry->directory); }
    std::string hostPath() const {
      if (isRoot()) return hostDir;
      // An existing entry keeps its host spelling; a new one gets the DOS name, which is in upper
      // case.
      return hostDir + "/" + (entry ? entry->hostName : parts.back());
    }
  };

  std::array<Drive, 26> drives;
  std::array<std::vector<std::string>, 26> currentDirs;
  int currentDrive = 2;
  std::array<Handle, kHandleCount> handles;
  std::function<void(uint8_t)> onCritical;
  FolderListings listings;
  DosTimestamps timestamps;
  int error = doserr::kNone;

  // Records the DOS error; gives back the caller's failure value.
  template <typename T = bool>
  T fail(int code, T failure = T{}) {
    error = code;
    return failure;
  }
  bool critical(uint8_t code) {
    if (onCritical) onCritical(code);
    return fail(doserr::fromCritical(code));
  }
  // Fails with a critical error when the drive is not mapped or a test made it fail.  A write
  // operation is counted; stoppedHere tells whether it is the one a test stops the drive at.
  bool ready(int drive, bool writing, bool* stoppedHere = nullptr) {
    Drive& d = drives[size_t(drive)];
    if (!d.mapped()) return critical(critical::kNotReady);
    if (d.fault && (writing || !d.faultWritesOnly)) return critical(*d.fault);
    if (writing) {
      const int n = ++d.writeCount;
      if (d.failAt > 0 && (n == d.failAt || (n > d.failAt && d.stopAtFailure))) {
        if (stoppedHere) *stoppedHere = n == d.failAt && d.stopAtFailure;
        return critical(d.failCode);
      }
    }
    return true;
  }
  // A failed host call as DOS reports it.
  bool hostFailure(int err, bool writing) {
    switch (err) {
      case ENOENT:
        return fail(doserr::kFileNotFound);
      case ENOTDIR:
        return fail(doserr::kPathNotFound);
      case EMFILE:
      case ENFILE:
        return fail(doserr::kTooManyOpenFiles);
      case EROFS:
        return critical(critical::kWriteProtect);
      case EIO:
        return critical(writing ? critical::kWriteFault : critical::kReadFault);
      case EACCES:
      case EPERM:
      case EEXIST:
      case EISDIR:
      case ENOTEMPTY:
      case EBUSY:
      case ENOSPC:
      case EDQUOT:
        return fail(doserr::kAccessDenied);
      default:
        return critical(critical::kGeneralFailure);
    }
  }

  // Turns a parsing fault into its DOS error: a malformed directory part is reported as a missing
  // path, a malformed last part as a missing file.
  bool parse(const std::string& dosPath, bool wildcardLast, DosPath& path) {
    switch (parseDosPath(dosPath, currentDrive, currentDirs, wildcardLast, path)) {
      case PathFault::None:
        return true;
      case PathFault::Drive:
        return fail(doserr::kInvalidDrive);
      case PathFault::Directory:
        return fail(doserr::kPathNotFound);
      case PathFault::Name:
        return fail(doserr::kFileNotFound);
    }
    return false;
  }

  // Parses a DOS path, checks its drive and finds its directories on the host.  With wildcardLast the
  // last part is a pattern and is not looked up.
  std::optional<Location> locate(const std::string& dosPath, bool wildcardLast = false) {
    DosPath path;
    if (!parse(dosPath, wildcardLast, path) || !ready(path.drive, false)) return std::nullopt;
    const std::string& root = drives[size_t(path.drive)].root;
    Location loc{path.drive, path.parts, root, std::nullopt};
    for (size_t i = 0; i + 1 < path.parts.size(); ++i) {
      auto dir = listings.lookUp(loc.hostDir, root, path.parts[i]);
      if (!dir || !dir->directory) return fail(doserr::kPathNotFound, std::nullopt);
      loc.hostDir += "/" + dir->hostName;
    }
    if (!loc.isRoot() && !wildcardLast) loc.entry = listings.lookUp(loc.hostDir, root, path.parts.back());
    return loc;
  }

  // True when nothing at all, visible or not, has the host name that a new entry would get.
  bool freeHostName(const Location& loc) {
    struct stat st {};
    // An entry can be hidden from DOS and still hold the name, such as a pipe or a broken link.
    // Only ENOENT counts as free; other failures count as taken. The location must not be the
    // root, which has no last part.
    return lstat((loc.hostDir + "/" + loc.parts.back()).c_str(), &st) != 0 && errno == ENOENT;
  }

  // An open handle; the bytes readLine read ahead are given back to its position first, unless the
  // caller reads lines too (or closes it).
  Handle* handle(int h, bool keepAhead = false) {
    if (h < kFirstHandle || h >= kHandleCount || handles[size_t(h)].fd < 0) {
      return fail<Handle*>(doserr::kInvalidHandle, nullptr);
    }
    Handle* f = &handles[size_t(h)];
    if (!keepAhead && f->aheadLeft() > 0) lseek(f->fd, -off_t(f->aheadLeft()), SEEK_CUR);
    if (!keepAhead) f->aheadAt = f->aheadEnd = 0;
    return f;
  }
  const Handle* handle(int h) const {
    if (h < kFirstHandle || h >= kHandleCount || handles[size_t(h)].fd < 0) return nullptr;
    return &handles[size_t(h)];
  }
  // A handle usable for reading or writing, its drive ready.
  Handle* usable(int h, bool writing, bool* stoppedHere = nullptr, bool lines = false) {
    Handle* f = handle(h, lines);
    if (!f) return nullptr;
    if (!(writing ? f->canWrite : f->canRead)) return fail<Handle*>(doserr::kAccessDenied, nullptr);
    if (!ready(f->drive, writing, stoppedHere)) return nullptr;
    return f;
  }
  // Commits the folder that holds an entry, so that a new or renamed entry lasts.
  static void commitFolder(const std::string& hostDir) {
    int fd = ::open(hostDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
  }

  // Space given back (a file removed or truncated) or taken, under a test's space override.
  void credit(int drive, int64_t bytes) {
    // Does nothing without a space override. Positive bytes are returned to the drive and negative
    // ones are spent, within 0 and the total.
    Drive& d = drives[size_t(drive)];
    if (d.freeBytes) {
      *d.freeBytes = std::clamp<int64_t>(*d.freeBytes + bytes, 0, d.totalBytes.value_or(kMaxBytes));
    }
  }

  bool renameFile(const std::string& fromDosPath, const std::string& toDosPath, bool over);
  long readText(Handle& f, char* dst, long count);
  bool readLine(Handle& f, std::string& line, bool& noNewline);
  long write(Handle& f, const char* src, long count);
};

// Text-mode reading as the DOS C library does it: CR LF gives LF, a lone CR stays, and 0x1A ends the
// file (the position stays on it, so every later read gives 0).
long DosFileSystem::Impl::readText(Handle& f, char* dst, long count) {
  char raw[4096];
  long out = 0;
  while (out < count) {
    off_t pos = lseek(f.fd, 0, SEEK_CUR);
    // At least two bytes are asked for each time, so a CR at the front always has its successor in
    // view and the loop moves forward.
    long want = std::min<long>(sizeof raw, count - out + 1);  // one more, to see the LF after a CR
    // pread leaves the file position alone; it is moved below by just the bytes used, so bytes
    // read ahead are seen again by the next call.
    ssize_t got = pread(f.fd, raw, size_t(want), pos);
    if (got < 0) {
      hostFailure(errno, false);
      return -1;
    }
    long used = 0;
    // Fewer bytes than asked for are taken as the end of the file.
    bool end = got < want;
    while (used < got && out < count) {
      char c = raw[used];
      if (c == kCtrlZ) {
        end = true;
        break;
      }
      // At the end of the file there is nothing more to see, and the CR is delivered as it is.
      if (c == '\r' && used + 1 == got && !end) break;  // read again from the CR to see what follows
      // For "A", CR, LF with a count of 2, three bytes are fetched, the CR is skipped, and "A" and
      // LF are returned with the position at 3.
      if (c == '\r' && used + 1 < got && raw[used + 1] == '\n') c = raw[++used];
      dst[out++] = c;
      ++used;
    }
    lseek(f.fd, pos + used, SEEK_SET);
    if (end) break;
  }
  return out;
}

// Lines come from a buffer of the handle, filled a few kilobytes at a time, as the C library's stream
// does: one host read for many lines.
bool DosFileSystem::Impl::readLine(Handle& f, std::string& line, bool& noNewline) {
  constexpr size_t kAhead = 4096;
  line.clear();
  noNewline = true;
  for (;;) {
    if (f.aheadLeft() == 0) {
      f.ahead.resize(kAhead);
      f.aheadAt = f.aheadEnd = 0;
      ssize_t got;
      do {
        got = ::read(f.fd, f.ahead.data(), kAhead);
      } while (got < 0 && errno == EINTR);
      if (got < 0) return hostFailure(errno, false);
      if (got == 0) return !line.empty();  // the end of the file
      f.aheadEnd = size_t(got);
    }
    const char* p = f.ahead.data() + f.aheadAt;
    const size_t left = f.aheadLeft();
    size_t n = 0;
    while (n < left && p[n] != '\n' && !(f.text && p[n] == kCtrlZ)) ++n;
    line.append(p, n);
    f.aheadAt += n;
    if (n < left && p[n] == '\n') {
      ++f.aheadAt;
      if (f.text && !line.empty() && line.back() == '\r') line.pop_back();
      noNewline = false;
      return true;
    }
    if (n < left) return !line.empty();  // 0x1A, where the position stays
  }
}

// Writes at the position (at the end in append modes).  Text mode writes LF as CR LF.  Under a space
// override only what fits in the free bytes is written, never half of a CR LF; the result counts the
// caller's bytes that reached the file.
long DosFileSystem::Impl::write(Handle& f, const char* src, long count) {
  std::string out;
  if (f.text) {
    for (long i = 0; i < count; ++i) {
      if (src[i] == '\n') out += '\r';
      out += src[i];
    }
  } else {
    out.assign(src, size_t(count));
  }
  struct stat st {};
  fstat(f.fd, &st);
  // In append modes the host writes at the end of the file whatever the position is, so the space
  // is reckoned from there.
  int64_t start = f.append ? st.st_size : lseek(f.fd, 0, SEEK_CUR);
  long allowed = long(out.size());
  Drive& d = drives[size_t(f.drive)];
  if (d.freeBytes) {
    // Overwriting bytes already in the file costs no space. With 100 bytes in the file, the
    // position at 90 and 5 bytes free, 15 may be written.
    allowed = long(std::clamp<int64_t>(st.st_size + *d.freeBytes - start, 0, allowed));
    // The cut would fall between a CR and its LF, so the CR is left out as well.
    if (f.text && allowed > 0 && allowed < long(out.size()) && out[size_t(allowed)] == '\n') --allowed;
  }
  long written = writeAll(f.fd, out.data(), allowed);
  if (written < 0) {
    hostFailure(errno, true);
    return -1;
  }
  // Only the growth of the file is charged: 15 bytes written from 90 into a file of 100 use up 5.
  credit(f.drive, -std::max<int64_t>(0, start + written - st.st_size));
  if (!f.text) return written;
  // Every LF in the output carries an added CR before it.
  long added = long(std::count(out.begin(), out.begin() + written, '\n'));
  // A host write that stopped after the CR but before its LF has not delivered that LF, so the
  // lone CR is taken off too. For "A", LF, "B" with 2 bytes written, the result is 1.
  if (written < long(out.size()) && out[size_t(written)] == '\n') ++added;
  return written - added;
}

// --- Drives and test controls ----------------------------------------------------------------------------

DosFileSystem::DosFileSystem() : impl_(std::make_unique<Impl>()) {}
DosFileSystem::~DosFileSystem() {
  // Returns the host descriptors that are still open; the handle table itself would not close
  // them.
  closeAll();
}

int DosFileSystem::lastError() const {
  return impl_->error;
}

bool DosFileSystem::mapDrive(char letter, const std::string& hostFolder) {
  int i = driveIndex(letter);
  if (i < 0) return false;
  // The root is kept with its links resolved, because the test for entries outside the drive
  // compares it with resolved paths.
  char* real = realpath(hostFolder.c_str(), nullptr);
  struct stat st {};
  bool ok = real && stat(real, &st) == 0 && S_ISDIR(st.st_mode);
  if (ok) {
    // Reached only for a real folder, so a failed call leaves an earlier mapping as it was.
    // Handles already open on the drive stay open.
    impl_->drives[size_t(i)].folder = hostFolder;
    impl_->drives[size_t(i)].root = real;
    impl_->currentDirs[size_t(i)].clear();
  }
  std::free(real);
  return ok;
}

bool DosFileSystem::isMapped(char letter) const {
  int i = driveIndex(letter);
  return i >= 0 && impl_->drives[size_t(i)].mapped();
}

std::string DosFileSystem::driveFolder(char letter) const {
  int i = driveIndex(letter);
  return i >= 0 ? impl_->drives[size_t(i)].folder : std::string();
}

void DosFileSystem::setSpace(char letter, int64_t freeBytes, int64_t totalBytes) {
  int i = driveIndex(letter);
  if (i < 0) return;
  impl_->drives[size_t(i)].totalBytes = std::max<int64_t>(totalBytes, 0);
  // Free bytes are limited by the total after negatives are raised to 0, so free never exceeds
  // total.
  impl_->drives[size_t(i)].freeBytes = std::clamp<int64_t>(freeBytes, 0, std::max<int64_t>(totalBytes, 0));
}

void DosFileSystem::clearSpaceOverride(char letter) {
  int i = driveIndex(letter);
  if (i < 0) return;
  // Writes are no longer limited or counted after this, and diskSpace asks the host again.
  impl_->drives[size_t(i)].freeBytes.reset();
  impl_->drives[size_t(i)].totalBytes.reset();
}

void DosFileSystem::setDriveFault(char letter, std::optional<uint8_t> criticalCode, bool writesOnly) {
  int i = driveIndex(letter);
  if (i < 0) return;
  // An empty code removes the fault.
  impl_->drives[size_t(i)].fault = criticalCode;
  impl_->drives[size_t(i)].faultWritesOnly = writesOnly;
}

void DosFileSystem::failWriteOperation(char letter, int at, bool stop, uint8_t criticalCode) {
  int i = driveIndex(letter);
  if (i < 0) return;
  Impl::Drive& d = impl_->drives[size_t(i)];
  d.writeCount = 0;
  d.failAt = std::max(at, 0);
  d.stopAtFailure = stop;
  d.failCode = criticalCode;
}

int DosFileSystem::writeOperations(char letter) const {
  int i = driveIndex(letter);
  return i < 0 ? 0 : impl_->drives[size_t(i)].writeCount;
}

void DosFileSystem::setCriticalErrorHandler(std::function<void(uint8_t code)> handler) {
  impl_->onCritical = std::move(handler);
}

// --- Current drive and directories ----------------------------------------------------------------------

int DosFileSystem::currentDrive() const {
  return impl_->currentDrive;
}

bool DosFileSystem::selectDrive(int drive) {
  if (drive < 0 || drive >= 26) return impl_->fail(doserr::kInvalidDrive);
  // The drive need not be mapped; one that is not fails only when a path on it is used.
  impl_->currentDrive = drive;
  return true;
}

std::string DosFileSystem::currentDirectory(int drive) const {
  if (drive < 0 || drive >= 26) return std::string();
  // Has no drive letter and no leading backslash, so the root gives an empty text.
  return joinParts(impl_->currentDirs[size_t(drive)]);
}

bool DosFileSystem::changeDirectory(const std::string& dosPath) {
  auto loc = impl_->locate(dosPath);
  if (!loc) return false;
  if (!loc->isDirectory()) return impl_->fail(doserr::kPathNotFound);
  // Sets the directory of the drive named in the path, without making that drive current.
  impl_->currentDirs[size_t(loc->drive)] = loc->parts;
  return true;
}

bool DosFileSystem::makeDirectory(const std::string& dosPath) {
  auto loc = impl_->locate(dosPath);
  if (!loc) return false;
  if (loc->isRoot() || loc->entry || !impl_->freeHostName(*loc)) return impl_->fail(doserr::kAccessDenied);
  if (!impl_->ready(loc->drive, true)) return false;
  if (mkdir(loc->hostPath().c_str(), 0777) != 0) return impl_->hostFailure(errno, true);
  impl_->listings.added(loc->hostDir, loc->parts.back());
  return true;
}

bool DosFileSystem::removeDirectory(const std::string& dosPath) {
  auto loc = impl_->locate(dosPath);
  if (!loc) return false;
  if (loc->isRoot()) return impl_->fail(doserr::kAccessDenied);
  if (!loc->isDirectory()) return impl_->fail(doserr::kPathNotFound);
  if (loc->parts == impl_->currentDirs[size_t(loc->drive)]) return impl_->fail(doserr::kCurrentDirectory);
  if (!impl_->ready(loc->drive, true)) return false;
  if (rmdir(loc->hostPath().c_str()) != 0) return impl_->hostFailure(errno, true);
  impl_->listings.removed(loc->hostDir, loc->entry->hostName);
  impl_->listings.forget(loc->hostPath());
  return true;
}

bool DosFileSystem::directoryExists(const std::string& dosPath) {
  auto loc = impl_->locate(dosPath);
  // A missing path gives false, but an unmapped or failing drive also raises its critical error on
  // the way.
  return loc && loc->isDirectory();
}

bool DosFileSystem::fileExists(const std::string& dosPath) {
  auto loc = impl_->locate(dosPath);
  return loc && loc->entry && !loc->entry->directory;
}

// --- Files ----------------------------------------------------------------------------------------------

int DosFileSystem::open(const std::string& dosPath, const char* mode) {
  auto m = parseMode(mode);
  if (!m) return impl_->fail(doserr::kInvalidAccess, -1);
  int h = kFirstHandle;
  while (h < kHandleCount && impl_->handles[size_t(h)].fd >= 0) ++h;
  if (h == kHandleCount) return impl_->fail(doserr::kTooManyOpenFiles, -1);
  auto loc = impl_->locate(dosPath);
  if (!loc) return -1;
  if (loc->isDirectory()) return impl_->fail(doserr::kAccessDenied, -1);
  const auto& entry = loc->entry;
  if (!entry && m->mustExist) return impl_->fail(doserr::kFileNotFound, -1);
  if (entry && entry->readOnly && m->write) return impl_->fail(doserr::kAccessDenied, -1);
  bool modifies = !entry || m->truncate;
  if (!entry && !impl_->freeHostName(*loc)) return impl_->fail(doserr::kAccessDenied, -1);
  if (modifies && !impl_->ready(loc->drive, true)) return -1;

  int flags = (m->read && m->write ? O_RDWR : m->write ? O_WRONLY : O_RDONLY) | O_CLOEXEC;
  if (m->truncate) flags |= O_TRUNC;
  if (m->append) flags |= O_APPEND;
  if (!entry) flags |= O_CREAT | O_EXCL | O_NOFOLLOW;
  int fd = ::open(loc->hostPath().c_str(), flags, 0666);
  if (fd < 0) {
    impl_->hostFailure(errno, modifies);
    return -1;
  }
  if (!entry) impl_->listings.added(loc->hostDir, loc->parts.back());
  if (entry && m->truncate) impl_->credit(loc->drive, entry->size);
  // "a+" in text mode takes a 0x1A off the end, so that what is appended can be read.
  if (m->append && m->read && m->text && entry && entry->size > 0) {
    char last = 0;
    if (pread(fd, &last, 1, entry->size - 1) == 1 && last == kCtrlZ && ftruncate(fd, entry->size - 1) == 0) {
      impl_->credit(loc->drive, 1);
    }
  }
  Impl::Handle& opened = impl_->handles[size_t(h)];
  opened = Impl::Handle{};
  opened.fd = fd;
  opened.drive = loc->drive;
  opened.text = m->text;
  opened.canRead = m->read;
  opened.canWrite = m->write;
  opened.append = m->append;
  return h;
}

long DosFileSystem::read(int handle, void* buffer, long count) {
  Impl::Handle* f = impl_->usable(handle, false);
  if (!f) return -1;
  // A count of 0 or less succeeds with 0, but only after the handle and drive have been tested.
  if (count <= 0) return 0;
  auto* dst = static_cast<char*>(buffer);
  if (f->text) return impl_->readText(*f, dst, count);
  long n = readAll(f->fd, dst, count);
  if (n < 0) impl_->hostFailure(errno, false);
  return n;
}

bool DosFileSystem::readToEnd(int handle, std::vector<uint8_t>& bytes) {
  bytes.clear();
  const long at = tell(handle);
  const long total = size(handle);
  // One byte more than the file holds, so that the end is seen in the same read.
  long want = at >= 0 && total > at ? total - at + 1 : 1;
  for (;;) {
    const size_t have = bytes.size();
    bytes.resize(have + size_t(want));
    const long got = read(handle, bytes.data() + have, want);
    bytes.resize(have + size_t(std::max(got, 0L)));
    if (got < 0) return false;
    if (got < want) return true;
    want = 4096;  // the file grew meanwhile
  }
}

bool DosFileSystem::readLine(int handle, std::string& line, bool* noNewline) {
  line.clear();
  Impl::Handle* f = impl_->usable(handle, false, nullptr, /*lines=*/true);
  bool unterminated = true;
  bool ok = f && impl_->readLine(*f, line, unterminated);
  if (noNewline) *noNewline = unterminated;
  return ok;
}

long DosFileSystem::write(int handle, const void* buffer, long count) {
  bool stopped = false;
  Impl::Handle* f = impl_->usable(handle, true, &stopped);
  if (!f) {
    // A program stopped in the middle of a write leaves part of it in the file.
    if (Impl::Handle* cut = stopped ? impl_->handle(handle) : nullptr; cut && count > 1)
      impl_->write(*cut, static_cast<const char*>(buffer), count / 2);
    return -1;
  }
  if (count <= 0) return 0;
  return impl_->write(*f, static_cast<const char*>(buffer), count);
}

long DosFileSystem::seek(int handle, long offset, int whence) {
  Impl::Handle* f = impl_->handle(handle);
  if (!f) return -1;
  if (whence < 0 || whence > 2) return impl_->fail(doserr::kInvalidFunction, -1);
  // Offsets are in host bytes, so in a text file each CR counts although reading drops it. The
  // drive's readiness is not tested here.
  off_t pos = lseek(f->fd, offset, whence == 0 ? SEEK_SET : whence == 1 ? SEEK_CUR : SEEK_END);
  if (pos < 0) return impl_->fail(doserr::kInvalidFunction, -1);
  return long(pos);
}

long DosFileSystem::tell(int handle) const {
  const Impl::Handle* f = impl_->handle(handle);
  return f ? long(lseek(f->fd, 0, SEEK_CUR)) - long(f->aheadLeft()) : -1;
}

long DosFileSystem::size(int handle) const {
  const Impl::Handle* f = impl_->handle(handle);
  struct stat st {};
  return f && fstat(f->fd, &st) == 0 ? long(st.st_size) : -1;
}

bool DosFileSystem::close(int handle) {
  Impl::Handle* f = impl_->handle(handle, /*keepAhead=*/true);
  if (!f) return false;
  ::close(f->fd);
  *f = Impl::Handle{};
  return true;
}

bool DosFileSystem::commit(int handle) {
  Impl::Handle* f = impl_->handle(handle);
  if (!f) return false;
  if (!f->canWrite) return true;
  if (!impl_->ready(f->drive, true)) return false;
  if (::fsync(f->fd) != 0 && errno != EINVAL && errno != EROFS) return impl_->hostFailure(errno, true);
  return true;
}

bool DosFileSystem::fileTime(int handle, uint16_t& date, uint16_t& time) const {
  const Impl::Handle* f = impl_->handle(handle);
  struct stat st {};
  if (!f || fstat(f->fd, &st) != 0) return false;
  packTimestamp(st.st_mtime, date, time);
  return true;
}

bool DosFileSystem::setFileTime(int handle, uint16_t date, uint16_t time) {
  Impl::Handle* f = impl_->handle(handle);
  if (!f) return false;
  if (!impl_->ready(f->drive, true)) return false;
  std::tm tm{};
  tm.tm_year = 1980 + (date >> 9) - 1900;
  tm.tm_mon = ((date >> 5) & 0x0F) - 1;
  tm.tm_mday = date & 0x1F;
  tm.tm_hour = time >> 11;
  tm.tm_min = (time >> 5) & 0x3F;
  tm.tm_sec = (time & 0x1F) * 2;
  tm.tm_isdst = -1;
  const time_t t = mktime(&tm);
  const timespec when[2] = {{t, 0}, {t, 0}};
  if (futimens(f->fd, when) != 0) return impl_->hostFailure(errno, true);
  return true;
}

void DosFileSystem::closeAll() {
  for (int h = kFirstHandle; h < kHandleCount; ++h) {
    // Free slots are skipped, since closing one would record an invalid-handle error.
    if (impl_->handles[size_t(h)].fd >= 0) close(h);
  }
}

int DosFileSystem::openCount() const {
  return int(
      std::count_if(impl_->handles.begin(), impl_->handles.end(), [](const auto& f) { return f.fd >= 0; }));
}

bool DosFileSystem::remove(const std::string& dosPath) {
  auto loc = impl_->locate(dosPath);
  if (!loc) return false;
  if (loc->isDirectory() || (loc->entry && loc->entry->readOnly)) return impl_->fail(doserr::kAccessDenied);
  if (!loc->entry) return impl_->fail(doserr::kFileNotFound);
  if (!impl_->ready(loc->drive, true)) return false;
  if (unlink(loc->hostPath().c_str()) != 0) return impl_->hostFailure(errno, true);
  impl_->listings.removed(loc->hostDir, loc->entry->hostName);
  impl_->credit(loc->drive, loc->entry->size);
  return true;
}

// DOS rename: the target must not exist; it may be in another directory of the same drive.  Over an
// existing file (over) the target may exist, as a file that is not read-only, and the folders are
// committed afterwards.
bool DosFileSystem::Impl::renameFile(const std::string& fromDosPath, const std::string& toDosPath,
                                     bool over) {
  auto from = locate(fromDosPath);
  if (!from) return false;
  if (from->isDirectory()) return fail(doserr::kAccessDenied);
  if (!from->entry) return fail(doserr::kFileNotFound);
  DosPath target;
  if (!parse(toDosPath, false, target)) return false;
  if (target.drive != from->drive) return fail(doserr::kNotSameDevice);
  auto to = locate(toDosPath);
  if (!to) return false;
  if (to->isDirectory() || (to->entry && (!over || to->entry->readOnly)) ||
      (!to->entry && !freeHostName(*to)))
    return fail(doserr::kAccessDenied);
  if (to->entry && from->hostPath() == to->hostPath()) return true;  // onto itself
  if (!ready(from->drive, true)) return false;
  if (::rename(from->hostPath().c_str(), to->hostPath().c_str()) != 0) return hostFailure(errno, true);
  listings.removed(from->hostDir, from->entry->hostName);
  if (to->entry) {
    credit(to->drive, to->entry->size);
  } else {
    listings.added(to->hostDir, to->parts.back());
  }
  if (over) {
    commitFolder(to->hostDir);
    if (from->hostDir != to->hostDir) commitFolder(from->hostDir);
  }
  return true;
}

bool DosFileSystem::rename(const std::string& fromDosPath, const std::string& toDosPath) {
  return impl_->renameFile(fromDosPath, toDosPath, /*over=*/false);
}

bool DosFileSystem::renameOver(const std::string& fromDosPath, const std::string& toDosPath) {
  return impl_->renameFile(fromDosPath, toDosPath, /*over=*/true);
}

// --- Directory search -----------------------------------------------------------------------------------

bool DosFileSystem::findFirst(const std::string& pattern, uint8_t attributes, FindData& data) {
  data.pending.clear();
  data.next = 0;
  data.drive = -1;
  auto loc = impl_->locate(pattern, true);
  if (!loc) return false;
  if (loc->isRoot()) return impl_->fail(doserr::kNoMoreFiles);
  // The names are taken now; each entry is inspected when it is reported.
  data.pending = impl_->listings.matching(loc->hostDir, dosnames::entryForm(loc->parts.back()));
  data.directories = attributes & attr::kDirectory;
  data.hostDir = loc->hostDir;
  data.drive = loc->drive;
  return findNext(data);
}

bool DosFileSystem::findNext(FindData& data) {
  if (data.drive < 0) return impl_->fail(doserr::kNoMoreFiles);
  if (!impl_->ready(data.drive, false)) return false;
  const std::string& root = impl_->drives[size_t(data.drive)].root;
  while (data.next < data.pending.size()) {
    auto e = impl_->listings.found(data.hostDir, root, data.pending[data.next++]);
    if (!e || (e->directory && !data.directories)) continue;  // gone since the search began, or a directory
    data.name = e->dosName;
    data.attributes =
        e->directory ? attr::kDirectory : uint8_t(attr::kArchive | (e->readOnly ? attr::kReadOnly : 0));
    data.size = uint32_t(std::min<int64_t>(e->size, UINT32_MAX));
    impl_->timestamps.pack(e->modified, data.date, data.time);
    return true;
  }
  return impl_->fail(doserr::kNoMoreFiles);
}

std::optional<DiskSpace> DosFileSystem::diskSpace(int drive) {
  if (drive < 0 || drive > 26) return impl_->fail(doserr::kInvalidDrive, std::nullopt);
  // Drives count differently here than in selectDrive: 0 is the current drive, 1 is A and 26 is Z.
  int d = drive == 0 ? impl_->currentDrive : drive - 1;
  if (!impl_->ready(d, false)) return std::nullopt;
  const Impl::Drive& dr = impl_->drives[size_t(d)];
  if (dr.freeBytes) return toDiskSpace(*dr.freeBytes, *dr.totalBytes);
  struct statvfs vfs {};
  if (statvfs(dr.root.c_str(), &vfs) != 0) {
    impl_->hostFailure(errno, false);
    return std::nullopt;
  }
  // Takes the blocks open to ordinary users, not those reserved for the system. Both counts are in
  // units of f_frsize.
  return toDiskSpace(int64_t(vfs.f_bavail) * int64_t(vfs.f_frsize),
                     int64_t(vfs.f_blocks) * int64_t(vfs.f_frsize));
}

// --- Paths ----------------------------------------------------------------------------------------------

std::string DosFileSystem::hostPath(const std::string& dosPath) {
  DosPath path;
  if (parseDosPath(dosPath, impl_->currentDrive, impl_->currentDirs, false, path) != PathFault::None)
    return "";
  const std::string& root = impl_->drives[size_t(path.drive)].root;
  if (root.empty()) return "";
  std::string host = root;
  bool missing = false;
  for (const auto& part : path.parts) {
    auto e = missing ? std::nullopt : impl_->listings.lookUp(host, root, part);
    struct stat st {};
    if (!e && lstat((host + "/" + part).c_str(), &st) == 0) return "";  // an invisible entry has that name
    missing = missing || !e;
    host += "/" + (e ? e->hostName : part);
  }
  return host;
}

bool DosFileSystem::sameHostFile(const std::string& a, const std::string& b) {
  const std::string x = hostPath(a), y = hostPath(b);
  struct stat sx {};
  struct stat sy {};
  if (x.empty() || y.empty() || stat(x.c_str(), &sx) != 0 || stat(y.c_str(), &sy) != 0) return false;
  // Device and inode identify the file, so two names that reach it through a link count as the
  // same. Both files must exist.
  return sx.st_dev == sy.st_dev && sx.st_ino == sy.st_ino;
}

std::string DosFileSystem::fullPath(const std::string& dosPath) const {
  DosPath path;
  if (parseDosPath(dosPath, impl_->currentDrive, impl_->currentDirs, false, path) != PathFault::None)
    return "";
  // Works on the text alone, without asking whether the drive is mapped or the file exists. With C
  // current and DATA its directory, "a.nj3" gives C:\DATA\A.NJ3.
  return std::string(1, char('A' + path.drive)) + ":\\" + joinParts(path.parts);
}

}  // namespace nj93::platform
