// libFuzzer target for the stored number forms: any 4 bytes read as an MBF
// single and any 2 as an integer; a value read in the normal range writes
// back to the same bytes, and any double made single either fits or is an
// overflow (error 6).
//
// Run: scripts/fuzz (libFuzzer, clang); the test build replays fuzz/corpus.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/program_error.h"
#include "records/mbf.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 4) {
    const float v = kumro::MbfToFloat(data);
    Check(std::isfinite(v));
    unsigned char back[4];
    kumro::FloatToMbf(v, back);
    if (data[3] >= 3) {
      // Exponents from 3 up are the normal floats: nothing is lost.
      Check(std::memcmp(back, data, 4) == 0);
    } else {
      // Zero and the forms below the range read as 0, a denormal (stored as
      // zero) or, rounded up, the smallest normal float (stored as itself).
      Check(back[3] == 0 || kumro::MbfToFloat(back) == v);
    }
  }
  if (size >= 2) {
    const int16_t i = kumro::Int16FromBytes(data);
    unsigned char back[2];
    kumro::Int16ToBytes(i, back);
    Check(back[0] == data[0] && back[1] == data[1]);
  }
  if (size >= 8) {
    double d;
    std::memcpy(&d, data, sizeof d);
    try {
      const float f = kumro::SingleFromDouble(d);
      Check(std::isnan(d) ? std::isnan(f) : std::isfinite(f) || std::isinf(d));
    } catch (const kumro::ProgramError& e) {
      Check(e.code() == kumro::kErrOverflow);
    }
  }
  return 0;
}
