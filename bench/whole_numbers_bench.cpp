// Every float through the program's roundings and the C library's, compared
// bit for bit (the tests take a sample of them), and the time each takes.
//   bench_whole_numbers_bench --benchmark_filter=EveryFloat
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/whole_numbers.h"

namespace kumro {
namespace {

bool Same(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

void BM_EveryFloatAsTheLibrary(benchmark::State& state) {
  uint64_t differ = 0;
  for (auto _ : state) {
    for (uint64_t bits = 0; bits <= UINT32_MAX; ++bits) {
      const auto x = std::bit_cast<float>(static_cast<uint32_t>(bits));
      differ += !Same(RoundEven(x), std::nearbyintf(x));
      differ += !Same(RoundHalfAway(x), std::roundf(x));
      differ += RoundEvenToLong(x) != std::lrintf(x);
      differ += RoundHalfAwayToLong(x) != std::lroundf(x);
      differ += RoundHalfAwayToLongLong(static_cast<double>(x)) != std::llround(static_cast<double>(x));
    }
  }
  state.counters["differences"] = static_cast<double>(differ);
  if (differ != 0) state.SkipWithError("a rounding differs from the library's");
}
BENCHMARK(BM_EveryFloatAsTheLibrary)->Iterations(1)->Unit(benchmark::kSecond);

// The cost of one rounding, the program's against the library's.
template <class Round>
void Rounding(benchmark::State& state, Round round) {
  float x = 0.37f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(round(x));
    x += 1.25f;
    if (x > 1e6f) x = 0.37f;
  }
}
void BM_RoundEvenToLong(benchmark::State& state) {
  Rounding(state, [](float x) { return RoundEvenToLong(x); });
}
void BM_LibraryLrintf(benchmark::State& state) {
  Rounding(state, [](float x) { return std::lrintf(x); });
}
void BM_RoundHalfAwayToCents(benchmark::State& state) {
  Rounding(state, [](float x) { return RoundHalfAwayToLongLong(x * 100.0); });
}
void BM_LibraryLlroundToCents(benchmark::State& state) {
  Rounding(state, [](float x) { return std::llround(x * 100.0); });
}
BENCHMARK(BM_RoundEvenToLong);
BENCHMARK(BM_LibraryLrintf);
BENCHMARK(BM_RoundHalfAwayToCents);
BENCHMARK(BM_LibraryLlroundToCents);

}  // namespace
}  // namespace kumro

BENCHMARK_MAIN();
