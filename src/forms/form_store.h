// The forms catalogue and the loaded definitions: loading the catalogue and the offsets of the form
// file, loading a form (from the cache, the program directory or the B: / A: fallbacks), selecting the
// current form with the swap of the shared work record, and binding fields to their values.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "core/reporter.h"
#include "forms/block_codec.h"
#include "forms/definitions.h"

namespace nj93::platform {
class DosFileSystem;
}

namespace nj93::forms {

class FormStore {
 public:
  // Reads through dos; tells of every read of a definition through report.
  FormStore(platform::DosFileSystem& dos, const Reporter& report);

  // --- Catalogue and memory ------------------------------------------------------------------------------
  // Reads NJFORMS.S93 and the 13 offsets of DU93.S93 (each from the program directory, else from B:).
  // False when either is missing or damaged; the caller stops the program.
  bool loadCatalogue();
  // Sum of the data sizes of forms 2 to 12.
  static int formDataTotal();
  // Gives forms 2 to 12 their parking areas at the start of block and makes the rest the definition
  // cache heap (paragraphs of 16 bytes).
  void assignDataAreas(uint8_t* block, uint32_t paragraphs);

  // --- Loading and selecting --------------------------------------------------------------------------
  bool loadForm(int n);
  void selectForm(int n);
  bool bindFields(int n);
  // Forces the menu screen file to be read again at the next loadForm(kMenuScreenSlot).
  void forceScreenReload() { catalogue[kMenuScreenSlot].copiesInReturn = 0; }
  // Makes name the menu screen file and reads it into slot 0 again, also when it is the one there (the
  // program changes the texts of some screens while it shows them).  Form 0 is current afterwards.
  // False when the file cannot be read.
  bool useScreenFile(const std::string& name) {
    currentScreenFile = name;
    forceScreenReload();
    return loadForm(kMenuScreenSlot);
  }
  // Puts the form whose definition is loaded in the tables of slots 1-13 into the definition cache.
  void cacheLoadedForm() {
    if (loadedForm_ > 0) putIntoCache(loadedForm_);
  }
  // The text pool of slot 0, handed to loaded help, which keeps its lines there: the menu screen
  // file's texts are gone, so it is read again at the next loadForm(kMenuScreenSlot).
  std::span<uint8_t> textPoolForHelp() {
    forceScreenReload();
    return slot0Pool_;
  }
  // Forgets which form is in the tables of slots 1-13 and which form's data is in the work record.
  void forgetLoaded() {
    loadedForm_ = 0;
    workHolder_ = 0;
  }

  // --- The current form -------------------------------------------------------------------------------
  int current() const { return current_; }
  FieldDefinition& field(int i) { return currentFields_[i]; }
  ScreenText& text(int i) { return currentTexts_[i]; }
  int fieldCount() const { return catalogue[current_].fieldCount; }
  int textCount() const { return catalogue[current_].textCount; }
  uint8_t* marks() { return currentMarks_; }
  uint8_t* data() { return currentData_; }
  int dataSize() const { return currentDataSize_; }
  // [first, end) of the fields and texts of screen s of the current form.
  std::pair<int, int> screenFields(int s) const;
  std::pair<int, int> screenTexts(int s) const;
  int lastScreen() const { return catalogue[current_].lastScreen; }
  // The form whose definition is in the tables of slots 1-13 (0: none).
  int loadedForm() const { return loadedForm_; }

  // --- Slot-0 holders
  // --------------------------------------------------------------------------------------- Points field i of
  // the menu screen file at a holder of capacity bytes.  A field that needs more than the holder has is
  // narrowed to fit, so that no edit can write past the holder.
  void bindHolder(int i, void* holder, size_t capacity);
  void bindHolder(int i, char* text, size_t capacity) { bindHolder(i, static_cast<void*>(text), capacity); }

  // The marks table of form n.
  uint8_t* marksOf(int n);
  uint8_t* mainRecord() { return mainRecord_.data(); }
  uint8_t* workRecord() { return workRecord_.data(); }
  int workRecordHolder() const { return workHolder_; }

  std::array<FormDefinition, kSlots> catalogue{};
  // Value holders: the zero that clears 4-byte fields (and that read-only dialog fields show), and
  // field 0 of the menu screen file when a dialog has none.
  int32_t zeroAmount = 0;
  char oneBlank[2] = " ";
  std::string currentScreenFile = "NJSCRN1.S93";
  bool programDiskInB = false;

 private:
  bool readBlock(int n, const std::string& fileName);
  // Stores the records of a block that is not cut short into the tables of slot n.
  bool storeBlock(int n, std::span<const uint8_t> bytes);
  void putIntoCache(int n);
  bool restoreFromCache(int n);

  platform::DosFileSystem& dos_;
  const Reporter& report_;
  int current_ = 0;
  int loadedForm_ = 0;
  int workHolder_ = 0;
  // The definition cache holds the tables of the loaded form as they are: putting them there again
  // would copy the same bytes.
  bool cacheHoldsLoaded_ = false;

  FieldDefinition* currentFields_;
  ScreenText* currentTexts_;
  uint8_t* currentMarks_;
  uint8_t* currentData_ = nullptr;
  int currentDataSize_ = 0;

  // Menu screen file (slot 0).
  std::array<FieldDefinition, kMaxFields> slot0Fields_{};
  std::array<ScreenText, kMaxTexts> slot0Texts_{};
  std::array<uint8_t, kScreenTextPool> slot0Pool_{};
  std::array<char, kScreenEditCodes> slot0EditCodes_{};
  std::array<uint8_t, kMaxFields> slot0Marks_{};
  // The form being edited (slots 1-13).
  std::array<FieldDefinition, kMaxFields> formFields_{};
  std::array<ScreenText, kMaxTexts> formTexts_{};
  std::array<uint8_t, kFormTextPool> formPool_{};
  std::array<char, kFormEditCodes> formEditCodes_{};
  size_t formEditCodesUsed_ = 0;
  std::array<uint16_t, kSlots> editCodeRoom_{};  // bytes of the edit-code store given to each form
  std::array<uint16_t, kSlots> cacheRoom_{};     // bytes of the cache heap given to each form
  // Screen tables per slot live in the catalogue; slot 1-13's tables are per form.
  std::array<uint8_t, kMainRecordSize> mainRecord_{};
  std::array<uint8_t, kWorkRecordSize> workRecord_{};
  std::array<uint8_t, 256> mainMarks_{};
  std::array<std::array<uint8_t, 99>, kSlots> formMarks_{};
  // Catalogue pools.
  std::array<char, kLayoutNamePool> layoutPool_{};
  std::array<char, kTitlePool> titlePool_{};
  std::array<char, kListTextPool> listPool_{};
  // The reserved block: form data, then the definition cache heap.
  uint8_t* block_ = nullptr;
  uint32_t heapFirstFree_ = 0;  // paragraph index in the block
  uint32_t heapFreeCount_ = 0;
  // Holder for slot-0 fields that have none of their own.
  std::array<uint8_t, 130> scratch_{};
};

}  // namespace nj93::forms
