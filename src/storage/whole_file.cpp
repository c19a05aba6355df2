/*
 * Replaces a file by writing a complete copy under another name and renaming it last, with helpers
 * that close a written file with its commit result and compare a file with expected bytes.
 */
#include "storage/whole_file.h"

#include <array>
#include <cstdint>
#include <vector>

#include "platform/dos_fs.h"

namespace nj93::storage {

namespace {

constexpr long kCopyChunk = 512;

}  // namespace

bool commitAndClose(platform::DosFileSystem& dos, int handle) {
  const bool committed = dos.commit(handle);
  // close stands first in the condition so that the handle is released even when the commit
  // failed.
  return dos.close(handle) && committed;
}

bool holdsExactly(platform::DosFileSystem& dos, const std::string& path, std::string_view bytes) {
  const int h = dos.open(path, "rb");
  if (h < 0) return false;
  std::vector<uint8_t> held;
  // The size is compared first, so a file of another length is not read at all.
  const bool same = dos.size(h) == long(bytes.size()) && dos.readToEnd(h, held) &&
                    std::string_view(reinterpret_cast<const char*>(held.data()), held.size()) == bytes;
  dos.close(h);
  return same;
}

CopyResult copyWholeFile(platform::DosFileSystem& dos, const std::string& from, const std::string& to,
                         const std::string& work, bool keepDate) {
  int in = dos.open(from, "rb");
  if (in < 0) return CopyResult::cannotOpen;
  int out = dos.open(work, "wb");
  if (out < 0) {
    dos.close(in);
    return CopyResult::cannotCreate;
  }
  std::array<uint8_t, kCopyChunk> buffer{};
  CopyResult result = CopyResult::done;
  for (;;) {
    long got = dos.read(in, buffer.data(), kCopyChunk);
    if (got < 0) result = CopyResult::readFailed;
    if (got <= 0) break;
    // A short write counts as a failure, as on a full disk.
    if (dos.write(out, buffer.data(), got) != got) {
      result = CopyResult::writeFailed;
      break;
    }
  }
  uint16_t date = 0, time = 0;
  if (result == CopyResult::done && keepDate && dos.fileTime(in, date, time) &&
      !dos.setFileTime(out, date, time))
    result = CopyResult::writeFailed;
  dos.close(in);
  // The close happens after any outcome, but an earlier failure keeps its own result.
  if (!commitAndClose(dos, out) && result == CopyResult::done) result = CopyResult::writeFailed;
  if (result == CopyResult::done && !dos.renameOver(work, to)) result = CopyResult::cannotCreate;
  // A failed rename also ends here, so no work file is left for it.
  if (result != CopyResult::done) dos.remove(work);
  return result;
}

}  // namespace nj93::storage
