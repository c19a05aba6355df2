#include "storage/temp_store.h"

#include "core/session.h"

#include <cstring>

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

// The slot of an instance in the image of the file, or nothing when it was never written whole.
uint8_t* slotInImage(Session& s, const forms::FormInstance& inst, size_t length) {
  std::vector<uint8_t>& image = s.proc.tempStoreImage;
  if (inst.storeOffset < 0 || size_t(inst.storeOffset) + length > image.size()) return nullptr;
  return image.data() + inst.storeOffset;
}

void keepInImage(Session& s, long at, const uint8_t* data, size_t size, const uint8_t* marks, size_t count) {
  std::vector<uint8_t>& image = s.proc.tempStoreImage;
  if (image.size() < size_t(at) + size + count) image.resize(size_t(at) + size + count);
  std::memcpy(image.data() + at, data, size);
  std::memcpy(image.data() + at + size, marks, count);
}

}  // namespace

long long tempDriveFreeBytes(Session& s) {
  auto space = s.pf.dos.diskSpaceOf(s.options.tempPath[0]);
  return space ? space->freeBytes() : -1;
}

bool putAway(Session& s, int n) {
  platform::DosFileSystem& dos = s.pf.dos;
  forms::FormInstance& inst = s.ret.instances[static_cast<size_t>(n)];
  const int f = inst.formNumber;
  const size_t size = forms::kDataSize[static_cast<size_t>(f)];
  const size_t count = s.forms.catalogue[static_cast<size_t>(f)].fieldCount;
  if (const uint8_t* slot = slotInImage(s, inst, size + count)) {
    s.forms.selectForm(f);
    if (std::memcmp(slot, s.forms.data(), size) == 0 &&
        std::memcmp(slot + size, s.forms.marks(), count) == 0) {
      return true;  // the file holds these values already
    }
  }
  if (!s.forms.loadForm(f)) return failed(s, -1);
  s.forms.selectForm(f);
  // The copy is kept in the run's image first, its slot placed by the image: a file that cannot take
  // it (a full or failing drive) reports the error, and the copy's values still come back.
  std::vector<uint8_t>& image = s.proc.tempStoreImage;
  const long at = inst.storeOffset >= 0 ? inst.storeOffset : static_cast<long>(image.size());
  inst.storeOffset = static_cast<int32_t>(at);
  keepInImage(s, at, s.forms.data(), size, s.forms.marks(), count);
  int h = openStore(s, true);
  if (h < 0) return failed(s, h);
  if (s.proc.tempStoreMode == 1) {
    if (tempDriveFreeBytes(s) < kWorkSpace) return failed(s, h);
  }
  // The file follows the image; one that missed earlier put-aways gets all that it lacks as well.
  const long fileSize = dos.size(h);
  if (fileSize < 0) return failed(s, h);
  const long imageSize = static_cast<long>(image.size());
  const long from = fileSize < at ? fileSize : at;
  const long length = (fileSize < imageSize ? imageSize : at + static_cast<long>(size + count)) - from;
  if (dos.seek(h, from, 0) != from || dos.write(h, image.data() + from, length) != length)
    return failed(s, h);
  closeStore(s, h);
  return true;
}

bool bringBack(Session& s, int n) {
  // The values come back from the image of what this run wrote: the file itself is only written.
  const forms::FormInstance& inst = s.ret.instances[static_cast<size_t>(n)];
  const int f = inst.formNumber;
  const size_t size = forms::kDataSize[static_cast<size_t>(f)];
  const size_t count = s.forms.catalogue[static_cast<size_t>(f)].fieldCount;
  const uint8_t* slot = slotInImage(s, inst, size + count);
  if (slot == nullptr) return failed(s, -1);  // a slot never put away whole
  s.forms.selectForm(f);
  std::memcpy(s.forms.data(), slot, size);
  std::memcpy(s.forms.marks(), slot + size, count);
  return true;
}

}  // namespace nj93::storage
