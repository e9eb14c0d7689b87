#pragma once
// Rounding to whole numbers by plain arithmetic, giving exactly what the C
// library's nearbyint, lrint, round, lround and llround give in the default
// rounding mode (to nearest), which the program never changes. With these the
// program needs nothing of the maths library, which would otherwise be
// loaded at every start for a handful of roundings.
//
// Where the compiler keeps intermediate results wider than their type (the
// x87 unit) the addition below does not round as it must; there the library
// functions are used.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

namespace kumro {

namespace whole_numbers_detail {

// From 2^52 on every double is a whole number.
inline constexpr double kAllWhole = 4503599627370496.0;
// 2^63: the first double beyond the range of a 64-bit integer.
inline constexpr double kBeyondInt64 = 9223372036854775808.0;

// What the library's conversions answer for a value beyond the integer's
// range or not a number on this machine: the lowest value (the processor's
// "indefinite" integer).
template <class Int>
Int ToInteger(double whole) {
  static_assert(sizeof(Int) == 8, "a 64-bit integer");
  if (!(whole >= -kBeyondInt64 && whole < kBeyondInt64)) return static_cast<Int>(INT64_MIN);
  return static_cast<Int>(whole);
}

}  // namespace whole_numbers_detail

// The whole number nearest x, halves to the even one (nearbyint).
inline double RoundEven(double x) {
#if FLT_EVAL_METHOD == 0
  using whole_numbers_detail::kAllWhole;
  const double magnitude = std::fabs(x);
  if (!(magnitude < kAllWhole)) return x;  // whole already, infinite or not a number
  // The sum has no bits below the units, so the addition itself rounds to a
  // whole number, halves to even; taking 2^52 away again is exact.
  return std::copysign((magnitude + kAllWhole) - kAllWhole, x);
#else
  return std::nearbyint(x);
#endif
}

// Every float is a double, and the whole number nearest it is a float again.
inline float RoundEven(float x) { return static_cast<float>(RoundEven(static_cast<double>(x))); }

// The whole number nearest x, halves away from zero (round).
inline double RoundHalfAway(double x) {
  using whole_numbers_detail::kAllWhole;
  const double magnitude = std::fabs(x);
  if (!(magnitude < kAllWhole)) return x;
  // Below 2^52 the conversion cuts the fraction off exactly, and the
  // fraction left is exact too.
  double whole = static_cast<double>(static_cast<int64_t>(magnitude));
  if (magnitude - whole >= 0.5) whole += 1.0;
  return std::copysign(whole, x);
}

inline float RoundHalfAway(float x) { return static_cast<float>(RoundHalfAway(static_cast<double>(x))); }

// As a long (lrint, lrintf).
inline long RoundEvenToLong(double x) { return whole_numbers_detail::ToInteger<long>(RoundEven(x)); }
inline long RoundEvenToLong(float x) { return RoundEvenToLong(static_cast<double>(x)); }

// As a long and a long long (lround, lroundf, llround).
inline long RoundHalfAwayToLong(double x) { return whole_numbers_detail::ToInteger<long>(RoundHalfAway(x)); }
inline long RoundHalfAwayToLong(float x) { return RoundHalfAwayToLong(static_cast<double>(x)); }
inline long long RoundHalfAwayToLongLong(double x) {
  return whole_numbers_detail::ToInteger<long long>(RoundHalfAway(x));
}

}  // namespace kumro
