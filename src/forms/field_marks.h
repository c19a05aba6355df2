// The mark of a form's field, one byte per field kept with the form's data and saved with the return:
// bit 7 is set when the user overrode the value the computation gives the line; the low seven bits are
// the index of the instance attached to the line (0: none), whose total the line shows.
#pragma once

#include <cstdint>

namespace nj93::forms {

inline constexpr uint8_t kOverrideMark = 0x80;
inline constexpr uint8_t kAttachedMask = 0x7F;

constexpr bool isOverridden(uint8_t mark) {
  return (mark & kOverrideMark) != 0;
}
constexpr int attachedInstance(uint8_t mark) {
  return mark & kAttachedMask;
}
// A line that a supporting form fills, not overridden: the editor takes no entry there.
constexpr bool filledBySupport(uint8_t mark) {
  return mark != 0 && !isOverridden(mark);
}
constexpr uint8_t withOverride(uint8_t mark) {
  return mark | kOverrideMark;
}
constexpr uint8_t toggledOverride(uint8_t mark) {
  return mark ^ kOverrideMark;
}

}  // namespace nj93::forms
