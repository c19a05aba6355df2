/*
 * Loads the form catalogue and the form definitions from disk and points fields at the storage of
 * their values. loadCatalogue has to come first because it resets the slots; assignDataAreas then
 * splits one block into parking areas for form data and a heap for cached definitions. The shared
 * tables hold one form at a time: loadForm saves the outgoing tables to the heap, then restores
 * the wanted ones or reads them through readBlock, storeBlock and bindFields. Form data moves
 * separately, when selectForm swaps the shared work record. Slot 0, the menu screen, has its own
 * tables and gets its values through bindHolder.
 */
#include "forms/form_store.h"

#include <cstring>
#include <vector>

#include "core/bytes.h"
#include "forms/binder.h"
#include "forms/catalogue_line.h"
#include "forms/join_path.h"
#include "platform/dos_fs.h"

namespace nj93::forms {

namespace {

// Cached table entries are kept compact, with offsets in place of pointers: a text entry is row and
// style, column and the offset of its text in the pool; a field entry is its five bytes, the offset of
// its edit code in the edit-code store and the offset of its value in the form's data record.
constexpr int kCachedTextEntry = 4;
// Five single bytes, two 16-bit offsets and a closing zero byte make the ten.
constexpr int kCachedFieldEntry = 10;
// Stands for "no pointer" among the 16-bit offsets, so a real offset has to stay below 65535.
constexpr uint16_t kNone = 0xFFFF;

}  // namespace

// The mask drops the flag bits kept in the upper half of kind and holds the index within the
// sixteen letters; kinds 9 to 15 give X.
char typeLetter(uint8_t kind) {
  static constexpr char kLetters[] = "ABYIN$%Z@XXXXXXX";
  return kLetters[kind & 0x0F];
}

// Width counts for text alone: a text of width 20 takes 21 bytes with its terminator, while the
// other kinds have a fixed size whatever their width.
int valueSize(uint8_t kind, int width) {
  switch (kind & 0x0F) {
    case kTypeA:
      return width + 1;
    case kTypeB:
    case kTypeY:
      return 1;
    case kTypeI:
      return 2;
    default:
      return 4;
  }
}

// The current pointers start on the slot 0 tables, so the accessors have something to point at
// before the first load. scratch_ is blank text ending in a zero; its 130 bytes hold the widest
// text field, 127 characters and a terminator.
FormStore::FormStore(platform::DosFileSystem& dos, const Reporter& report) : dos_(dos), report_(report) {
  currentFields_ = slot0Fields_.data();
  currentTexts_ = slot0Texts_.data();
  currentMarks_ = slot0Marks_.data();
  scratch_.fill(' ');
  scratch_.back() = 0;
  for (FieldDefinition& f : slot0Fields_) f.value = scratch_.data();
}

// Sums the same range of forms that assignDataAreas lays out; the two have to agree, or the cache
// heap would begin inside the form data.
int FormStore::formDataTotal() {
  int sum = 0;
  for (int n = kNonresidentForm; n <= kLastReturnForm; ++n) sum += kDataSize[n];
  return sum;
}

// --- Catalogue ---------------------------------------------------------------------------------------------

bool FormStore::loadCatalogue() {
  platform::DosFileSystem& dos = dos_;
  int h = dos.open("NJFORMS.S93", "rt");
  if (h < 0) h = dos.open("B:NJFORMS.S93", "rt");
  if (h < 0) return false;

  size_t layoutUsed = 0, titleUsed = 0, listUsed = 0;
  // Copies text and a terminator to the end of a pool and returns its start, or null when it does
  // not fit. With 10 bytes used, a text of 5 fills bytes 10 to 15 and used becomes 16. The
  // catalogue keeps these pointers, so the pools must outlive it.
  auto store = [](char* pool, size_t cap, size_t& used, std::string_view text) -> const char* {
    if (used + text.size() + 1 > cap) return nullptr;
    char* dst = pool + used;
    std::memcpy(dst, text.data(), text.size());
    dst[text.size()] = '\0';
    used += text.size() + 1;
    return dst;
  };

  // This also wipes data areas and cache positions, which is why assignDataAreas has to run
  // afterwards.
  for (int k = 0; k < kSlots; ++k) catalogue[k] = FormDefinition{};
  bool ok = true;
  std::string line;
  bool noNewline = false;
  for (int k = 0; ok && dos.readLine(h, line, &noNewline); ++k) {
    if (noNewline) break;  // a last line without a line feed does not count
    // Surplus lines are read and ignored; they are not an error.
    if (k >= kSlots) continue;
    CatalogueLine fields;
    if (!splitCatalogueLine(line, fields)) {
      ok = false;
      break;
    }
    FormDefinition& d = catalogue[k];
    const char* layout = store(layoutPool_.data(), layoutPool_.size(), layoutUsed, fields.layoutName);
    const char* title = store(titlePool_.data(), titlePool_.size(), titleUsed, fields.title);
    const char* list = store(listPool_.data(), listPool_.size(), listUsed, fields.listText);
    // A full pool ends the load as a malformed line does, but the file is still closed below
    // before false is returned.
    if (!layout || !title || !list) {
      ok = false;
      break;
    }
    d.layoutName = layout;
    d.title = title;
    d.listText = list;
    d.printFlag = fields.printFlag;
    d.maxCopies = fields.maxCopies;
  }
  dos.close(h);
  if (!ok) return false;

  h = dos.open("DU93.S93", "rb");
  if (h < 0) h = dos.open("B:DU93.S93", "rb");
  if (h < 0) return false;
  uint8_t offsets[kFormFileHeaderBytes];
  long got = dos.read(h, offsets, sizeof offsets);
  dos.close(h);
  // A short header would leave some offsets unset, so it counts as damage.
  if (got != long(sizeof offsets)) return false;
  // The offsets start with form 1, so form 3 takes bytes 8 to 11. An offset of 0 later tells
  // loadForm that the file has no such form.
  for (int n = kResidentForm; n <= kUnloadedForm; ++n)
    catalogue[n].formFileOffset = static_cast<uint32_t>(getI32(offsets + 4 * (n - 1)));
  for (int n = kResidentForm; n <= kLastReturnForm; ++n)
    catalogue[n].dataSize = static_cast<uint16_t>(kDataSize[n]);
  return true;
}

// Places the parking areas back to back from the start of the block, with no padding between
// forms. The block is kept by pointer and has to stay in place as long as the store uses it.
void FormStore::assignDataAreas(uint8_t* block, uint32_t paragraphs) {
  block_ = block;
  uint32_t offset = 0;
  for (int n = kNonresidentForm; n <= kLastReturnForm; ++n) {
    catalogue[n].dataArea = block + offset;
    offset += static_cast<uint32_t>(kDataSize[n]);
  }
  // Always at least one paragraph beyond the whole ones: 100 bytes take 7 and 160 bytes take 11.
  // The heap therefore never starts at paragraph 0, which leaves cachedParagraph 0 free to mean
  // "not cached".
  uint32_t dataParagraphs = static_cast<uint32_t>(formDataTotal()) / 16 + 1;
  heapFirstFree_ = dataParagraphs;
  // With nothing left over the heap is empty and putIntoCache gives up, so forms are read from
  // disk each time.
  heapFreeCount_ = paragraphs > dataParagraphs ? paragraphs - dataParagraphs : 0;
}

// --- Selecting ---------------------------------------------------------------------------------------------

uint8_t* FormStore::marksOf(int n) {
  if (n == kMenuScreenSlot) return slot0Marks_.data();
  // Main forms share one marks table, as they share one record.
  if (isMainForm(n)) return mainMarks_.data();
  return formMarks_[static_cast<size_t>(n)].data();
}

// Changes which form the accessors speak of and brings its data into the work record, but loads no
// definition. field() and text() therefore fit form n only while loadForm has its tables in place.
void FormStore::selectForm(int n) {
  current_ = n;
  currentMarks_ = marksOf(n);
  if (n == kMenuScreenSlot) {
    currentFields_ = slot0Fields_.data();
    currentTexts_ = slot0Texts_.data();
    // Slot 0 has no record; its fields point at holders given through bindHolder.
    currentData_ = nullptr;
    currentDataSize_ = 0;
    return;
  }
  currentFields_ = formFields_.data();
  currentTexts_ = formTexts_.data();
  if (isMainForm(n)) {
    currentData_ = mainRecord_.data();
    currentDataSize_ = kMainRecordSize;
    return;
  }
  currentData_ = workRecord_.data();
  currentDataSize_ = n <= kLastReturnForm ? kDataSize[static_cast<size_t>(n)] : 0;
  // A slot past the return forms has no data to swap, and a form already in the work record must
  // not be copied over from its older parked bytes.
  if (n > kLastReturnForm || workHolder_ == n) return;
  // The shared work record holds one supporting form at a time; the others rest in their parking areas.
  if (isSupportingForm(workHolder_) && catalogue[workHolder_].dataArea) {
    // Parking has to come before the copy below, which overwrites the work record and would lose
    // the edits of the form that held it.
    std::memcpy(catalogue[workHolder_].dataArea, workRecord_.data(),
                kDataSize[static_cast<size_t>(workHolder_)]);
  }
  if (catalogue[n].dataArea)
    std::memcpy(workRecord_.data(), catalogue[n].dataArea, kDataSize[static_cast<size_t>(n)]);
  workHolder_ = n;
}

std::pair<int, int> FormStore::screenFields(int s) const {
  const FormDefinition& d = catalogue[current_];
  // Entry s + 1 is read as the end of screen s, so the highest screen needs one entry beyond it.
  if (s < 0 || s > kMaxScreenNumber) return {0, 0};
  return {d.screenFirstField[s], d.screenFirstField[s + 1]};
}

std::pair<int, int> FormStore::screenTexts(int s) const {
  const FormDefinition& d = catalogue[current_];
  if (s < 0 || s > kMaxScreenNumber) return {0, 0};
  return {d.screenFirstText[s], d.screenFirstText[s + 1]};
}

// Binds a slot 0 field once the menu screen file is in. Reading that file again sends its fields
// back to scratch_, so the binding has to be repeated after it.
void FormStore::bindHolder(int i, void* holder, size_t capacity) {
  FieldDefinition& f = slot0Fields_[static_cast<size_t>(i)];
  int need = valueSize(f.kind, f.width);
  if (static_cast<size_t>(need) > capacity) {
    // Text can shrink: a field of width 30 with a holder of 21 bytes becomes width 20, leaving a
    // byte for the terminator.
    if (f.typeCode() == kTypeA && capacity >= 1) {
      f.width = static_cast<uint8_t>(capacity - 1);
    } else {
      // Numbers cannot be narrowed, so the field shows scratch_ and the holder stays untouched.
      f.value = scratch_.data();
      return;
    }
  }
  f.value = static_cast<uint8_t*>(holder);
}

// --- Loading -----------------------------------------------------------------------------------------------

bool FormStore::loadForm(int n) {
  // Selection comes first and stands even when the load fails, so n is current either way.
  selectForm(n);
  if (n == kMenuScreenSlot) {
    FormDefinition& d = catalogue[kMenuScreenSlot];
    // For slot 0 this count serves as a "file is loaded" flag, which forceScreenReload clears.
    if (d.copiesInReturn != 0) return true;
    bool ok = readBlock(kMenuScreenSlot, currentScreenFile);
    if (!ok && readBlock(kMenuScreenSlot, joinPath("B:", currentScreenFile, ""))) {
      ok = true;
      // Remembered so that later form reads go straight to B:.
      programDiskInB = true;
    }
    d.copiesInReturn = ok ? 1 : 0;
    return ok;
  }
  if (isMainForm(n)) catalogue[n].copiesInReturn = 1;
  if (loadedForm_ == n) return true;
  // The outgoing tables must be saved here, because both the restore and the disk read below
  // overwrite them.
  if (loadedForm_ > 0) putIntoCache(loadedForm_);
  if (catalogue[n].cachedParagraph != 0 && restoreFromCache(n)) {
    loadedForm_ = n;
    cacheHoldsLoaded_ = true;
    return true;
  }
  cacheHoldsLoaded_ = false;  // the tables are read anew
  bool ok = false;
  if (catalogue[n].formFileOffset != 0) {  // offset 0: the form is not in this version of the form file
    if (programDiskInB) {
      ok = readBlock(n, "B:DU93.S93");
    } else {
      ok = readBlock(n, "DU93.S93");
      if (!ok && readBlock(n, "A:DU93.S93")) {
        ok = true;
        programDiskInB = true;
      }
    }
  }
  // A failed read may have overwritten part of the tables. Zero keeps them from being cached or
  // taken for a loaded form.
  loadedForm_ = ok ? n : 0;
  return ok;
}

// Collects a whole block in memory, then stores and binds it. Binding comes after storing because
// it relies on the field count that storeBlock sets.
bool FormStore::readBlock(int n, const std::string& fileName) {
  platform::DosFileSystem& dos = dos_;
  int h = dos.open(fileName, "rb");
  if (h < 0) return false;
  // The menu screen file is a single block from its first byte; the form file holds many, found by
  // their offsets.
  long offset = n == kMenuScreenSlot ? 0 : static_cast<long>(catalogue[n].formFileOffset);
  if (dos.seek(h, offset, 0) < 0) {
    dos.close(h);
    return false;
  }
  report_.begin(Activity::readingForm);
  // Read until the block's end marker has come or the file ends.
  std::vector<uint8_t> bytes;
  BlockScan block;
  uint8_t chunk[8192];
  for (;;) {
    long got = dos.read(h, chunk, sizeof chunk);
    if (got > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    // Everything gathered so far is scanned again after each chunk, since a record may lie across
    // a chunk border. The callback accepts all records because this pass looks for the end marker
    // alone.
    block = scanBlock(bytes, [](const BlockRecord&) { return true; });
    if (block.endMarker || got <= 0) break;
  }
  dos.close(h);
  // An offset at or past the end of the file (a cut-off or damaged form file) holds no block at all.
  bool ok =
      !bytes.empty() && !block.truncated && storeBlock(n, bytes) && (n == kMenuScreenSlot || bindFields(n));
  // Zero counts keep callers from walking half-filled tables or those of the form loaded before.
  if (!ok) {
    catalogue[n].fieldCount = 0;
    catalogue[n].textCount = 0;
  }
  report_.end(Activity::readingForm);
  return ok;
}

// Copies the records into tables and pools, keeping for each screen where its fields and texts
// begin and end. Any full table or pool refuses the whole block.
bool FormStore::storeBlock(int n, std::span<const uint8_t> bytes) {
  FormDefinition& d = catalogue[n];
  const bool slot0 = n == kMenuScreenSlot;
  FieldDefinition* fields = slot0 ? slot0Fields_.data() : formFields_.data();
  ScreenText* texts = slot0 ? slot0Texts_.data() : formTexts_.data();
  uint8_t* pool = slot0 ? slot0Pool_.data() : formPool_.data();
  const size_t poolCap = slot0 ? slot0Pool_.size() : formPool_.size();
  // Edit codes: slot 0 from the start of its own store; a form in its own part of the shared store,
  // assigned at its first read (to the rest of the store) and reused, at the size it then took, later.
  char* codes;
  size_t codesCap;
  bool assigning = false;
  if (slot0) {
    codes = slot0EditCodes_.data();
    codesCap = slot0EditCodes_.size();
  } else if (d.editCodePool == nullptr) {
    codes = formEditCodes_.data() + formEditCodesUsed_;
    codesCap = formEditCodes_.size() - formEditCodesUsed_;
    assigning = true;
  } else {
    codes = d.editCodePool;
    codesCap = editCodeRoom_[static_cast<size_t>(n)];
  }
  // Each field has a mark at its own index, so a form may have no more fields than marks: with 60
  // marks, a 61st field is refused.
  const int maxFields =
      slot0 ? kMaxFields
            : (kMarksSize[static_cast<size_t>(n)] < kMaxFields ? kMarksSize[static_cast<size_t>(n)]
                                                               : kMaxFields);

  d.screenFirstField.fill(0);
  d.screenFirstText.fill(0);
  d.lastScreen = 0;
  int fieldCount = 0, textCount = 0, current = 0;
  size_t poolUsed = 0, codesUsed = 0;
  bool stored = true;
  scanBlock(bytes, [&](const BlockRecord& item) {
    // Sets stored to false and hands that false back to the scan, so one refused record is enough
    // to fail the block.
    auto refuse = [&] { return stored = false; };
    switch (item.kind) {
      case BlockKind::Screen: {
        if (item.screen > kMaxScreenNumber) return refuse();
        current = item.screen;
        // Start and end begin equal, so a screen without records is an empty range. After 10
        // fields a new screen is [10, 10), and its first field makes it [10, 11).
        d.screenFirstField[current] = d.screenFirstField[current + 1] = static_cast<uint8_t>(fieldCount);
        d.screenFirstText[current] = d.screenFirstText[current + 1] = static_cast<uint8_t>(textCount);
        d.lastScreen = static_cast<uint8_t>(current);
        return true;
      }
      case BlockKind::Text: {
        if (textCount >= kMaxTexts || poolUsed + item.text.size() + 1 > poolCap) return refuse();
        uint8_t* dst = pool + poolUsed;
        std::memcpy(dst, item.text.data(), item.text.size());
        dst[item.text.size()] = 0;
        poolUsed += item.text.size() + 1;
        ScreenText& t = texts[textCount++];
        uint8_t h = item.styleValue();
        // Packs three things into one byte: the row in the low five bits, 0x20 for a menu item and
        // the style times 64. Row 5, menu item, style 2 gives 5 + 32 + 128 = 165. The row has to
        // stay below 32 or it would run into the flags.
        t.rowAndStyle =
            static_cast<uint8_t>(item.row + (item.isMenuItem() ? 0x20 : 0) + (h >= 1 && h <= 3 ? h * 64 : 0));
        t.column = item.column;
        t.text = dst;
        d.screenFirstText[current + 1] = static_cast<uint8_t>(textCount);
        return true;
      }
      case BlockKind::Field: {
        if (fieldCount >= maxFields) return refuse();
        FieldDefinition& f = fields[fieldCount++];
        int code = item.entryKind();
        // Codes of 12 and above fall back to kind 0.
        if (code >= 12) code = 0;
        f.row = item.row;
        f.column = item.column;
        // The top bit of the width byte travels in kind and the low seven bits are the width: 0x94
        // sets 0x80 in kind and gives width 20.
        f.kind = static_cast<uint8_t>(code + (item.styleValue() == 1 ? kKindHighlight : 0) +
                                      (item.widthByte & 0x80));
        f.width = item.widthByte & 0x7F;
        f.supportForm = item.hasSupportByte ? item.supportForm : 0;
        f.editCode = nullptr;
        if (item.hasSupportByte && !item.editCode.empty()) {
          // On a later read codesCap is the size taken the first time, so a form cannot grow into
          // the codes of the next one.
          if (codesUsed + item.editCode.size() + 1 > codesCap) return refuse();
          char* dst = codes + codesUsed;
          std::memcpy(dst, item.editCode.data(), item.editCode.size());
          dst[item.editCode.size()] = '\0';
          codesUsed += item.editCode.size() + 1;
          f.editCode = dst;
        }
        // Gives the field something to point at until bindHolder names its real holder.
        if (slot0) f.value = scratch_.data();
        d.screenFirstField[current + 1] = static_cast<uint8_t>(fieldCount);
        return true;
      }
    }
    return true;
  });
  if (!stored) return false;
  d.fieldCount = static_cast<uint16_t>(fieldCount);
  d.textCount = static_cast<uint16_t>(textCount);
  // The part is claimed only after the block is stored, so a refused block uses up no room. If 200
  // bytes were used and this form takes 50, its part is 200 to 249 and the next form starts at
  // 250. Cached entries rely on these parts staying put.
  if (assigning) {
    d.editCodePool = codes;
    editCodeRoom_[static_cast<size_t>(n)] = static_cast<uint16_t>(codesUsed);
    formEditCodesUsed_ += codesUsed;
  }
  return true;
}

// Points each field of the tables at its place in the record. It works on the shared tables, so
// form n has to be the one stored there.
bool FormStore::bindFields(int n) {
  FormDefinition& d = catalogue[n];
  if (n == kMenuScreenSlot) return true;
  // The pointers are about to change, so a copy in the cache no longer counts as equal.
  cacheHoldsLoaded_ = false;
  if (n == kUnloadedForm) {
    for (int i = 0; i < d.fieldCount; ++i) formFields_[static_cast<size_t>(i)].value = scratch_.data();
    return true;
  }
  uint8_t* base = isMainForm(n) ? mainRecord_.data() : workRecord_.data();
  const int size = kDataSize[static_cast<size_t>(n)];
  if (usesPackedBinding(n)) {
    int offset = 0;
    for (int i = 0; i < d.fieldCount; ++i) {
      FieldDefinition& f = formFields_[static_cast<size_t>(i)];
      int need = valueSize(f.kind, f.width);
      // Values of two or four bytes start at even offsets: a text of width 4 fills bytes 0 to 4,
      // and an amount after it moves from 5 to 6 and ends before 10.
      if (f.typeCode() != kTypeA && need > 1) offset = (offset + 1) & ~1;
      if (offset + need > size) return false;
      f.value = base + offset;
      offset += need;
    }
    return true;
  }
  std::span<const MemberBinding> table = binderTable(n);
  // Fields and table entries are matched by index, so a definition with more fields than entries
  // cannot be bound; spare entries do no harm.
  if (table.size() < d.fieldCount) return false;
  for (int i = 0; i < d.fieldCount; ++i) {
    FieldDefinition& f = formFields_[static_cast<size_t>(i)];
    const MemberBinding& b = table[static_cast<size_t>(i)];
    char letter = f.letter();
    bool fits;
    // The definition on disk must agree with the record's layout. A text may be narrower than its
    // member, B and Y stand in for each other, and the default accepts any four-byte kind.
    switch (b.letter) {
      case 'A':
        fits = letter == 'A' && f.width <= b.width;
        break;
      case 'B':
      case 'Y':
        fits = letter == 'B' || letter == 'Y';
        break;
      case 'I':
        fits = letter == 'I';
        break;
      default:
        fits = valueSize(f.kind, f.width) == 4;
        break;
    }
    // Text is checked with the member's full width, not the field's narrower one.
    int need = b.letter == 'A' ? b.width + 1 : valueSize(f.kind, f.width);
    if (!fits || b.offset + need > size) return false;
    f.value = base + b.offset;
  }
  return true;
}

// --- Definition cache ---------------------------------------------------------------------------------

void FormStore::putIntoCache(int n) {
  FormDefinition& d = catalogue[n];
  // Nothing changes the tables of a loaded form but loading and binding it: what came from the cache,
  // or was put there since, is there still.
  if (cacheHoldsLoaded_ && d.cachedParagraph != 0) return;
  size_t p = 0;
  if (d.textCount > 0) {
    // storeBlock appends texts in order, so the last one ends the used part of the pool: starting
    // at 300 with 12 characters, it gives p = 313.
    const ScreenText& last = formTexts_[d.textCount - 1u];
    p = static_cast<size_t>(last.text - formPool_.data()) +
        std::strlen(reinterpret_cast<const char*>(last.text)) + 1;
  }
  d.textPoolSize = static_cast<uint16_t>(p);
  size_t t = size_t(d.textCount) * kCachedTextEntry;
  size_t f = size_t(d.fieldCount) * kCachedFieldEntry;
  size_t total = p + t + f;
  if (d.cachedParagraph == 0) {
    // Rounds up to whole paragraphs: 33 bytes take 3.
    uint32_t need = static_cast<uint32_t>((total + 15) / 16);
    // Without room the form stays uncached and its next load reads the disk.
    if (block_ == nullptr || heapFreeCount_ < need || need == 0) return;
    d.cachedParagraph = heapFirstFree_;
    heapFirstFree_ += need;
    heapFreeCount_ -= need;
    cacheRoom_[static_cast<size_t>(n)] = static_cast<uint16_t>(need * 16);
  }
  if (total > cacheRoom_[static_cast<size_t>(n)]) {  // the form grew since it was first cached
    d.cachedParagraph = 0;
    return;
  }
  uint8_t* at = block_ + size_t(d.cachedParagraph) * 16;
  d.cacheTexts = d.cachedParagraph * 16;
  d.cacheTextTable = d.cacheTexts + static_cast<uint32_t>(p);
  d.cacheFieldTable = d.cacheTextTable + static_cast<uint32_t>(t);
  std::memcpy(at, formPool_.data(), p);
  uint8_t* te = at + p;
  for (int i = 0; i < d.textCount; ++i, te += kCachedTextEntry) {
    const ScreenText& x = formTexts_[static_cast<size_t>(i)];
    te[0] = x.rowAndStyle;
    te[1] = x.column;
    // Offsets rather than pointers, so the text can be found again once the pool is copied back.
    putI16(te + 2, static_cast<int32_t>(x.text - formPool_.data()));
  }
  uint8_t* base = isMainForm(n) ? mainRecord_.data() : workRecord_.data();
  uint8_t* fe = at + p + t;
  for (int i = 0; i < d.fieldCount; ++i, fe += kCachedFieldEntry) {
    const FieldDefinition& x = formFields_[static_cast<size_t>(i)];
    fe[0] = x.row;
    fe[1] = x.column;
    fe[2] = x.kind;
    fe[3] = x.width;
    fe[4] = x.supportForm;
    // The codes themselves are not cached. They stay in the shared store, and the offset counts
    // from the start of that whole store, not of this form's part.
    putI16(fe + 5, x.editCode ? static_cast<int32_t>(x.editCode - formEditCodes_.data()) : kNone);
    bool inRecord = x.value >= base && x.value < base + kWorkRecordSize;
    putI16(fe + 7, inRecord ? static_cast<int32_t>(x.value - base) : kNone);
    fe[9] = 0;
  }
  cacheHoldsLoaded_ = true;
}

// Rebuilds the tables from the heap. The counts and the pool size are not in the cached bytes but
// in the catalogue, and they fix where each table begins, so they must be as they were when the
// form was cached.
bool FormStore::restoreFromCache(int n) {
  FormDefinition& d = catalogue[n];
  const uint8_t* at = block_ + size_t(d.cachedParagraph) * 16;
  size_t p = d.textPoolSize;
  size_t t = size_t(d.textCount) * kCachedTextEntry;
  std::memcpy(formPool_.data(), at, p);
  const uint8_t* te = at + p;
  for (int i = 0; i < d.textCount; ++i, te += kCachedTextEntry) {
    ScreenText& x = formTexts_[static_cast<size_t>(i)];
    x.rowAndStyle = te[0];
    x.column = te[1];
    x.text = formPool_.data() + getU16(te + 2);
  }
  uint8_t* base = isMainForm(n) ? mainRecord_.data() : workRecord_.data();
  const uint8_t* fe = at + p + t;
  for (int i = 0; i < d.fieldCount; ++i, fe += kCachedFieldEntry) {
    FieldDefinition& x = formFields_[static_cast<size_t>(i)];
    x.row = fe[0];
    x.column = fe[1];
    x.kind = fe[2];
    x.width = fe[3];
    x.supportForm = fe[4];
    uint16_t code = getU16(fe + 5);
    x.editCode = code == kNone ? nullptr : formEditCodes_.data() + code;
    uint16_t value = getU16(fe + 7);
    // A field stored without an offset shows scratch_ again.
    x.value = value == kNone ? scratch_.data() : base + value;
  }
  return true;
}

}  // namespace nj93::forms
