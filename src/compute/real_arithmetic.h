// Real arithmetic as the computations use it wherever an amount is scaled by a rate or a ratio:
// - an integer operand (an amount, a count, a product of them) becomes a single-precision real when its
//   magnitude is below 2^24 and a double-precision real otherwise;
// - an operation between two single-precision operands is carried out and rounded in single precision;
//   an operation with a double-precision operand is carried out in double precision;
// - the constants 0.0001, 0.5, 0.00005 and 10000 are double precision; the schedule rates, one twelfth
//   and one hundredth are single precision;
// - a real becomes an integer by truncation toward zero.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace nj93::compute {

class Real {
 public:
  static Real single(float v) { return Real(v, false); }
  static Real twice(double v) { return Real(v, true); }
  // An integer operand: single precision below 2^24 in magnitude, double precision otherwise.
  static Real of(int64_t v) {
    constexpr int64_t kSingleLimit = int64_t(1) << 24;
    bool small = v > -kSingleLimit && v < kSingleLimit;
    return small ? single(static_cast<float>(v)) : twice(static_cast<double>(v));
  }

  bool isDouble() const { return double_; }
  double value() const { return v_; }

  // The value rounded to single precision (a step some computations name explicitly).
  Real toSingle() const {
    // A double beyond the single range becomes an infinity, as the coprocessor's store did.
    if (std::fabs(v_) > double(FLT_MAX)) return single(std::copysign(HUGE_VALF, float(v_ < 0 ? -1 : 1)));
    return single(static_cast<float>(v_));
  }

  // Truncation toward zero to a 32-bit integer.  A value outside the 32-bit range (or not a number)
  // gives the coprocessor's "integer indefinite", the most negative value, as the program's stores did.
  int32_t truncated() const {
    if (!(v_ > -2147483649.0 && v_ < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(v_);
  }

  friend Real operator+(Real a, Real b) {
    return combine(a, b, [](auto x, auto y) { return x + y; });
  }
  friend Real operator-(Real a, Real b) {
    return combine(a, b, [](auto x, auto y) { return x - y; });
  }
  friend Real operator*(Real a, Real b) {
    return combine(a, b, [](auto x, auto y) { return x * y; });
  }
  friend Real operator/(Real a, Real b) {
    return combine(a, b, [](auto x, auto y) { return x / y; });
  }

 private:
  Real(double v, bool isDouble) : v_(v), double_(isDouble) {}

  template <typename Op>
  static Real combine(Real a, Real b, Op op) {
    if (!a.double_ && !b.double_) {
      // Both values came from floats, so they convert back exactly.
      float x = static_cast<float>(a.v_), y = static_cast<float>(b.v_);
      return single(op(x, y));
    }
    return twice(op(a.v_, b.v_));
  }

  double v_;
  bool double_;
};

// The double-precision constants of the percentage and ratio rules.
inline Real tenThousandth() {
  return Real::twice(0.0001);
}
inline Real half() {
  return Real::twice(0.5);
}
inline Real ratioRounding() {
  return Real::twice(0.00005);
}
inline Real tenThousand() {
  return Real::twice(10000.0);
}

}  // namespace nj93::compute
