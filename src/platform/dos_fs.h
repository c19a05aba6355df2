// The DOS file services the program uses, over host folders mapped as drive letters (like an emulator's
// mounts).  A DOS path is resolved inside its drive's folder: ".." never climbs above a drive's root,
// names are DOS 8.3 names (created upper case, looked up without regard to case), and host files whose
// names are not valid 8.3 names are invisible.  Files are DOS handles; text mode behaves as the DOS C
// library did (CR LF <-> LF, 0x1A ends a text file).  An unmapped drive, or a drive a test has made fail,
// raises a critical error: the installed handler gets the code and the operation fails.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nj93::platform {

// DOS critical-error codes (the low byte of DI given to the int 24h handler).
namespace critical {
inline constexpr uint8_t kWriteProtect = 0x00;
inline constexpr uint8_t kNotReady = 0x02;
inline constexpr uint8_t kSeekError = 0x06;
inline constexpr uint8_t kWriteFault = 0x0A;
inline constexpr uint8_t kReadFault = 0x0B;
inline constexpr uint8_t kGeneralFailure = 0x0C;
}  // namespace critical

// DOS error codes left by a failed call (int 21h AX on carry).  After a critical error the code is the
// extended error that DOS gives for it: 19 + the critical-error code (21 not ready, 29 write fault).
namespace doserr {
inline constexpr int kNone = 0;
inline constexpr int kInvalidFunction = 1;
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidHandle = 6;
inline constexpr int kInvalidAccess = 12;
inline constexpr int kInvalidDrive = 15;
inline constexpr int kCurrentDirectory = 16;
inline constexpr int kNotSameDevice = 17;
inline constexpr int kNoMoreFiles = 18;
inline constexpr int kWriteProtected = 19;
inline constexpr int kNotReady = 21;
inline constexpr int kWriteFault = 29;
inline constexpr int kReadFault = 30;
inline constexpr int kFileExists = 80;
inline constexpr int fromCritical(uint8_t code) {
  return 19 + code;
}
}  // namespace doserr

// File attribute bits.
namespace attr {
inline constexpr uint8_t kReadOnly = 0x01;
inline constexpr uint8_t kHidden = 0x02;
inline constexpr uint8_t kSystem = 0x04;
inline constexpr uint8_t kVolume = 0x08;
inline constexpr uint8_t kDirectory = 0x10;
inline constexpr uint8_t kArchive = 0x20;
}  // namespace attr

// Free and total space as int 21h AH=36h reports it.
struct DiskSpace {
  uint32_t availableClusters = 0;
  uint32_t totalClusters = 0;
  uint32_t sectorsPerCluster = 0;
  uint32_t bytesPerSector = 0;
  int64_t freeBytes() const { return int64_t(availableClusters) * sectorsPerCluster * bytesPerSector; }
  int64_t totalBytes() const { return int64_t(totalClusters) * sectorsPerCluster * bytesPerSector; }
};

// The disk transfer area of find-first / find-next.
struct FindData {
  std::string name;  // "NAME.EXT" as DOS shows it, upper case
  uint8_t attributes = 0;
  uint16_t time = 0;  // DOS packed time of the last write
  uint16_t date = 0;  // DOS packed date of the last write
  uint32_t size = 0;
  // Search state, private to the file system: the DOS names still to report, in order.
  std::vector<std::string> pending;
  size_t next = 0;
  std::string hostDir;
  int drive = -1;
  bool directories = false;
};

class DosFileSystem {
 public:
  DosFileSystem();
  ~DosFileSystem();
  DosFileSystem(const DosFileSystem&) = delete;
  DosFileSystem& operator=(const DosFileSystem&) = delete;

  // --- Drives ---------------------------------------------------------------------------------------
  // Maps drive letter (A-Z, either case) to an existing host folder.  Returns false when it is not one.
  bool mapDrive(char letter, const std::string& hostFolder);
  bool isMapped(char letter) const;
  // The host folder of a mapped drive ("" when unmapped).
  std::string driveFolder(char letter) const;

