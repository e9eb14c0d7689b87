// DecimalValue against the C++ library's from_chars, bit for bit and in what
// it finds out of range, over numbers of every length and exponent that
// ValText can put together.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <system_error>

#include "text/number_text.h"

namespace kumro {
namespace {

struct Reading {
  uint64_t bits;
  bool out_of_range;
};

Reading FromChars(const std::string& text) {
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  const bool out = result.ec == std::errc::result_out_of_range;
  return {out ? 0 : std::bit_cast<uint64_t>(value), out};
}

Reading Ours(const std::string& text) {
  bool out = false;
  const double value = DecimalValue(text, &out);
  return {out ? 0 : std::bit_cast<uint64_t>(value), out};
}

// The number as ValText writes it: digits, a point, digits, "e", exponent.
std::string Text(const std::string& int_digits, const std::string& frac_digits, long exponent) {
  return (int_digits.empty() ? "0" : int_digits) + "." + (frac_digits.empty() ? "0" : frac_digits) + "e" +
         std::to_string(exponent);
}

TEST(DecimalValueTest, ByHand) {
  bool out = true;
  EXPECT_EQ(DecimalValue("6.04e0", &out), 6.04);
  EXPECT_FALSE(out);
  EXPECT_EQ(DecimalValue("12.5e-1", &out), 1.25);
  DecimalValue("1.0e400", &out);
  EXPECT_TRUE(out);
  DecimalValue("1.0e-400", &out);
  EXPECT_TRUE(out);
  EXPECT_EQ(DecimalValue("0.0e-400", &out), 0.0);
  EXPECT_FALSE(out);
}

TEST(DecimalValueTest, EdgesAsFromChars) {
  const std::string texts[] = {
      Text("0", "0", 0),
      Text("1", "0", 308),
      Text("17976931348623157", "0", 292),   // DBL_MAX
      Text("17976931348623158", "0", 292),   // rounds to DBL_MAX
      Text("17976931348623159", "0", 292),   // infinite
      Text("22250738585072014", "0", -324),  // DBL_MIN
      Text("49406564584124654", "0", -340),  // the least denormal
      Text("24703282292062327", "0", -340),  // half of it: to zero
      Text("24703282292062328", "0", -340),  // just over half: the least denormal
      Text("1" + std::string(400, '0'), "0", 0),
      Text("0", std::string(400, '0') + "1", 5),
      Text("0", std::string(400, '0'), 100000),
      Text("9", std::string(800, '9'), -500),
      Text("123456789012345678901234567890", "5", -10),
  };
  for (const std::string& text : texts) {
    const Reading want = FromChars(text);
    const Reading got = Ours(text);
    EXPECT_EQ(got.out_of_range, want.out_of_range) << text.substr(0, 60);
    EXPECT_EQ(got.bits, want.bits) << text.substr(0, 60);
  }
}

// Numbers of a few digits, as keyed and stored, at every exponent near the
// bounds of the exact powers of ten.
TEST(DecimalValueTest, ShortNumbersAsFromChars) {
  long differ = 0;
  for (int n = 0; n < 2'000'000; n += 7) {
    std::string frac = std::to_string(n % 1000);
    frac.insert(0, 3 - frac.size(), '0');
    const std::string text = Text(std::to_string(n / 1000), frac, n % 61 - 30);
    const Reading want = FromChars(text);
    const Reading got = Ours(text);
    if ((got.bits != want.bits || got.out_of_range != want.out_of_range) && ++differ <= 5) ADD_FAILURE() << text;
  }
  EXPECT_EQ(differ, 0);
}

// Digits of random length (a few very long) and exponents across and beyond
// the doubles' range.
TEST(DecimalValueTest, RandomNumbersAsFromChars) {
  std::mt19937_64 random(19);
  auto digits = [&](size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += static_cast<char>('0' + random() % 10);
    return s;
  };
  long differ = 0;
  for (int i = 0; i < 100'000; ++i) {
    const size_t int_length = i % 1000 == 0 ? 300 + random() % 200 : random() % 20;
    const size_t frac_length = i % 997 == 0 ? 300 + random() % 200 : random() % 20;
    const long exponent = i % 3 == 0 ? static_cast<long>(random() % 900) - 450 : static_cast<long>(random() % 40) - 20;
    const std::string text = Text(digits(int_length), digits(frac_length), exponent);
    const Reading want = FromChars(text);
    const Reading got = Ours(text);
    if ((got.bits != want.bits || got.out_of_range != want.out_of_range) && ++differ <= 5)
      ADD_FAILURE() << text.substr(0, 80);
  }
  EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace kumro
