/*
 * Turns a block's bytes into records that own their texts, and such records back into bytes.
 * Reading leaves the format to scanBlock and keeps what it hands over; writing follows the same
 * layout, so the items of an untruncated block, encoded with the endMarker that was read, give
 * back the bytes used.
 */
#include "forms/block_codec.h"

namespace nj93::forms {

namespace {
constexpr char kLetters[] = "ABYIN$%Z@XTMAAAA";
}

char entryLetter(uint8_t entryKind) {
  return kLetters[entryKind & 0x0F];
}

int entryKindOf(char letter) {
  for (int k = 0; k < 12; ++k) {
    if (kLetters[k] == letter) return k;
  }
  return -1;
}

ParsedBlock parseBlock(std::span<const uint8_t> bytes) {
  ParsedBlock out;
  const BlockScan scan = scanBlock(bytes, [&](const BlockRecord& r) {
    // The texts of r are views into bytes; assigning them to the item's strings copies them, so
    // the result may outlive bytes.
    BlockItem& item = out.items.emplace_back();
    item.kind = r.kind;
    item.screen = r.screen;
    item.row = r.row;
    item.column = r.column;
    item.typeByte = r.typeByte;
    item.text = r.text;
    item.widthByte = r.widthByte;
    item.hasSupportByte = r.hasSupportByte;
    item.supportForm = r.supportForm;
    item.editCode = r.editCode;
    return true;
  });
  // A record cut short never reaches the visitor, so when truncated is set, items holds just the
  // complete records before it.
  out.endMarker = scan.endMarker;
  out.truncated = scan.truncated;
  out.bytesUsed = scan.bytesUsed;
  return out;
}

std::vector<uint8_t> encodeBlock(const std::vector<BlockItem>& items, bool endMarker) {
  std::vector<uint8_t> out;
  for (const BlockItem& item : items) {
    switch (item.kind) {
      case BlockItem::Kind::Screen:
        out.push_back(kScreenMarker);
        out.push_back(item.screen);
        break;
      case BlockItem::Kind::Text:
        out.push_back(item.row);
        out.push_back(item.column);
        out.push_back(item.typeByte);
        out.insert(out.end(), item.text.begin(), item.text.end());
        out.push_back(kEndOfText);
        break;
      case BlockItem::Kind::Field:
        out.push_back(item.row);
        out.push_back(item.column);
        out.push_back(item.typeByte);
        out.push_back(item.widthByte);
        // The 0xFF stands in the support form's place: row 5, column 10, type 0, width 8 gives 05
        // 0A 00 08 FF. A supportForm of 0xFF would therefore read back as absent.
        if (!item.hasSupportByte) {
          out.push_back(kEndOfText);
          break;
        }
        out.push_back(item.supportForm);
        out.insert(out.end(), item.editCode.begin(), item.editCode.end());
        out.push_back(kEndOfText);
        break;
    }
  }
  if (endMarker) out.push_back(kEndOfBlock);
  return out;
}

}  // namespace nj93::forms
