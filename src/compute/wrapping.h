// The computations' integer arithmetic: amounts are 32-bit cents and counts 16-bit integers, added,
// subtracted and multiplied without any overflow check.  An absurd typed value makes a sum wrap around
// as the two's-complement registers of the program always did, never undefined behaviour.
#pragma once

#include <cstdint>

#include "core/record.h"

namespace nj93::compute {

inline Money wrapAdd(Money a, Money b) {
  return static_cast<Money>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline Money wrapSub(Money a, Money b) {
  return static_cast<Money>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline Money wrapMul(Money a, Money b) {
  return static_cast<Money>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
inline Money wrapNeg(Money a) {
  return static_cast<Money>(0u - static_cast<uint32_t>(a));
}
// The sum of any number of amounts.
template <typename... T>
Money wrapSum(Money first, T... rest) {
  Money total = first;
  ((total = wrapAdd(total, rest)), ...);
  return total;
}

// 16-bit counts (exemptions, months, days).
inline int16_t wrap16(int32_t v) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v)));
}
inline int16_t add16(int16_t a, int16_t b) {
  return wrap16(int32_t(a) + int32_t(b));
}
inline int16_t sub16(int16_t a, int16_t b) {
  return wrap16(int32_t(a) - int32_t(b));
}

}  // namespace nj93::compute
