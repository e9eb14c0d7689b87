// Keying an order through the memory console, from the account number to the
// empty stock number that ends the lines: the whole order, and the cost of its
// last line (one more line at that size) as the order grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/program.h"
#include "bench_order.h"
#include "frame/startup.h"
#include "order_entry/order_entry.h"
#include "support/fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

// Menu choice 1 has been made: the header, `lines` product lines (units,
// cases and credits in turn), and the keys that end the order.
std::string OrderKeys(int lines) {
  std::string keys = bench::kOrderHead;
  for (int i = 0; i < lines; ++i) keys += bench::LineKeys(i);
  return keys + bench::kOrderTail;
}

void BM_OrderEntry(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  testing::Scenario s;
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  bench::FillProducts(s.dir.path());
  s.console.SetIdleLimit(0);
  StartUp(s.program);
  const std::string keys = OrderKeys(lines);
  // Every iteration keys, untimed, an order of a tenth fewer lines too: the
  // difference over those lines is what one more line costs at this size (not
  // the average over the order with its fixed part), steadier than the
  // difference of a single line.
  const int fewer = lines > 0 ? std::max(1, lines / 10) : 0;
  const std::string shorter_keys = OrderKeys(lines - fewer);
  using Clock = std::chrono::steady_clock;
  Clock::duration whole{}, shorter{};
  for (auto _ : state) {
    state.PauseTiming();
    s.console.Type(keys);
    state.ResumeTiming();
    const auto start = Clock::now();
    EnterOrders(s.program);
    whole += Clock::now() - start;
    state.PauseTiming();
    if (s.program.order.line.LineNumber != lines + 1) state.SkipWithError("the order did not take every line");
    if (lines > 0) {
      s.console.Type(shorter_keys);
      const auto before = Clock::now();
      EnterOrders(s.program);
      shorter += Clock::now() - before;
    }
    state.ResumeTiming();
  }
  state.counters["lines"] = lines;
  if (lines == 0 || state.iterations() == 0) return;
  const double more_line =
      std::chrono::duration<double>(whole - shorter).count() / static_cast<double>(state.iterations()) / fewer;
  state.counters["per_more_line_us"] = more_line * 1e6;
}
BENCHMARK(BM_OrderEntry)
    ->Arg(0)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(301)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime();

}  // namespace
}  // namespace kumro

BENCHMARK_MAIN();
