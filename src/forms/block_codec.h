// The record format of a block of the form file (DU93.S93) and of the menu screen files (NJSCRN?.S93):
// screen markers, texts and fields, ended by '~' or by the end of the file.  One reader serves the
// program's loader, the dumper and the fuzz targets; one writer serves the data compiler.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nj93::forms {

inline constexpr uint8_t kScreenMarker = '-';
inline constexpr uint8_t kEndOfBlock = '~';
inline constexpr uint8_t kEndOfText = 0xFF;

// Entry kinds of the low nibble of a record's type byte.
inline constexpr uint8_t kEntryText = 10;  // 'T'
inline constexpr uint8_t kEntryMenu = 11;  // 'M'

enum class BlockKind : uint8_t { Screen, Text, Field };

// One record of a block: the texts as Text holds them (std::string for a record of its own, as the data
// compiler builds them; std::string_view for a record as read, its texts in the bytes).
template <typename Text>
struct BasicBlockItem {
  using Kind = BlockKind;
  Kind kind = Kind::Text;
  uint8_t screen = 0;           // Screen: the screen number
  uint8_t row = 0;              // Text, Field
  uint8_t column = 0;           // Text, Field
  uint8_t typeByte = 0;         // Text, Field: low nibble the entry kind, high nibble the style value
  Text text;                    // Text: its bytes (without the 0xFF that ends it)
  uint8_t widthByte = 0;        // Field: bits 0-6 the width, bit 7 display-only
  bool hasSupportByte = false;  // Field: false when the byte after the width was 0xFF
  uint8_t supportForm = 0;      // Field
  Text editCode;                // Field: the edit code (empty: none)

  uint8_t entryKind() const { return typeByte & 0x0F; }
  uint8_t styleValue() const { return typeByte >> 4; }
  bool isMenuItem() const { return kind == Kind::Text && entryKind() == kEntryMenu; }
};
using BlockItem = BasicBlockItem<std::string>;
using BlockRecord = BasicBlockItem<std::string_view>;

// How a reading of a block ended.
struct BlockScan {
  bool endMarker = false;  // the block ended with '~' (not at the end of the bytes)
  bool truncated = false;  // the bytes ended inside a record
  size_t bytesUsed = 0;    // bytes read, the '~' included
};

// Reads records from the start of bytes until '~' or the end of the bytes, giving each to visit, which
// returns false to stop the reading there.  Nothing is copied: the records' texts lie in the bytes.
template <typename Visit>
BlockScan scanBlock(std::span<const uint8_t> bytes, Visit&& visit) {
  BlockScan out;
  size_t i = 0;
  const size_t n = bytes.size();
  auto readUntilFF = [&](std::string_view& dst) -> bool {
    size_t end = i;
    while (end < n && bytes[end] != kEndOfText) ++end;
    dst = std::string_view(reinterpret_cast<const char*>(bytes.data()) + i, end - i);
    if (end == n) {
      i = n;
      return false;
    }
    i = end + 1;
    return true;
  };
  while (i < n) {
    const uint8_t first = bytes[i++];
    if (first == kEndOfBlock) {
      out.endMarker = true;
      break;
    }
    BlockRecord item;
    if (first == kScreenMarker) {
      if (i >= n) {
        out.truncated = true;
        break;
      }
      item.kind = BlockKind::Screen;
      item.screen = bytes[i++];
    } else {
      if (i + 2 > n) {
        out.truncated = true;
        break;
      }
      item.row = first;
      item.column = bytes[i++];
      item.typeByte = bytes[i++];
      const uint8_t kind = item.typeByte & 0x0F;
      if (kind == kEntryText || kind == kEntryMenu) {
        item.kind = BlockKind::Text;
        if (!readUntilFF(item.text)) {
          out.truncated = true;
          break;
        }
      } else {
        item.kind = BlockKind::Field;
        if (i + 2 > n) {
          out.truncated = true;
          break;
        }
        item.widthByte = bytes[i++];
        const uint8_t s = bytes[i++];
        if (s != kEndOfText) {
          item.hasSupportByte = true;
          item.supportForm = s;
          if (!readUntilFF(item.editCode)) {
            out.truncated = true;
            break;
          }
        }
      }
    }
    if (!visit(item)) break;
  }
  out.bytesUsed = i;
  return out;
}

struct ParsedBlock {
  std::vector<BlockItem> items;
  bool endMarker = false;  // the block ended with '~' (not at the end of the bytes)
  bool truncated = false;  // the bytes ended inside a record
  size_t bytesUsed = 0;    // bytes read, the '~' included
};

// Reads records from the start of bytes until '~' or the end of the bytes, each a record of its own.
ParsedBlock parseBlock(std::span<const uint8_t> bytes);

// Writes records and, when endMarker, a closing '~'.
std::vector<uint8_t> encodeBlock(const std::vector<BlockItem>& items, bool endMarker = true);

// The type letter of a record's entry kind: 'A' (0 and 12-15), 'B', 'Y', 'I', 'N', '$', '%', 'Z', '@',
// 'X' (1-9), 'T' (10), 'M' (11).
char entryLetter(uint8_t entryKind);
// The entry kind of a type letter ('A' gives 0), or -1.
int entryKindOf(char letter);

}  // namespace nj93::forms