  // --- Test controls ----------------------------------------------------------------------------------
  // Free and total bytes a drive reports instead of the host's, in whole clusters (512 bytes up to
  // 32 MB in all, so multiples of 512 are reported exactly; 20,000 free bytes read as 19,968).
  // Writes may use only the free bytes: a write that does not fit writes what fits (a short write).
  // Files that grow take free bytes; files removed or truncated give theirs back.
  void setSpace(char letter, int64_t freeBytes, int64_t totalBytes);
  void clearSpaceOverride(char letter);
  // Makes every operation on the drive fail with this critical error (kNotReady, kWriteFault, ...), or
  // only its writes (writesOnly: creating, truncating, writing, removing, renaming, making and removing
  // directories) so that reads still succeed.  Files already open fail too.  Nothing clears it.
  void setDriveFault(char letter, std::optional<uint8_t> criticalCode, bool writesOnly = false);
  // Counts the write operations of a drive from now on (creating or truncating a file, writing,
  // committing, setting a file's date, removing, renaming, making and removing directories) and makes
  // the one numbered at (1: the next one) fail with the critical error code, as a drive that fails at
  // that moment.  With stop every write operation after it fails too, as when the program is stopped
  // there: nothing it does afterwards reaches the disk, and a write stopped in the middle leaves the
  // first half of its bytes in the file.  at 0 fails nothing (the count goes on).
  void failWriteOperation(char letter, int at, bool stop = false,
                          uint8_t criticalCode = critical::kWriteFault);
  // The write operations of the drive since failWriteOperation last started the count (since it was
  // mapped before that), the failed ones included.
  int writeOperations(char letter) const;

  // The program's critical-error handler (int 24h): called with the critical-error code whenever a
  // drive fails (an unmapped drive is not ready; a host I/O error is a read or write fault); the
  // failing call then returns an error.  DOS never asks the user.
  void setCriticalErrorHandler(std::function<void(uint8_t code)> handler);

  // --- Current drive and directories ---------------------------------------------------------------------
  int currentDrive() const;  // 0 = A:; C: at start
  // Any drive 0-25 can be selected, as on DOS; an unmapped one then fails as not ready when used.
  bool selectDrive(int drive);
  // The current directory of a drive as DOS gives it, without drive and leading backslash ("" at the
  // root, "DU93" or "DU93\SUB" below it).  drive 0 = A:.
  std::string currentDirectory(int drive) const;
  bool changeDirectory(const std::string& dosPath);
  bool makeDirectory(const std::string& dosPath);
  bool removeDirectory(const std::string& dosPath);
  // Directories are made with the upper-case name.  A drive's root, a directory that is not empty and
  // the current directory of its drive cannot be removed.
  // True when the path names an existing directory (a drive's root included).
  bool directoryExists(const std::string& dosPath);
  // True when the path names an existing file.
  bool fileExists(const std::string& dosPath);

  // --- Files ---------------------------------------------------------------------------------------------
  // Opens a file with a C-library mode: "r", "w", "a", "r+", "w+", "a+", followed by "b" (binary) or
  // "t" (text, the default).  "w" modes create or truncate; "r" modes need an existing file; "a" modes
  // write at the end ("a+" in text mode takes a final 0x1A off first).  New files get the upper-case
  // name; a read-only file cannot be opened for writing.  Returns a handle (5 to 19, as the DOS handle
  // table of a process) or -1; lastError() tells why.
  int open(const std::string& dosPath, const char* mode);
  // Bytes read (0 at the end of the file), or -1 on an error.  Text mode drops CR before LF and stops
  // at 0x1A.
  long read(int handle, void* buffer, long count);
  // Reads from the position to the end of the file into bytes (what they held is replaced), in one
  // read of the size the file has (text mode as read does it).  False after an error; bytes then hold
  // what was read before it.
  bool readToEnd(int handle, std::vector<uint8_t>& bytes);
  // Reads one text line into line (without the LF; a CR before the LF is dropped in text mode).  False
  // at the end of the file with nothing read.  noNewline tells whether the line ended without LF.
  bool readLine(int handle, std::string& line, bool* noNewline = nullptr);
  // Bytes written: fewer than count when the drive is full (a short write); -1 on an error.  Text mode
  // writes LF as CR LF.
  long write(int handle, const void* buffer, long count);
  long writeText(int handle, const std::string& text) {
    return write(handle, text.data(), long(text.size()));
  }
  // whence: 0 from the start, 1 from the current position, 2 from the end.  Returns the new position or -1.
  long seek(int handle, long offset, int whence);
  // The position and the size in bytes; -1 for a handle that is not open.
  long tell(int handle) const;
  long size(int handle) const;
  bool close(int handle);
  // Commits a file (int 21h AH=68h): what was written through the handle is on the disk when it
  // returns.  A handle open for reading only has nothing to commit.
  bool commit(int handle);
  // The date and time of a file's last write, and setting them (int 21h AX=5700h and 5701h), in DOS's
  // packed form.  A file keeps the date it is given until it is written again.
  bool fileTime(int handle, uint16_t& date, uint16_t& time) const;
  bool setFileTime(int handle, uint16_t date, uint16_t time);
  // Closes every open handle (leaving the tax-return menu closes every open file).
  void closeAll();
  int openCount() const;

