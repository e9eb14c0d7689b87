// What each line of a 301-line order costs, keyed through the memory console:
// the time from the first key of a line to the first key of the next, for
// every line, so that one line far dearer than the others shows (a mean over
// the order would hide it). Reports the median line, the dearest line and
// its number, and their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/program.h"
#include "bench_order.h"
#include "frame/startup.h"
#include "order_entry/order_entry.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/memory_console.h"
#include "platform/printer.h"
#include "platform/process_runner.h"
#include "support/fixtures.h"
#include "support/temp_dir.h"

namespace kumro {
namespace {

constexpr int kLines = kMaxOrderLines;
using Clock = std::chrono::steady_clock;

// Notes when each key is taken, as the number of keys still waiting then.
class TimedConsole : public MemoryConsole {
 public:
  std::string ReadKey() override {
    if (PendingKeys() > 0) taken.emplace_back(PendingKeys(), Clock::now());
    return MemoryConsole::ReadKey();
  }
  std::vector<std::pair<size_t, Clock::time_point>> taken;
};

void BM_EveryLineOfAFullOrder(benchmark::State& state) {
  testing::TempDir dir{true};
  TimedConsole console;
  FixedEnvironment environment;
  FixedClock clock{DateTime{2026, 12, 30, 9, 15, 0}};
  RecordingPrinter printer;
  RecordingProcessRunner processes;
  environment.Set("KUMRO", dir.Prefix());
  Program program(PlatformServices{console, environment, clock, printer, processes}, Edition::kStandalone);
  program.settings.InstalledDocumentDir.clear();
  testing::WriteSystemFile(dir.path(), testing::TypicalDistributor);
  bench::FillProducts(dir.path());
  console.SetIdleLimit(0);
  StartUp(program);

  const std::string head = bench::kOrderHead;
  const std::string tail = bench::kOrderTail;
  std::vector<size_t> line_start(kLines + 1);  // keys waiting when line n's first key is taken
  std::vector<std::vector<double>> cost(kLines);
  for (auto _ : state) {
    state.PauseTiming();
    console.taken.clear();
    console.Type(head);
    for (int i = 0; i < kLines; ++i) {
      line_start[static_cast<size_t>(i)] = console.PendingKeys();
      console.Type(bench::LineKeys(i));
    }
    line_start[kLines] = console.PendingKeys();
    console.Type(tail);
    // Typed before the line's first key, turned into waiting when it is taken.
    const size_t total = console.PendingKeys();
    for (size_t& start : line_start) start = total - start;
    state.ResumeTiming();
    EnterOrders(program);
    state.PauseTiming();
    if (program.order.line.LineNumber != kLines + 1) state.SkipWithError("the order did not take every line");
    // Line n runs from the taking of its first key to that of line n + 1's
    // (for the last line, the key the full order's warning takes).
    std::vector<Clock::time_point> at(kLines + 1);
    for (const auto& [waiting, when] : console.taken)
      for (size_t n = 0; n <= kLines; ++n)
        if (waiting == line_start[n]) at[n] = when;
    for (size_t n = 0; n < kLines; ++n)
      cost[n].push_back(std::chrono::duration<double, std::micro>(at[n + 1] - at[n]).count());
    state.ResumeTiming();
  }
  // Each line's median over the iterations, then the median and the dearest of those.
  std::vector<double> per_line;
  for (auto& c : cost) {
    std::nth_element(c.begin(), c.begin() + static_cast<long>(c.size() / 2), c.end());
    per_line.push_back(c[c.size() / 2]);
  }
  const auto dearest = std::max_element(per_line.begin(), per_line.end());
  std::vector<double> sorted = per_line;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
  const double median = sorted[sorted.size() / 2];
  state.counters["median_line_us"] = median;
  state.counters["dearest_line_us"] = *dearest;
  state.counters["dearest_line"] = static_cast<double>(dearest - per_line.begin() + 1);
  state.counters["line_301_us"] = per_line[kLines - 1];
  state.counters["dearest_over_median"] = *dearest / median;
}
BENCHMARK(BM_EveryLineOfAFullOrder)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
}  // namespace kumro

BENCHMARK_MAIN();
