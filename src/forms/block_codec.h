// The record format of a block of the form file (DU93.S93) and of the menu screen files (NJSCRN?.S93):
// screen markers, texts and fields, ended by '~' or by the end of the file.  One reader serves the
// program's loader, the dumper and the fuzz targets; one writer serves the data compiler.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace nj93::forms {

inline constexpr uint8_t kScreenMarker = '-';
inline constexpr uint8_t kEndOfBlock = '~';
inline constexpr uint8_t kEndOfText = 0xFF;

// Entry kinds of the low nibble of a record's type byte.
inline constexpr uint8_t kEntryText = 10;  // 'T'
inline constexpr uint8_t kEntryMenu = 11;  // 'M'

struct BlockItem {
  enum class Kind : uint8_t { Screen, Text, Field };
  Kind kind = Kind::Text;
  uint8_t screen = 0;           // Screen: the screen number
  uint8_t row = 0;              // Text, Field
  uint8_t column = 0;           // Text, Field
  uint8_t typeByte = 0;         // Text, Field: low nibble the entry kind, high nibble the style value
  std::string text;             // Text: its bytes (without the 0xFF that ends it)
  uint8_t widthByte = 0;        // Field: bits 0-6 the width, bit 7 display-only
  bool hasSupportByte = false;  // Field: false when the byte after the width was 0xFF
  uint8_t supportForm = 0;      // Field
  std::string editCode;         // Field: the edit code (empty: none)

  uint8_t entryKind() const { return typeByte & 0x0F; }
  uint8_t styleValue() const { return typeByte >> 4; }
  bool isMenuItem() const { return kind == Kind::Text && entryKind() == kEntryMenu; }
};

struct ParsedBlock {
  std::vector<BlockItem> items;
  bool endMarker = false;  // the block ended with '~' (not at the end of the bytes)
  bool truncated = false;  // the bytes ended inside a record
  size_t bytesUsed = 0;    // bytes read, the '~' included
};

// Reads records from the start of bytes until '~' or the end of the bytes.
ParsedBlock parseBlock(std::span<const uint8_t> bytes);

// Writes records and, when endMarker, a closing '~'.
std::vector<uint8_t> encodeBlock(const std::vector<BlockItem>& items, bool endMarker = true);

// The type letter of a record's entry kind: 'A' (0 and 12-15), 'B', 'Y', 'I', 'N', '$', '%', 'Z', '@',
// 'X' (1-9), 'T' (10), 'M' (11).
char entryLetter(uint8_t entryKind);
// The entry kind of a type letter ('A' gives 0), or -1.
int entryKindOf(char letter);

}  // namespace nj93::forms
