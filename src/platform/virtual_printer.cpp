/*
 * Collects the bytes of a print run, interprets them as pages when the run ends, and puts the
 * rendered document on disk. The calls go begin, add as often as needed, then end. A failed end
 * leaves the run's bytes in place for another try, while success, a run without pages, or abandon
 * clears them. The content goes into a temporary file in the destination folder first, so the last
 * step is a rename within one folder.
 */
#include "platform/virtual_printer.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/escp_interpreter.h"
#include "platform/pcl_interpreter.h"
#include "platform/pdf_document.h"
#include "platform/text_document.h"

namespace nj93::platform {

namespace {

bool isFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Uses lstat, so a symbolic link whose target is gone still counts as a taken name; isFolder
// follows links instead.
bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// "out.pdf" gives ".", "/out.pdf" gives "/" and "/a/out.pdf" gives "/a".
std::string parentOf(const std::string& file) {
  size_t slash = file.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : file.substr(0, slash);
}

std::string joined(const std::string& folder, const std::string& name) {
  return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Called once, from the constructor, so a later change of directory does not move the output. The
// path stays relative if the current directory cannot be read.
std::string absolute(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (::getcwd(cwd, sizeof cwd) == nullptr) return path;
  std::string base = cwd;
  std::string rest = path.rfind("./", 0) == 0 ? path.substr(2) : path;
  return joined(base, rest);
}

// The document name as a file name: letters, digits and the few marks a DOS name may hold.
std::string fileBaseName(const std::string& name) {
  // Other characters are dropped, dots and slashes among them, so the name cannot lead out of the
  // folder: "A/B.C" becomes "ABC". If nothing is left, the name is PRINT.
  std::string out;
  for (char c : name) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '$' || c == '!' || c == '#' || c == '&')
      out += c;
  }
  return out.empty() ? "PRINT" : out;
}

std::string systemError(const std::string& what, int err) {
  return what + ": " + std::strerror(err);
}

// Writes the bytes into a new file beside target, with the permissions a new file gets; its name, or
// nothing with error set.
std::string writeTemporary(const std::string& folder, const std::string& bytes, std::string& error) {
  // Shared by all printers of the process; with the process id it keeps their temporary names
  // apart.
  static std::atomic<unsigned> serial{0};
  std::string name;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    name = joined(folder, ".nj93-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".part");
    // O_EXCL refuses a name that exists, and the loop then tries the next serial number; another
    // error ends it at once.
    fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = systemError(folder, errno);
    return "";
  }
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so it is reported as a full disk.
      error = systemError(folder, n < 0 ? errno : ENOSPC);
      ::close(fd);
      ::unlink(name.c_str());
      return "";
    }
    done += size_t(n);
  }
  // The data is flushed before the rename gives it the final name. EINVAL and EROFS mean that the
  // target does not support syncing, which is not a failed write.
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
    error = systemError(folder, errno);
    ::close(fd);
    ::unlink(name.c_str());
    return "";
  }
  // Some file systems report a failed write only at close.
  if (::close(fd) != 0) {
    error = systemError(folder, errno);
    ::unlink(name.c_str());
    return "";
  }
  return name;
}

// Gives the complete file its name without replacing a file there; false when one is there.
bool renameIfFree(const std::string& from, const std::string& to, int& err) {
  // The check and the rename are one step in the kernel, so a file created meanwhile is not
  // overwritten.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  err = errno;
  if (err == EEXIST) return false;
  if (err != EINVAL && err != ENOSYS) return false;
  // A file system without the no-replace rename: look first.
  if (exists(to)) {
    err = EEXIST;
    return false;
  }
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  err = errno;
  return false;
}

}  // namespace

PrintedDocument interpretPrintStream(PrinterModel model, std::string_view bytes) {
  return speaksPcl(model) ? interpretPcl(bytes) : interpretEscp(model, bytes);
}