  // Removes a file (not a directory, not a read-only file).
  bool remove(const std::string& dosPath);
  // DOS rename of a file: fails when the target exists (in any case); may move the file to another
  // directory of the same drive, never to another drive.  The target gets the upper-case name.
  bool rename(const std::string& fromDosPath, const std::string& toDosPath);
  // Renames a file over the one the target names in one step, so that at every moment the target's
  // name holds either the file it held or the new one; a target that does not exist is made as rename
  // makes it (an existing one keeps its host name).  The target may not be a directory or a read-only
  // file; the rules of rename hold otherwise.  The folder is committed afterwards, so that the new
  // entry lasts.
  bool renameOver(const std::string& fromDosPath, const std::string& toDosPath);

  // find-first / find-next over a pattern such as "C:\DU93\*.NJ3" with DOS wildcard rules ('*' and '?'
  // on name and extension apart; '?' also matches a missing character); attributes 0 finds normal
  // files only, kDirectory directories too (never "." and "..").  Entries come sorted by name, the
  // drive's fixed "file-system order".  False with kNoMoreFiles when nothing (more) matches.
  bool findFirst(const std::string& pattern, uint8_t attributes, FindData& data);
  bool findNext(FindData& data);

  // Free and total space of a drive (drive 0 = the current drive, 1 = A:, 2 = B:, as int 21h AH=36h),
  // host values capped at 2 GB.  Nothing when the drive is invalid or fails.
  std::optional<DiskSpace> diskSpace(int drive);
  // The same for a drive named by its letter, either case; nothing for a character that is no drive
  // letter.  The program's paths name their drive by their first character.
  std::optional<DiskSpace> diskSpaceOf(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 32);
    if (letter < 'A' || letter > 'Z') return std::nullopt;
    return diskSpace(letter - 'A' + 1);
  }

  // The DOS error of the last failed call (doserr); calls that succeed leave it as it was.
  int lastError() const;

  // The host path of a DOS path inside its drive's folder: existing entries by their host names, the
  // parts that do not exist yet upper case, as they would be created.  "" when the path is invalid,
  // the drive unmapped, or a part is an invisible host entry.  Raises no critical error.  Only the
  // host side uses it (program launch, printer files).
  std::string hostPath(const std::string& dosPath);
  // True when both DOS paths name one existing host file, also when they reach it through two drives
  // (or a drive and a directory of another) mapped to one host folder.
  bool sameHostFile(const std::string& a, const std::string& b);

  // Turns a DOS path into an absolute DOS path with drive, backslashes, upper case and ".", ".."
  // resolved (never above the root): "c:sub\..\x.njc" -> "C:\DU93\X.NJC".  Empty when the drive letter
  // is not a letter or a name is not a valid 8.3 name.
  std::string fullPath(const std::string& dosPath) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// True when name is a valid DOS 8.3 file name (no path), of either case.
bool isValid83Name(const std::string& name);

}  // namespace nj93::platform
