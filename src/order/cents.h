#pragma once
// The money rounding for the singles an order keeps: RoundUpCents works in
// double, the line values and totals stay single precision.
#include "text/format_rules.h"

namespace kumro {

inline float UpCents(float x) { return static_cast<float>(RoundUpCents(x)); }

}  // namespace kumro
