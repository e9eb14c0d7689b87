#include "records/mbf.h"

#include <bit>
#include <cfloat>
#include <cmath>

#include "platform/program_error.h"

namespace kumro {

float MbfToFloat(const unsigned char* p4) {
  const unsigned exponent = p4[3];
  if (exponent == 0) return 0.0f;
  const uint32_t sign = (p4[2] & 0x80u) ? 1u : 0u;
  const uint32_t mantissa = (static_cast<uint32_t>(p4[2] & 0x7Fu) << 16) | (static_cast<uint32_t>(p4[1]) << 8) | p4[0];
  if (exponent >= 3) {
    return std::bit_cast<float>((sign << 31) | ((exponent - 2) << 23) | mantissa);
  }
  // Below the normal float range: round to the nearest denormal. The value
  // is exact in a double (times 2^-128 or 2^-127, a power of two); only the
  // conversion to float rounds.
  double v = (1.0 + mantissa / 8388608.0) * (exponent == 1 ? 0x1p-128 : 0x1p-127);
  return static_cast<float>(sign ? -v : v);
}

void FloatToMbf(float v, unsigned char* p4) {
  const uint32_t bits = std::bit_cast<uint32_t>(v);
  const uint32_t ieee_exponent = (bits >> 23) & 0xFFu;
  if (ieee_exponent == 0xFFu) throw ProgramError(kErrOverflow);  // inf, NaN
  if (ieee_exponent == 0) {                                      // zero or denormal: too small for MBF
    p4[0] = p4[1] = p4[2] = p4[3] = 0;
    return;
  }
  const uint32_t exponent = ieee_exponent + 2;
  if (exponent > 0xFFu) throw ProgramError(kErrOverflow);
  const uint32_t mantissa = bits & 0x7FFFFFu;
  p4[0] = static_cast<unsigned char>(mantissa & 0xFFu);
  p4[1] = static_cast<unsigned char>((mantissa >> 8) & 0xFFu);
  p4[2] = static_cast<unsigned char>(((mantissa >> 16) & 0x7Fu) | ((bits >> 24) & 0x80u));
  p4[3] = static_cast<unsigned char>(exponent);
}

float SingleFromDouble(double v) {
  if (!std::isfinite(v)) throw ProgramError(kErrOverflow);
  const double magnitude = std::fabs(v);
  if (magnitude <= FLT_MAX) return static_cast<float>(v);
  // Just above FLT_MAX the value still rounds down to it; from the halfway
  // point to 2^128 on it would round to infinity.
  if (magnitude >= 0x1.ffffffp+127) throw ProgramError(kErrOverflow);  // (2 - 2^-24) * 2^127
  return v < 0 ? -FLT_MAX : FLT_MAX;
}

int16_t Int16FromBytes(const unsigned char* p2) {
  return static_cast<int16_t>(static_cast<uint16_t>(p2[0] | (p2[1] << 8)));
}

void Int16ToBytes(long v, unsigned char* p2) {
  if (v < -32768 || v > 32767) throw ProgramError(kErrOverflow);
  const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
  p2[0] = static_cast<unsigned char>(u & 0xFFu);
  p2[1] = static_cast<unsigned char>(u >> 8);
}

}  // namespace kumro
