// libFuzzer target for the number texts: reading a number from any text (the
// old VAL), picture formatting with any picture, and the printed form of any
// single. None may fail other than a picture without a digit field (error 5)
// and an infinite single printed (overflow, error 6).
//
// Run: scripts/fuzz (libFuzzer, clang); the test build replays fuzz/corpus.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/program_error.h"
#include "text/number_text.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// The printed form: a sign position, then the number, then one blank.
void CheckPrinted(float v) {
  const std::string printed = kumro::NumberText(v);
  Check(printed.size() >= 3);
  Check(printed.front() == ' ' || printed.front() == '-');
  Check(printed.back() == ' ');
  Check(kumro::StrText(v) == printed.substr(0, printed.size() - 1));
  // A finite value reads back as itself to the seven digits printed.
  if (std::isfinite(v) && v != 0) {
    const double back = kumro::ValText(printed);
    Check(std::fabs(back - v) <= std::fabs(static_cast<double>(v)) * 1e-6);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: {
      // Any text reads as some number (0 when it holds none).
      const double value = kumro::ValText(bytes);
      Check(!std::isnan(value));
      break;
    }
    case 1: {
      // A picture, then after a NUL the text of the value.
      const size_t nul = bytes.find('\0');
      const std::string_view picture = bytes.substr(0, nul);
      const double value = nul == std::string_view::npos ? 0 : kumro::ValText(bytes.substr(nul + 1));
      try {
        const std::string shown = kumro::FormatUsing(picture, value);
        Check(!shown.empty());
      } catch (const kumro::ProgramError& e) {
        Check(e.code() == kumro::kErrIllegalFunctionCall);
      }
      break;
    }
    case 2: {
      // Any 4 bytes as a single, printed.
      if (bytes.size() < 4) return 0;
      float v;
      std::memcpy(&v, bytes.data(), sizeof v);
      if (std::isnan(v)) return 0;
      if (std::isinf(v)) {
        // No single the program keeps is infinite (MBF has none): printing
        // one is an overflow, never a text.
        try {
          kumro::NumberText(v);
          Check(false);
        } catch (const kumro::ProgramError& e) {
          Check(e.code() == kumro::kErrOverflow);
        }
        return 0;
      }
      CheckPrinted(v);
      break;
    }
  }
  return 0;
}
