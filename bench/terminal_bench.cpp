// Cost of the terminal backend's pure parts: decoding a pasted burst of keys
// and escape sequences, and choosing how every cell of a full screen looks.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/key_decoder.h"
#include "platform/terminal_render.h"

namespace kumro {
namespace {

void BM_DecodePastedText(benchmark::State& state) {
  const std::string paste(4000, '7');
  for (auto _ : state) {
    // Built anew in each pass, so its construction is part of the measured time, unlike in the key
    // sequence benchmark.
    KeyDecoder decoder;
    decoder.Feed(paste);
    int keys = 0;
    while (decoder.Next()) ++keys;
    benchmark::DoNotOptimize(keys);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(paste.size()));
}
BENCHMARK(BM_DecodePastedText);

void BM_DecodeKeySequences(benchmark::State& state) {
  std::string burst;
  // One round is 21 bytes, so the burst holds 2100. It ends in a plain x, so no pass stops inside
  // an escape sequence that the next Feed would continue.
  for (int i = 0; i < 100; ++i) burst += "\x1bOP\x1b[6;5~\x1b[A\xc3\xa9\x1b[200~x";
  KeyDecoder decoder;
  decoder.AddSequence("\x1bOP", Key::Extended(scan::kF1));
  for (auto _ : state) {
    decoder.Feed(burst);
    int keys = 0;
    while (decoder.Next()) ++keys;
    benchmark::DoNotOptimize(keys);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(burst.size()));
}
BENCHMARK(BM_DecodeKeySequences);

void BM_LookOfFullScreen(benchmark::State& state) {
  // The argument is cast unchecked, so renumbering ColorDepth changes what each registered run
  // measures.
  const auto depth = static_cast<ColorDepth>(state.range(0));
  for (auto _ : state) {
    int bold = 0;
    for (int i = 0; i < Screen::kRows * Screen::kCols; ++i) {
      // The second and third values run through 512 pairs before repeating: cell 300 gets 44, 12
      // and 9.
      const Cell cell{static_cast<uint8_t>(i & 255), static_cast<uint8_t>(i & 31), static_cast<uint8_t>((i >> 5) & 15)};
      bold += LookOf(cell, depth).bold ? 1 : 0;
      benchmark::DoNotOptimize(GlyphOf(cell.ch, depth != ColorDepth::kMono));
    }
    // Using the sum keeps the LookOf calls from being optimized away.
    benchmark::DoNotOptimize(bold);
  }
}
BENCHMARK(BM_LookOfFullScreen)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
}  // namespace kumro

BENCHMARK_MAIN();
