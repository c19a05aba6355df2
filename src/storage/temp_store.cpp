#include "storage/temp_store.h"

#include "core/session.h"

namespace nj93::storage {

namespace {

constexpr int64_t kWorkSpace = 20000;

// The file for one put-away or bring-back: in mode 1 opened here, in mode 2 the one kept open.
int openStore(Session& s, bool create) {
  platform::DosFileSystem& dos = s.pf.dos;
  if (s.proc.tempStoreMode != 1) return s.proc.tempStoreFile;
  int h = dos.open(s.proc.tempStorePath, "r+b");
  if (h < 0 && create) h = dos.open(s.proc.tempStorePath, "w+b");
  if (h >= 0) s.proc.tempStoreUsed = true;
  return h;
}

void closeStore(Session& s, int h) {
  if (s.proc.tempStoreMode == 1 && h >= 0) s.pf.dos.close(h);
}

bool failed(Session& s, int h) {
  closeStore(s, h);
  s.messages.showMessage(19);
  return false;
}

}  // namespace

long long tempDriveFreeBytes(Session& s) {
  auto space = s.pf.dos.diskSpaceOf(s.options.tempPath[0]);
  return space ? space->freeBytes() : -1;
}

bool putAway(Session& s, int n) {
  platform::DosFileSystem& dos = s.pf.dos;
  forms::FormInstance& inst = s.ret.instances[static_cast<size_t>(n)];
  int f = inst.formNumber;
  int h = openStore(s, true);
  if (h < 0) return failed(s, h);
  if (s.proc.tempStoreMode == 1) {
    if (tempDriveFreeBytes(s) < kWorkSpace) return failed(s, h);
  }
  if (!s.forms.loadForm(f)) return failed(s, h);
  long at = inst.storeOffset >= 0 ? dos.seek(h, inst.storeOffset, 0) : dos.seek(h, 0, 2);
  if (at < 0) return failed(s, h);
  inst.storeOffset = static_cast<int32_t>(at);
  long size = forms::kDataSize[static_cast<size_t>(f)];
  long marks = s.forms.fieldCount();
  if (dos.write(h, s.forms.data(), size) != size || dos.write(h, s.forms.marks(), marks) != marks)
    return failed(s, h);
  closeStore(s, h);
  return true;
}

bool bringBack(Session& s, int n) {
  platform::DosFileSystem& dos = s.pf.dos;
  const forms::FormInstance& inst = s.ret.instances[static_cast<size_t>(n)];
  int f = inst.formNumber;
  int h = openStore(s, false);
  if (h < 0) return failed(s, h);
  if (inst.storeOffset < 0 || dos.seek(h, inst.storeOffset, 0) < 0) return failed(s, h);
  if (!s.forms.loadForm(f)) return failed(s, h);
  long size = forms::kDataSize[static_cast<size_t>(f)];
  long marks = s.forms.fieldCount();
  // A slot that cannot be read whole means the file was damaged: told, not taken for values.
  if (dos.read(h, s.forms.data(), size) != size || dos.read(h, s.forms.marks(), marks) != marks)
    return failed(s, h);
  closeStore(s, h);
  return true;
}

}  // namespace nj93::storage
