// The tick of the lists where the user chooses several entries (the forms of the return, the files of a
// directory): the character 0xFB before a chosen entry, a blank before the others.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace nj93::screen {

inline constexpr uint8_t kTick = 0xFB;
inline constexpr uint8_t kNoTick = ' ';

// An entry's tick after a key pressed on it: the space turns it over, '+' sets it and '-' clears it.
constexpr uint8_t tickAfterKey(uint8_t tick, int key) {
  if (key == '+') return kTick;
  if (key == '-') return kNoTick;
  return tick == kTick ? kNoTick : kTick;
}

// Enter on a list where nothing is ticked chooses the entry it was pressed on.
inline void tickWhenNoneTicked(std::span<uint8_t> ticks, size_t current) {
  if (std::none_of(ticks.begin(), ticks.end(), [](uint8_t t) { return t == kTick; })) ticks[current] = kTick;
}

}  // namespace nj93::screen
