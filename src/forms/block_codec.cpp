#include "forms/block_codec.h"

#include <algorithm>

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
  size_t i = 0;
  const size_t n = bytes.size();
  auto readUntilFF = [&](std::string& dst) -> bool {
    const auto start = bytes.begin() + static_cast<std::ptrdiff_t>(i);
    const auto end = std::find(start, bytes.end(), kEndOfText);
    dst.assign(start, end);
    i = static_cast<size_t>(end - bytes.begin());
    if (end == bytes.end()) return false;
    ++i;
    return true;
  };
  while (i < n) {
    uint8_t first = bytes[i++];
    if (first == kEndOfBlock) {
      out.endMarker = true;
      break;
    }
    BlockItem item;
    if (first == kScreenMarker) {
      if (i >= n) {
        out.truncated = true;
        break;
      }
      item.kind = BlockItem::Kind::Screen;
      item.screen = bytes[i++];
      out.items.push_back(std::move(item));
      continue;
    }
    if (i + 2 > n) {
      out.truncated = true;
      break;
    }
    item.row = first;
    item.column = bytes[i++];
    item.typeByte = bytes[i++];
    uint8_t kind = item.typeByte & 0x0F;
    if (kind == kEntryText || kind == kEntryMenu) {
      item.kind = BlockItem::Kind::Text;
      if (!readUntilFF(item.text)) {
        out.truncated = true;
        break;
      }
    } else {
      item.kind = BlockItem::Kind::Field;
      if (i + 2 > n) {
        out.truncated = true;
        break;
      }
      item.widthByte = bytes[i++];
      uint8_t s = bytes[i++];
      if (s != kEndOfText) {
        item.hasSupportByte = true;
        item.supportForm = s;
        if (!readUntilFF(item.editCode)) {
          out.truncated = true;
          break;
        }
      }
    }
    out.items.push_back(std::move(item));
  }
  out.bytesUsed = i;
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
