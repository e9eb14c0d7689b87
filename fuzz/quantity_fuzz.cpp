// libFuzzer target for the quantity language of an order line: any keyed
// text with any case quantity reads as a quantity, a drop or a refusal.
//
// Run: scripts/fuzz (libFuzzer, clang); the test build replays fuzz/corpus.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "order/quantity.h"
#include "platform/program_error.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first two bytes are the case quantity (a stored int16), the rest the keyed text.
  if (size < 2) return 0;
  const float case_qty = static_cast<float>(static_cast<int16_t>(data[0] | (data[1] << 8)));
  const std::string_view keyed(reinterpret_cast<const char*>(data) + 2, size - 2);
  try {
    const kumro::QuantityText q = kumro::ParseQuantity(keyed, case_qty);
    Check(!(q.drop && q.refused));
    if (!q.drop && !q.refused) {
      Check(!std::isnan(q.qty));
      Check(q.text.size() >= 5);
      // A quantity the language takes reads as the quantity rules read it.
      const kumro::QuantityText read = kumro::ReadQuantityText(keyed, case_qty);
      Check(!read.drop && !read.refused && read.text == q.text);
      Check(read.qty == q.qty || (std::isinf(read.qty) && std::isinf(q.qty)));
    }
    kumro::ReadQuantityText(keyed, case_qty);
  } catch (const kumro::ProgramError& e) {
    // A number beyond the single range is the old overflow.
    Check(e.code() == kumro::kErrOverflow);
  }
  return 0;
}
