#pragma once
// Number encodings of the stored records: 4-byte Microsoft Binary Format
// singles and 2-byte little-endian signed integers.
//
// MBF single: byte 3 is the exponent (0 means the value is zero), bit 7 of
// byte 2 the sign, the other 23 bits of bytes 0-2 the mantissa; the value is
// 1.mantissa x 2^(exponent - 129). The IEEE exponent is the MBF exponent - 2.
#include <cstdint>

namespace kumro {

// Any byte pattern reads without failing. Exponents 1 and 2 lie below the
// normal float range and read as the nearest float (a tiny denormal).
float MbfToFloat(const unsigned char* p4);

// Writes v. Infinity, NaN and values of 2^127 or more in magnitude do not fit
// MBF: error 6 (overflow). Zero and values below the normal float range
// (denormals) are stored as zero.
void FloatToMbf(float v, unsigned char* p4);

// A double made single-precision; beyond the float range is error 6, where a
// plain conversion would be undefined.
float SingleFromDouble(double v);

int16_t Int16FromBytes(const unsigned char* p2);
// Values outside -32768..32767 are error 6 (overflow), as the old integer
// assignment.
void Int16ToBytes(long v, unsigned char* p2);

}  // namespace kumro
