#include "storage/temp_store.h"

#include <cstring>

#include "forms/form_store.h"
#include "forms/tax_return.h"
#include "platform/dos_fs.h"

namespace nj93::storage {

namespace {

constexpr int64_t kWorkSpace = 20000;

}  // namespace

uint8_t tempStoreModeFor(char tempDrive, char dataDrive, int64_t tempDriveTotal) {
  return tempDrive == dataDrive && tempDriveTotal < 2000000 ? 1 : 2;
}

TempStore::TempStore(platform::DosFileSystem& dos, forms::FormStore& forms, forms::TaxReturn& ret,
                     const Options& options, const Reporter& report)
    : dos_(dos), forms_(forms), ret_(ret), options_(options), report_(report) {}

// The file at tempStorePath opened for reading and writing, created when it is gone; -1 when it cannot be.
int TempStore::openOrCreate() {
  const int h = dos_.open(tempStorePath, "r+b");
  return h >= 0 ? h : dos_.open(tempStorePath, "w+b");
}

// The file for one put-away: in mode 1 opened here, in mode 2 the one kept open.
int TempStore::openStore() {
  if (tempStoreMode != 1) return tempStoreFile;
  const int h = openOrCreate();
  if (h >= 0) tempStoreUsed = true;
  return h;
}

void TempStore::closeStore(int h) {
  if (tempStoreMode == 1 && h >= 0) dos_.close(h);
}

bool TempStore::failed(int h) {
  closeStore(h);
  report_.message(Message::tempStorageError);
  return false;
}

// The slot of an instance in the image of the file, or nothing when it was never written whole.
uint8_t* TempStore::slotInImage(int32_t storeOffset, size_t length) {
  if (storeOffset < 0 || size_t(storeOffset) + length > tempStoreImage.size()) return nullptr;
  return tempStoreImage.data() + storeOffset;
}

void TempStore::keepInImage(long at, const uint8_t* data, size_t size, const uint8_t* marks, size_t count) {
  std::vector<uint8_t>& image = tempStoreImage;
  if (image.size() < size_t(at) + size + count) image.resize(size_t(at) + size + count);
  std::memcpy(image.data() + at, data, size);
  std::memcpy(image.data() + at + size, marks, count);
}

// Total size of a drive by its letter, or -1 when DOS cannot tell.
int64_t TempStore::driveTotal(char letter) const {
  auto space = dos_.diskSpaceOf(letter);
  return space ? space->totalBytes() : -1;
}

void TempStore::decideModeByPaths() {
  const Options& o = options_;
  // The size is asked for only when it decides (a drive that is not ready raises a critical error).
  const bool sameDrive = o.tempPath[0] == o.dataPath[0];
  tempStoreMode = tempStoreModeFor(o.tempPath[0], o.dataPath[0], sameDrive ? driveTotal(o.tempPath[0]) : -1);
}

void TempStore::decideModeByDrive(char drive) {
  tempStoreMode = driveTotal(drive) >= 2000000 ? 2 : 1;
}

long long TempStore::driveFreeBytes() const {
  auto space = dos_.diskSpaceOf(options_.tempPath[0]);
  return space ? space->freeBytes() : -1;
}

bool TempStore::putAway(int n) {
  forms::FormInstance& inst = ret_.instances[static_cast<size_t>(n)];
  const int f = inst.formNumber;
  const size_t size = forms::kDataSize[static_cast<size_t>(f)];
  const size_t count = forms_.catalogue[static_cast<size_t>(f)].fieldCount;
  if (const uint8_t* slot = slotInImage(inst.storeOffset, size + count)) {
    forms_.selectForm(f);
    if (std::memcmp(slot, forms_.data(), size) == 0 && std::memcmp(slot + size, forms_.marks(), count) == 0) {
      return true;  // the file holds these values already
    }
  }
  if (!forms_.loadForm(f)) return failed(-1);
  forms_.selectForm(f);
  // The copy is kept in the run's image first, its slot placed by the image: a file that cannot take
  // it (a full or failing drive) reports the error, and the copy's values still come back.
  std::vector<uint8_t>& image = tempStoreImage;
  const long at = inst.storeOffset >= 0 ? inst.storeOffset : static_cast<long>(image.size());
  inst.storeOffset = static_cast<int32_t>(at);
  keepInImage(at, forms_.data(), size, forms_.marks(), count);
  if (inMemory) return true;
  int h = openStore();
  if (h < 0) return failed(h);
  if (tempStoreMode == 1) {
    if (driveFreeBytes() < kWorkSpace) return failed(h);
  }
  // The file follows the image; one that missed earlier put-aways gets all that it lacks as well.
  const long fileSize = dos_.size(h);
  if (fileSize < 0) return failed(h);
  const long imageSize = static_cast<long>(image.size());
  const long from = fileSize < at ? fileSize : at;
  const long length = (fileSize < imageSize ? imageSize : at + static_cast<long>(size + count)) - from;
  if (dos_.seek(h, from, 0) != from || dos_.write(h, image.data() + from, length) != length) return failed(h);
  closeStore(h);
  return true;
}

bool TempStore::bringBack(int n) {
  // The values come back from the image of what this run wrote: the file itself is only written.
  const forms::FormInstance& inst = ret_.instances[static_cast<size_t>(n)];
  const int f = inst.formNumber;
  const size_t size = forms::kDataSize[static_cast<size_t>(f)];
  const size_t count = forms_.catalogue[static_cast<size_t>(f)].fieldCount;
  const uint8_t* slot = slotInImage(inst.storeOffset, size + count);
  if (slot == nullptr) return failed(-1);  // a slot never put away whole
  forms_.selectForm(f);
  std::memcpy(forms_.data(), slot, size);
  std::memcpy(forms_.marks(), slot + size, count);
  return true;
}

TempStore::Start TempStore::start(char kind) {
  if (inMemory) {
    tempStoreImage.clear();
    return Start::ready;
  }
  if (tempStoreFile >= 0) {
    dos_.close(tempStoreFile);
    tempStoreFile = -1;
  }
  dos_.remove(tempStorePath);
  // The previous return's slots are of no use to the next one.  Until the next return can start they
  // stay in memory: the return in memory is still worked on ('3') after a failed start.
  auto forgetPreviousSlots = [this] {
    tempStoreImage.clear();
    tempStoreUsed = false;
  };
  if (tempStoreMode == 1) {
    forgetPreviousSlots();
    return Start::ready;
  }
  int h = dos_.open(tempStorePath, "w+b");
  if (h < 0) return Start::notCreated;
  tempStoreFile = h;
  if (driveFreeBytes() < (kind == '1' ? 20000 : 12000)) return Start::noSpace;
  forgetPreviousSlots();
  tempStoreUsed = true;
  return Start::ready;
}

bool TempStore::reopen() {
  if (inMemory) return true;
  tempStoreFile = openOrCreate();
  return tempStoreFile >= 0;
}

bool TempStore::holdsWhatWasPutAway() {
  if (inMemory) return true;
  const long held = dos_.size(tempStoreFile);
  return held >= 0 && (held >= static_cast<long>(tempStoreImage.size()) || writeImage(tempStoreFile));
}

bool TempStore::reopenAfterChange(bool returnInMemory) {
  if (inMemory) return true;
  if (!tempStoreUsed && !(tempStoreMode == 2 && returnInMemory)) return true;
  if (tempStoreFile >= 0) dos_.close(tempStoreFile);
  tempStoreFile = -1;
  if (tempStoreMode != 2) return true;
  tempStoreFile = openOrCreate();
  if (tempStoreFile < 0) return false;
  tempStoreUsed = true;
  return true;
}

void TempStore::writeBack() {
  if (!tempStoreUsed) return;
  const int h = dos_.open(tempStorePath, "w+b");
  if (h < 0) return;
  writeImage(h);
  dos_.close(h);
}

// Writes the whole image at the start of the open file h; false when the file does not take it.
bool TempStore::writeImage(int h) {
  const long size = static_cast<long>(tempStoreImage.size());
  return size == 0 || (dos_.seek(h, 0, 0) == 0 && dos_.write(h, tempStoreImage.data(), size) == size);
}

bool TempStore::moveTo(const std::string& newPath, bool sameFile) {
  // Only a file opened since the return was started or loaded holds anything, and all it holds was
  // written from the image: the new file is written from the image, the old one is not read.
  if (tempStoreUsed && !sameFile) {
    const int to = dos_.open(newPath, "w+b");
    if (to < 0) return false;
    if (!writeImage(to)) {
      // The old file stays the temporary storage, as it was.
      dos_.close(to);
      dos_.remove(newPath);
      return false;
    }
    if (tempStoreFile >= 0) dos_.close(tempStoreFile);
    dos_.remove(tempStorePath);
    tempStoreFile = to;
  }
  tempStorePath = newPath;
  return true;
}

void TempStore::removeFile() {
  if (inMemory) return;
  tempStoreFile = -1;
  dos_.remove(tempStorePath);
}

}  // namespace nj93::storage
