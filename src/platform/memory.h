// Emulated DOS conventional memory: the one block the program allocates (int 21h AH=48h) for form data
// and the definition cache.  The largest free block is a setting, so the "not enough memory" and
// "no definition cache" paths can be reached.
#pragma once

#include <cstdint>
#include <vector>

namespace nj93::platform {

class ConventionalMemory {
 public:
  // 640 KB less what the program itself would take under DOS.
  static constexpr uint32_t kDefaultLargestFreeBytes = 560u * 1024u;

  explicit ConventionalMemory(uint32_t largestFreeBytes = kDefaultLargestFreeBytes)
      : largestFree_(largestFreeBytes / 16) {}

  void setLargestFreeBytes(uint32_t bytes) { largestFree_ = bytes / 16; }
  // Largest free block in 16-byte paragraphs (int 21h AH=48h with BX=FFFFh).
  uint32_t largestFreeParagraphs() const { return block_.empty() ? largestFree_ : largestFree_ - used_; }

  // Allocates a block of paragraphs; nullptr ("not enough memory") when it is larger than the largest
  // free block.  The block is zero-filled and lives until release or the end of the run.
  uint8_t* allocate(uint32_t paragraphs) {
    if (paragraphs > largestFreeParagraphs()) return nullptr;
    block_.assign(size_t(paragraphs) * 16, 0);
    used_ = paragraphs;
    return block_.data();
  }
  void release() {
    block_.clear();
    used_ = 0;
  }

 private:
  uint32_t largestFree_;
  uint32_t used_ = 0;
  std::vector<uint8_t> block_;
};

}  // namespace nj93::platform
