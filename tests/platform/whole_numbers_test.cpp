// The roundings against the C library's own, bit for bit, over inputs spread
// across every float and double, the halves and their neighbours, and the
// amounts the program rounds to cents. (bench/whole_numbers_bench.cpp goes
// through every float.)
#include "platform/whole_numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace kumro {
namespace {

bool SameFloat(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

bool SameDouble(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// The number of inputs on which a rounding differs from the library's; the
// first few are reported.
class Differences {
 public:
  void Float(float x) {
    Note(!SameFloat(RoundEven(x), std::nearbyintf(x)), "RoundEven(float)", x);
    Note(!SameFloat(RoundHalfAway(x), std::roundf(x)), "RoundHalfAway(float)", x);
    Note(RoundEvenToLong(x) != std::lrintf(x), "RoundEvenToLong(float)", x);
    Note(RoundHalfAwayToLong(x) != std::lroundf(x), "RoundHalfAwayToLong(float)", x);
  }
  void Double(double x) {
    Note(!SameDouble(RoundEven(x), std::nearbyint(x)), "RoundEven(double)", x);
    Note(!SameDouble(RoundHalfAway(x), std::round(x)), "RoundHalfAway(double)", x);
    Note(RoundEvenToLong(x) != std::lrint(x), "RoundEvenToLong(double)", x);
    Note(RoundHalfAwayToLong(x) != std::lround(x), "RoundHalfAwayToLong", x);
    Note(RoundHalfAwayToLongLong(x) != std::llround(x), "RoundHalfAwayToLongLong", x);
  }
  long count() const { return count_; }

 private:
  void Note(bool differs, const char* what, double x) {
    if (!differs) return;
    if (++count_ <= 5) ADD_FAILURE() << what << " differs at " << std::hexfloat << x;
  }
  long count_ = 0;
};

TEST(WholeNumbersTest, EdgesAsTheLibrary) {
  const double doubles[] = {0.0,
                            -0.0,
                            0.5,
                            -0.5,
                            1.5,
                            2.5,
                            -2.5,
                            0.49999999999999994,
                            -0.49999999999999994,
                            4503599627370495.5,
                            -4503599627370495.5,
                            4503599627370496.0,
                            4503599627370497.0,
                            9007199254740993.0,
                            9223372036854774784.0,
                            9223372036854775808.0,
                            -9223372036854775808.0,
                            -9223372036854777856.0,
                            DBL_MAX,
                            -DBL_MAX,
                            DBL_MIN,
                            std::numeric_limits<double>::denorm_min(),
                            -std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
  Differences d;
  for (double x : doubles) {
    d.Double(x);
    d.Float(static_cast<float>(x));
  }
  for (float x : {0.49999997f, -0.49999997f, 8388607.5f, -8388607.5f, 8388608.0f, 16777217.0f, FLT_MAX, FLT_MIN})
    d.Float(x);
  EXPECT_EQ(d.count(), 0);
  // The halves by hand: to even, and away from zero.
  EXPECT_EQ(RoundEven(2.5), 2.0);
  EXPECT_EQ(RoundEven(3.5f), 4.0f);
  EXPECT_EQ(RoundHalfAway(2.5), 3.0);
  EXPECT_EQ(RoundHalfAway(-2.5f), -3.0f);
  EXPECT_EQ(RoundEvenToLong(-1.5), -2);
  EXPECT_EQ(RoundHalfAwayToLongLong(1234.5), 1235);
  EXPECT_TRUE(std::signbit(RoundEven(-0.25)));
}

// A float of every 509th bit pattern: every exponent, both signs, mantissas
// of every remainder.
TEST(WholeNumbersTest, FloatsAcrossEveryExponent) {
  Differences d;
  for (uint64_t bits = 0; bits <= UINT32_MAX; bits += 509) d.Float(std::bit_cast<float>(static_cast<uint32_t>(bits)));
  EXPECT_EQ(d.count(), 0);
}

// Every half from -2^17 to 2^17 and the floats and doubles beside it, where
// the two ways of rounding part.
TEST(WholeNumbersTest, HalvesAndTheirNeighbours) {
  Differences d;
  for (int n = -(1 << 17); n <= (1 << 17); ++n) {
    const double half = n + 0.5;
    d.Double(half);
    d.Double(std::nextafter(half, 0.0));
    d.Double(std::nextafter(half, half * 2));
    const auto f = static_cast<float>(half);
    d.Float(f);
    d.Float(std::nextafter(f, 0.0f));
    d.Float(std::nextafter(f, f * 2));
  }
  EXPECT_EQ(d.count(), 0);
}

// Doubles of random bit patterns, and random doubles of the size of the
// amounts, dates and numbers the program handles.
TEST(WholeNumbersTest, RandomDoubles) {
  std::mt19937_64 random(19);
  std::uniform_real_distribution<double> amounts(-1e8, 1e8);
  Differences d;
  for (int i = 0; i < 2'000'000; ++i) {
    d.Double(std::bit_cast<double>(random()));
    d.Double(amounts(random));
  }
  EXPECT_EQ(d.count(), 0);
}

// Money is kept in floats and rounded to cents as the double amount times
// 100: every amount in cents up to 10,000.00 either way, every 101st up to
// 1,000,000.00, and the float just above each.
TEST(WholeNumbersTest, AmountsToCents) {
  Differences d;
  for (int cents = -100'000'000; cents <= 100'000'000; cents += (cents >= -1'000'000 && cents < 1'000'000) ? 1 : 101) {
    const auto amount = static_cast<float>(cents / 100.0);
    d.Double(static_cast<double>(amount) * 100.0);
    d.Double(static_cast<double>(std::nextafter(amount, 1e9f)) * 100.0);
  }
  EXPECT_EQ(d.count(), 0);
}

}  // namespace
}  // namespace kumro
