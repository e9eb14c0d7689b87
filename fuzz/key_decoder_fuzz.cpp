// libFuzzer target for the terminal key decoder: any bytes, split anywhere,
// with the escape delay running out anywhere, must give only well-formed keys
// and never leave the decoder stuck.
//
// Run: scripts/fuzz (libFuzzer, clang); the test build replays fuzz/corpus.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/key_decoder.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void DrainAndCheck(kumro::KeyDecoder& decoder) {
  while (auto key = decoder.Next()) {
    // A character key is never 0 (that would start an extended key), and an
    // extended key always has a scan code.
    Check(key->ch != 0 || key->scan != 0);
    Check(kumro::Key::FromBytes(key->Bytes()) == *key);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kumro::KeyDecoder decoder;
  if (size == 0) return 0;
  // The first byte chooses how the rest is cut into reads and where the escape
  // delay runs out; the second, whether a few terminal-description bindings are
  // added first.
  const uint8_t plan = data[0];
  size_t pos = 1;
  if (size > 1 && (data[1] & 1)) {
    decoder.AddSequence("\x1bOP", kumro::Key::Extended(0x3B));
    decoder.AddSequence("\x1b[1;5D", kumro::Key::Extended(0x73));
    decoder.AddSequence("\x1bX", kumro::Key::Extended(0x43));
    decoder.AddSequence("\x1bXY", kumro::Key::Extended(0x44));
    ++pos;
  }
  const size_t chunk = 1 + (plan & 7);
  int reads = 0;
  while (pos < size) {
    const size_t n = chunk < size - pos ? chunk : size - pos;
    decoder.Feed(std::string_view(reinterpret_cast<const char*>(data + pos), n));
    pos += n;
    ++reads;
    if ((plan >> 3) != 0 && reads % (plan >> 3) == 0) {
      decoder.Timeout();
      Check(!decoder.Waiting());
    }
    DrainAndCheck(decoder);
  }
  decoder.Timeout();
  Check(!decoder.Waiting());
  DrainAndCheck(decoder);
  return 0;
}
