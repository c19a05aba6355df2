// The definitions of every screen and form: the forms catalogue, the field and text tables of the form
// being edited and of the menu screen file, the edit codes, the data records with their parking areas
// and the cache of form definitions.  Slot 0 holds the menu screen file; slots 1 and 2 the main forms;
// 3 to 12 the supporting forms; 13 has a block but is never loaded.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "forms/field_marks.h"
#include "forms/form_numbers.h"

namespace nj93::forms {

inline constexpr int kSlots = 14;
inline constexpr int kMaxScreenNumber = 30;
// Entries s and s + 1 are written for every screen s, so the tables hold one more than the screens.
inline constexpr int kScreenTableSize = kMaxScreenNumber + 2;
inline constexpr int kMaxFields = 255;
inline constexpr int kMaxTexts = 255;
inline constexpr int kFormTextPool = 7000;
inline constexpr int kScreenTextPool = 8800;
inline constexpr int kScreenEditCodes = 100;
inline constexpr int kFormEditCodes = 5472;
inline constexpr int kLayoutNamePool = 500;
inline constexpr int kTitlePool = 1000;
inline constexpr int kListTextPool = 2500;
inline constexpr int kMaxFieldWidth = 127;  // bits 0-6 of a field record's width byte
inline constexpr int kFormFileForms = 13;   // DU93.S93 begins with the block offsets of forms 1-13
inline constexpr int kFormFileHeaderBytes = kFormFileForms * 4;
// Widths of the catalogue's texts as the screens show them: the form editor centres a title on row 1
// clear of the return's name at column 55; the forms pick list shows a list text on row 6, columns
// 32-72; a layout name is the base name of a DOS file.
inline constexpr int kTitleWidth = 28;
inline constexpr int kListTextWidth = 41;
inline constexpr int kLayoutNameWidth = 8;
// A form instance's line code, copied from the edit code of the line that F6 opened it from.
inline constexpr int kLineCodeWidth = 3;
inline constexpr int kMainRecordSize = 1160;
inline constexpr int kWorkRecordSize = 2556;
inline constexpr int kCacheParagraphs = 3000;

// Field type codes of the low four bits of a field's kind.
enum TypeCode : uint8_t {
  kTypeA = 0,
  kTypeB,
  kTypeY,
  kTypeI,
  kTypeN,
  kTypeMoney,
  kTypePercent,
  kTypeZ,
  kTypeAt,
  kTypeX
};
inline constexpr uint8_t kKindHighlight = 0x40;
inline constexpr uint8_t kKindDisplayOnly = 0x80;

// The type letter of a field's kind.
char typeLetter(uint8_t kind);
// Bytes a field of this kind and width keeps: text width + 1, one character 1, 'I' 2, others 4.
int valueSize(uint8_t kind, int width);

// Data record sizes of forms 1 to 12 (index 0 unused) and the most fields each form's marks table holds.
inline constexpr std::array<int, 13> kDataSize = {0,   1160, 1160, 120, 396,  40,  572,
                                                  440, 614,  44,   14,  1662, 2556};
inline constexpr std::array<int, 14> kMarksSize = {255, 256, 256, 32, 42, 7, 63, 55, 60, 44, 6, 99, 36, 0};

struct ScreenText {
  uint8_t rowAndStyle = 0;  // bits 0-4 row, bit 5 menu item, bits 6-7 style
  uint8_t column = 0;
  const uint8_t* text = nullptr;  // zero-terminated

  int row() const { return rowAndStyle & 0x1F; }
  bool isMenuItem() const { return (rowAndStyle & 0x20) != 0; }
  int style() const { return rowAndStyle >> 6; }
};

struct FieldDefinition {
  uint8_t row = 0;
  uint8_t column = 0;
  uint8_t kind = 0;  // low four bits the type code; 0x40 highlighted; 0x80 display-only
  uint8_t width = 0;
  uint8_t supportForm = 0;
  const char* editCode = nullptr;  // zero-terminated, or none
  uint8_t* value = nullptr;        // where the value is kept

  uint8_t typeCode() const { return kind & 0x0F; }
  char letter() const { return typeLetter(kind); }
  bool displayOnly() const { return (kind & kKindDisplayOnly) != 0; }
  bool hasEditCode(std::string_view code) const { return editCode != nullptr && code == editCode; }
};

struct FormDefinition {
  const char* layoutName = "";
  const char* title = "";
  char printFlag = ' ';
  uint8_t maxCopies = 0;
  const char* listText = "";
  uint8_t copiesInReturn = 0;
  uint8_t firstInstance = 0;
  uint8_t lastInstance = 0;
  uint8_t residentInstance = 0;
  uint8_t lastScreen = 0;
  std::array<uint8_t, kScreenTableSize> screenFirstField{};
  std::array<uint8_t, kScreenTableSize> screenFirstText{};
  uint16_t fieldCount = 0;  // fields of the form
  uint16_t textCount = 0;   // texts of the form
  // Cache location: offsets of the cached texts, text table and field table in the memory block;
  // cachedParagraph 0 means not cached.
  uint32_t cachedParagraph = 0;
  uint32_t cacheTexts = 0;
  uint32_t cacheTextTable = 0;
  uint32_t cacheFieldTable = 0;
  // Data location: the form's parking area in the form-data block, and its data record size.
  uint8_t* dataArea = nullptr;
  uint16_t dataSize = 0;
  char* editCodePool = nullptr;  // this form's part of the shared edit-code store
  uint16_t textPoolSize = 0;
  uint32_t formFileOffset = 0;
};

}  // namespace nj93::forms
