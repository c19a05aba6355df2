// The temporary storage file: the values of the copies of multi-copy forms that are not resident, one
// slot per instance ever put away (the form's data record, then its marks), rewritten in place.  The
// run keeps an image of everything it has written there: copies come back from the image, and the file
// is written again from it when it was lost.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/options.h"
#include "core/reporter.h"
#include "forms/copy_store.h"

namespace nj93::platform {
class DosFileSystem;
}
namespace nj93::forms {
class FormStore;
struct TaxReturn;
}  // namespace nj93::forms

namespace nj93::storage {

// The mode the drives of tempPath and dataPath call for: 1 (the file opened for each use) when both paths
// are on one drive whose total size (-1 when DOS cannot tell) is below 2,000,000 bytes, else 2.
uint8_t tempStoreModeFor(char tempDrive, char dataDrive, int64_t tempDriveTotal);

class TempStore final : public forms::CopyStore {
 public:
  // Copies are put away from the forms' records of forms and ret's instances; a failure in the middle
  // of an operation is told through report (tempStorageError).
  TempStore(platform::DosFileSystem& dos, forms::FormStore& forms, forms::TaxReturn& ret,
            const Options& options, const Reporter& report);

  // 1: opened and closed around each use; 2: kept open while a return is worked on.
  uint8_t tempStoreMode = 2;
  // The copies are kept in the image alone and no file is made or removed (the batch calculation, which
  // shows no screen and ends with its return: runs side by side, or the program working in the same
  // directory, never meet in one file).
  bool inMemory = false;
  std::string tempStorePath;   // tempPath + TEMP!.S93
  int tempStoreFile = -1;      // the open temporary storage file, or -1
  bool tempStoreUsed = false;  // the file has been opened since the return was started or loaded
  // What this run has written into the file, byte for byte: copies are brought back from it, and a
  // copy whose values have not changed since it was put away is not written again.
  std::vector<uint8_t> tempStoreImage;

  // Every file of the run has been closed (as on leaving the tax-return menu): the file is opened again
  // when a copy is next put away or brought back.
  void fileClosed() { tempStoreFile = -1; }

  // Decides tempStoreMode by the drives of tempPath and dataPath (tempStoreModeFor).
  void decideModeByPaths();
  // Decides tempStoreMode by the size of the program's drive alone: 2 when it holds 2,000,000 bytes or
  // more (or DOS cannot tell), else 1.
  void decideModeByDrive(char drive);

  // Free bytes of the drive of the temporary storage file (the first character of tempPath), -1 when
  // DOS cannot tell.
  long long driveFreeBytes() const;

  // Writes the values and marks of instance n's form (n being its resident copy) to n's slot.  They are
  // kept in the image even when the file cannot take them (tempStorageError, false).
  bool putAway(int n) override;
  // Brings instance n's values back into its form, as they were last put away (from the image: the
  // file is written, never read back).
  bool bringBack(int n) override;

  enum class Start { ready, notCreated, noSpace };
  // The file for a new return (kind '1') or a return about to be loaded ('2'): the file of the return
  // before is closed and deleted; in mode 2 a new one is created and kept open, and its drive must have
  // 20,000 (new) or 12,000 (loaded) bytes free.  The image of the return before is forgotten only when
  // the new file is ready: after a failed start the return in memory is still worked on.
  Start start(char kind);
  // In mode 2, opens the file of the return in memory again (created when it is gone); false when it
  // cannot be opened.
  bool reopen();
  // Makes the open file hold at least what the run has put away in it: a start that failed deleted or
  // emptied the file of the return still in memory, whose new copies are put behind the end of the
  // file.  False when it cannot be written.
  bool holdsWhatWasPutAway();
  // After the directory or the mode may have changed: a file in use is closed, and in mode 2 kept open
  // again (created when it is gone), also for a return in memory begun in mode 1 that had none yet.
  // False when it cannot be opened (tempStorageError for the caller).
  bool reopenAfterChange(bool returnInMemory);
  // Writes the file again from the image after it was deleted (a start of the federal program that
  // failed); nothing when the return has not used it.  A file that cannot be created is left: the
  // copies are in the image, and the next put-away tells of the drive.
  void writeBack();
  // Moves the file to newPath (the same file, when sameFile, needs no moving): the new file is written
  // from the image, which holds all that was put away.  False, with the old file kept, when the new one
  // cannot be written.
  bool moveTo(const std::string& newPath, bool sameFile);
  // The file, closed with every other file, is deleted (at the end of the run or of a return).
  void removeFile();

 private:
  int openOrCreate();
  int openStore();
  void closeStore(int h);
  bool failed(int h);
  uint8_t* slotInImage(int32_t storeOffset, size_t length);
  void keepInImage(long at, const uint8_t* data, size_t size, const uint8_t* marks, size_t count);
  bool writeImage(int h);
  int64_t driveTotal(char letter) const;

  platform::DosFileSystem& dos_;
  forms::FormStore& forms_;
  forms::TaxReturn& ret_;
  const Options& options_;
  const Reporter& report_;
};

}  // namespace nj93::storage
