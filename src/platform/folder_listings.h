// What the DOS file system knows of host folders: an entry as a drive shows it, and for each host
// folder the listing of its 8.3 names, read once and kept until the folder changes (for the few dozen
// folders used last).  Changes made through the DOS layer update a listing in place.  Changes made by
// other programs show in the folder's modification and change times (compared to the nanosecond); a
// listing read while those times were too recent to tell a later change apart is read again before it
// lists a folder or misses a name, and a listed name found gone on the host reads the folder again.
// Only names are kept: an entry is inspected on the host each time it is looked up or reported.  A
// look-up tries the upper-case host name first, which stands for the DOS name whenever it is there and
// visible, so that a folder is read only to find a name in another case or to list it; a name of few
// letters in a large folder that the listing cannot tell is looked for in each of its cases instead.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <sys/types.h>

namespace nj93::platform {

// How much older than the clock a folder's times must be to show every later change: a few clock ticks
// of the kernel when the file system keeps nanoseconds; two seconds (FAT's step) when it keeps whole
// seconds.
inline constexpr int64_t kSettledNanoseconds = 50'000'000;
inline constexpr int64_t kSettledNanosecondsOfWholeSeconds = 2'000'000'000;

struct HostEntry {
  std::string hostName;  // as on the host
  std::string dosName;   // upper case
  bool directory = false;
  bool readOnly = false;
  int64_t size = 0;
  time_t modified = 0;
};

// The entry name of the host folder hostDir as the drive whose real root is root shows it, or nothing
// when it is invisible: not an 8.3 name, a link that leads out of the drive or nowhere, or neither a
// file nor a directory (devices, pipes, sockets).  gone, when given, tells whether nothing (any more)
// has that name on the host.  folder, when it is not -1, is hostDir held open: the entry is found
// through it.
std::optional<HostEntry> inspectHostEntry(const std::string& hostDir, const char* name,
                                          const std::string& root, bool* gone = nullptr, int folder = -1);

class FolderListings {
 public:
  // The entry that a DOS name (upper case) of hostDir stands for.  Of visible host names that differ
  // only in case the first in byte order (the upper-case one, as this layer creates them) stands for
  // the DOS name; the others are hidden.
  std::optional<HostEntry> lookUp(const std::string& hostDir, const std::string& root,
                                  const std::string& dosName);
  // The DOS names of hostDir whose entry forms match pattern11, sorted (the "file-system order" of
  // the drive), each once; no entry is inspected.  Empty when the folder cannot be read.
  std::vector<std::string> matching(const std::string& hostDir, std::string_view pattern11);
  // The entry of a DOS name that a search of hostDir found, as lookUp gives it but from the listing
  // as it is (a search reports the names it found, those gone since are skipped).
  std::optional<HostEntry> found(const std::string& hostDir, const std::string& root,
                                 const std::string& dosName);

  // Changes made through the DOS layer: an entry made in hostDir, one removed from it, and a folder
  // removed (its listing and those of the folders below it are dropped).
  void added(const std::string& hostDir, const std::string& hostName);
  void removed(const std::string& hostDir, const std::string& hostName);
  void forget(const std::string& hostDir);

 private:
  // A name of the folder in fixed fields padded with zero bytes, so that a listing of thousands of
  // names is read and sorted quickly.
  struct Name {
    uint64_t key[2];    // the bytes of the DOS name, big-endian: the numbers compare as the name does
    char hostName[16];  // as on the host
    // Takes a host name; false when it is not a valid 8.3 name.
    bool read(const char* host);
    // The DOS name (upper case) into out, padded with zero bytes.
    void dosName(char (&out)[16]) const;
    // By DOS name, then by host name (in byte order).
    bool operator<(const Name& o) const;
    bool sameDosName(const Name& o) const { return key[0] == o.key[0] && key[1] == o.key[1]; }
  };
  // What tells a folder's state: the folder itself and its modification and change times.
  struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{}, changed{};
    bool operator==(const Stamp& o) const;
  };
  // A host folder held open, closed with its listing.
  struct OpenFolder {
    int fd = -1;
    OpenFolder() = default;
    OpenFolder(OpenFolder&& o) noexcept : fd(o.fd) { o.fd = -1; }
    OpenFolder& operator=(OpenFolder&& o) noexcept;
    ~OpenFolder();
  };
  struct Listing {
    std::vector<Name> names;  // sorted by DOS name, then host name
    OpenFolder folder;        // the folder read, through which its entries are inspected
    Stamp stamp;              // the folder when it was read (or last changed through this layer)
    bool settled = false;     // the stamp was old enough when the folder was read to show any change
    bool suspect = false;     // a listed name was found gone: read the folder again
    uint64_t used = 0;        // when it was last used, in uses of any listing
  };
  // Listings kept at the most (each holds its folder open): the least recently used one is dropped
  // to make room, and read again when it is next wanted.
  static constexpr size_t kMostListings = 64;

  // The listing of hostDir, read afresh when the folder changed, when it is suspect, when it is not
  // settled and the whole listing is wanted, or when forced; nullptr when the folder cannot be read.
  // fresh tells whether it was just read.
  Listing* current(const std::string& hostDir, bool whole, bool force, bool& fresh);
  // The entry a DOS name stands for in a listing; gone tells that a listed host name has gone.
  std::optional<HostEntry> pick(Listing& l, const std::string& hostDir, const std::string& root,
                                const std::string& dosName, bool& gone) const;
  // A change made through this layer: the folder's new stamp, the listing no longer settled.
  void restamp(const std::string& hostDir, Listing& l);
  // True when the folder holds a host name that stands for dosName (read from the folder, not kept).
  static bool holds(const std::string& hostDir, const std::string& dosName);
  // True when looking for each case of dosName costs less than reading a folder of that size.
  static bool fewerCasesThanNames(const std::string& dosName, off_t folderSize);
  // The entry that a host name other than the upper-case one stands for, looked for in each case.
  static std::optional<HostEntry> inOtherCases(const std::string& hostDir, const std::string& root,
                                               const std::string& dosName);

  // A listing about to be read into a new entry: the least recently used one goes when there are
  // kMostListings.
  void makeRoom();

  std::unordered_map<std::string, Listing> listings_;
  uint64_t uses_ = 0;
};

}  // namespace nj93::platform