std::string unknownCodesWarning(const WrittenDocument& d) {
  if (d.unknownCodes == 0) return "";
  std::string name = d.path.substr(d.path.rfind('/') + 1);
  return name + ": " + std::to_string(d.unknownCodes) + (d.unknownCodes == 1 ? " code" : " codes") +
         " that the " + std::string(printerModelName(d.model)) + " does not know " +
         (d.unknownCodes == 1 ? "was" : "were") + " skipped";
}

VirtualPrinter::VirtualPrinter(DocumentFormat format, const std::string& path, bool makesFolder)
    : format_(format), path_(absolute(path)), makesFolder_(makesFolder) {
  // The trailing slash makes folder() true even before the folder exists.
  if (makesFolder_ && !path_.empty() && path_.back() != '/') path_ += '/';
}

bool VirtualPrinter::folder() const {
  return (!path_.empty() && path_.back() == '/') || isFolder(path_);
}

bool VirtualPrinter::ready() const {
  std::string dir = folder() ? path_ : parentOf(path_);
  // For a folder still to be made, its parent must be writable: with "/a/out/" missing, "/a" is
  // checked.
  if (makesFolder_ && !isFolder(dir)) dir = parentOf(dir.back() == '/' ? dir.substr(0, dir.size() - 1) : dir);
  return isFolder(dir) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

void VirtualPrinter::begin(const PrintRunInfo& info) {
  abandon();
  info_ = info;
  running_ = true;
}

void VirtualPrinter::abandon() {
  running_ = false;
  bytes_.clear();
}

bool VirtualPrinter::end(std::string& error, WrittenDocument& written, bool& wroteOne) {
  wroteOne = false;
  if (!running_) return true;
  // The whole run is interpreted here, not in add, so a repeated end starts again from the same
  // bytes.
  PrintedDocument doc = interpretPrintStream(info_.model, bytes_);
  if (doc.pages.empty()) {
    abandon();
    return true;
  }
  std::string content;
  if (format_ == DocumentFormat::Pdf) {
    if (!renderPdf(doc, info_.documentName, content, error)) return false;
  } else {
    content = renderText(doc);
  }
  const bool toFolder = folder();
  const std::string dir = toFolder ? path_ : parentOf(path_);
  // mkdir makes one level only, so a missing parent fails here.
  if (makesFolder_ && !isFolder(dir) && ::mkdir(dir.c_str(), 0777) != 0) {
    error = systemError(dir, errno);
    return false;
  }
  if (!isFolder(dir)) {
    error = dir + ": no such folder";
    return false;
  }
  const std::string temporary = writeTemporary(dir, content, error);
  if (temporary.empty()) return false;
  std::string target;
  if (!toFolder) {
    target = path_;
    // Replaces an earlier document in one step: a reader finds either the old file or the complete
    // new one.
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
      error = systemError(target, errno);
      ::unlink(temporary.c_str());
      return false;
    }
  } else {
    const std::string base = fileBaseName(info_.documentName);
    bool named = false;
    // Only a taken name moves on to the next number: SMITHJ.pdf, SMITHJ-2.pdf, SMITHJ-3.pdf. Other
    // errors stop the search.
    for (int n = 1; n < 100000 && !named; ++n) {
      target = joined(dir, base + (n == 1 ? "" : "-" + std::to_string(n)) + extension());
      int err = 0;
      named = renameIfFree(temporary, target, err);
      if (!named && err != EEXIST) {
        error = systemError(target, err);
        break;
      }
    }
    if (!named) {
      if (error.empty()) error = dir + ": no free name for " + base + extension();
      ::unlink(temporary.c_str());
      return false;
    }
  }
  written = WrittenDocument{target, info_.model, int(doc.pages.size()), doc.unknownCodes};
  wroteOne = true;
  // The bytes are given up only now that the document has its final name.
  abandon();
  return true;
}

}  // namespace nj93::platform
