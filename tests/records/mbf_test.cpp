#include "records/mbf.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/program_error.h"
#include "records_test_util.h"

namespace kumro {
namespace {

using test::Bytes;
using test::Hex;

std::string Encode(float v) {
  unsigned char p[4];
  FloatToMbf(v, p);
  return std::string(reinterpret_cast<char*>(p), 4);
}

float Decode(const std::string& bytes) { return MbfToFloat(reinterpret_cast<const unsigned char*>(bytes.data())); }

struct MbfCase {
  float value;
  std::string bytes;  // worked out by hand: 1.mantissa x 2^(exponent - 129)
};

class MbfGolden : public ::testing::TestWithParam<MbfCase> {};

TEST_P(MbfGolden, EncodesAndDecodes) {
  const MbfCase& c = GetParam();
  EXPECT_EQ(Hex(Encode(c.value)), Hex(c.bytes)) << c.value;
  EXPECT_EQ(Decode(c.bytes), c.value);
}

INSTANTIATE_TEST_SUITE_P(HandWorked, MbfGolden,
                         ::testing::Values(MbfCase{0.0f, Bytes({0x00, 0x00, 0x00, 0x00})},
                                           MbfCase{1.0f, Bytes({0x00, 0x00, 0x00, 0x81})},   // 2^0: exponent 129
                                           MbfCase{-1.0f, Bytes({0x00, 0x00, 0x80, 0x81})},  // sign in bit 7 of byte 2
                                           MbfCase{0.5f, Bytes({0x00, 0x00, 0x00, 0x80})},   // 2^-1
                                           MbfCase{0.0625f, Bytes({0x00, 0x00, 0x00, 0x7D})},  // 2^-4
                                           // 6.04 = 1.51 x 2^2; .51 x 2^23 = 4278190.08 -> 0x4147AE
                                           MbfCase{6.04f, Bytes({0xAE, 0x47, 0x41, 0x83})},
                                           // 32767 = 1.11111111111111b x 2^14: fourteen mantissa ones
                                           MbfCase{32767.0f, Bytes({0x00, 0xFE, 0x7F, 0x8F})},
                                           // 1234 = 1.0011010010b x 2^10
                                           MbfCase{1234.0f, Bytes({0x00, 0x40, 0x1A, 0x8B})},
                                           // 920105 x 16 = 0xE0A290: 1.(60A290) x 2^19
                                           MbfCase{920105.0f, Bytes({0x90, 0xA2, 0x60, 0x94})},
                                           // 1.0e38 = 1.17549435 x 2^126: IEEE exponent 253 fits as MBF 255;
                                           // .17549435 x 2^23 = 1472153.3 -> 0x167699
                                           MbfCase{1.0e38f, Bytes({0x99, 0x76, 0x16, 0xFF})}));

TEST(Mbf, TooLargeIsOverflow) {
  unsigned char p[4];
  // 2^127 and up need MBF exponent 256.
  EXPECT_PROGRAM_ERROR(FloatToMbf(2.0e38f, p), kErrOverflow);
  EXPECT_PROGRAM_ERROR(FloatToMbf(std::ldexp(1.0f, 127), p), kErrOverflow);
  EXPECT_PROGRAM_ERROR(FloatToMbf(-FLT_MAX, p), kErrOverflow);
  EXPECT_PROGRAM_ERROR(FloatToMbf(std::numeric_limits<float>::infinity(), p), kErrOverflow);
  EXPECT_PROGRAM_ERROR(FloatToMbf(std::numeric_limits<float>::quiet_NaN(), p), kErrOverflow);
  // The largest MBF value: 2^127 less one unit of the mantissa.
  EXPECT_EQ(Hex(Encode(std::nextafter(std::ldexp(1.0f, 127), 0.0f))), "FF FF 7F FF");
}

TEST(Mbf, TooSmallIsZero) {
  EXPECT_EQ(Hex(Encode(std::numeric_limits<float>::denorm_min())), "00 00 00 00");
  EXPECT_EQ(Hex(Encode(-FLT_MIN / 2)), "00 00 00 00");
  EXPECT_EQ(Hex(Encode(-0.0f)), "00 00 00 00");
  // The smallest normal float, 2^-126, is MBF exponent 3.
  EXPECT_EQ(Hex(Encode(FLT_MIN)), "00 00 00 03");
}

TEST(Mbf, AnyBytesRead) {
  // A zero exponent is zero whatever the mantissa holds.
  EXPECT_EQ(Decode(Bytes({0x12, 0x34, 0xD6, 0x00})), 0.0f);
  // Exponents 1 and 2 lie below the float's normal range: 2^-128 and -2^-127.
  EXPECT_EQ(Decode(Bytes({0x00, 0x00, 0x00, 0x01})), std::ldexp(1.0f, -128));
  EXPECT_EQ(Decode(Bytes({0x00, 0x00, 0x80, 0x02})), -std::ldexp(1.0f, -127));
}

// Every value of exponents 1 and 2, both signs: the same float as the
// library's ldexp of the mantissa gives.
TEST(Mbf, EveryValueBelowTheNormalRangeAsLdexp) {
  long differ = 0;
  for (unsigned exponent = 1; exponent <= 2; ++exponent) {
    for (uint32_t bits = 0; bits < (1u << 24); ++bits) {
      const unsigned char p[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                                  static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(exponent)};
      const double magnitude = std::ldexp(1.0 + (bits & 0x7FFFFFu) / 8388608.0, static_cast<int>(exponent) - 129);
      const auto expected = static_cast<float>((bits & 0x800000u) ? -magnitude : magnitude);
      if (std::bit_cast<uint32_t>(MbfToFloat(p)) != std::bit_cast<uint32_t>(expected) && ++differ <= 5)
        ADD_FAILURE() << "exponent " << exponent << " bits " << bits;
    }
  }
  EXPECT_EQ(differ, 0);
}

TEST(Mbf, SingleFromDouble) {
  EXPECT_EQ(SingleFromDouble(6.04), 6.04f);
  EXPECT_EQ(SingleFromDouble(-1.0e38), -1.0e38f);
  EXPECT_PROGRAM_ERROR(SingleFromDouble(1.0e39), kErrOverflow);
  EXPECT_PROGRAM_ERROR(SingleFromDouble(std::nan("")), kErrOverflow);
  // Up to the halfway point between FLT_MAX and 2^128 the value rounds down
  // to FLT_MAX; from it on it would be infinite.
  const double halfway = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
  EXPECT_EQ(SingleFromDouble(std::nextafter(halfway, 0.0)), FLT_MAX);
  EXPECT_EQ(SingleFromDouble(-std::nextafter(halfway, 0.0)), -FLT_MAX);
  EXPECT_PROGRAM_ERROR(SingleFromDouble(halfway), kErrOverflow);
}

TEST(Int16, LittleEndianSigned) {
  struct Case {
    long value;
    std::string bytes;
  };
  const Case cases[] = {{0, Bytes({0x00, 0x00})},      {1, Bytes({0x01, 0x00})},   {258, Bytes({0x02, 0x01})},
                        {-1, Bytes({0xFF, 0xFF})},     {-8, Bytes({0xF8, 0xFF})},  {32767, Bytes({0xFF, 0x7F})},
                        {-32768, Bytes({0x00, 0x80})}, {1500, Bytes({0xDC, 0x05})}};
  for (const Case& c : cases) {
    unsigned char p[2];
    Int16ToBytes(c.value, p);
    EXPECT_EQ(Hex(std::string(reinterpret_cast<char*>(p), 2)), Hex(c.bytes)) << c.value;
    EXPECT_EQ(Int16FromBytes(reinterpret_cast<const unsigned char*>(c.bytes.data())), c.value);
  }
  unsigned char p[2];
  EXPECT_PROGRAM_ERROR(Int16ToBytes(32768, p), kErrOverflow);
  EXPECT_PROGRAM_ERROR(Int16ToBytes(-32769, p), kErrOverflow);
}

}  // namespace
}  // namespace kumro
