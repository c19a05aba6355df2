// Moving the temporary storage file to the directory a changed tempPath names.
#include <array>
#include <string>
#include <vector>

#include "core/session.h"
#include "files/file_utilities.h"
#include "forms/join_path.h"
#include "setup/setup_menu.h"

namespace nj93::setup {

namespace {

constexpr long kCopyChunk = 512;

// Fills the new file with the old one's bytes, or, when the old file cannot be opened, with what the
// run has written into it (the copies in it must not be lost with it).
bool copyInto(Session& s, int from, int to) {
  platform::DosFileSystem& dos = s.pf.dos;
  if (from < 0) {
    const std::vector<uint8_t>& image = s.proc.tempStoreImage;
    const long size = static_cast<long>(image.size());
    return size == 0 || dos.write(to, image.data(), size) == size;
  }
  if (dos.seek(from, 0, 0) != 0) return false;
  std::array<uint8_t, kCopyChunk> buffer{};
  for (;;) {
    const long got = dos.read(from, buffer.data(), kCopyChunk);
    if (got < 0) return false;
    if (got == 0) return true;
    if (dos.write(to, buffer.data(), got) != got) return false;
  }
}

}  // namespace

bool moveTempStore(Session& s) {
  platform::DosFileSystem& dos = s.pf.dos;
  startup::ProcessState& p = s.proc;
  const std::string newPath = forms::joinPath(s.options.tempPath, "TEMP!", ".S93");
  // Only a file opened since the return was started or loaded holds anything; another spelling of the
  // same directory has nothing to move.
  if (p.tempStoreUsed && !files::sameFile(s, p.tempStorePath, newPath)) {
    const bool wasOpen = p.tempStoreFile >= 0;
    const int from = wasOpen ? p.tempStoreFile : dos.open(p.tempStorePath, "r+b");
    const int to = dos.open(newPath, "w+b");
    if (to < 0 || !copyInto(s, from, to)) {
      // The old file stays the temporary storage, as it was.
      if (to >= 0) {
        dos.close(to);
        dos.remove(newPath);
      }
      if (!wasOpen && from >= 0) dos.close(from);
      s.messages.showMessage(19);
      return false;
    }
    if (from >= 0) dos.close(from);
    dos.remove(p.tempStorePath);
    p.tempStoreFile = to;
  }
  p.tempStorePath = newPath;
  return true;
}

}  // namespace nj93::setup
