// Keying an order through the memory console, from the account number to the
// empty stock number that ends the lines: the whole order, and the cost of its
// last line (one more line at that size) as the order grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/program.h"
#include "frame/startup.h"
#include "order_entry/order_entry.h"
#include "records/product_record.h"
#include "records/random_file.h"
#include "support/fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

constexpr int kProducts = 500;

void FillProducts(const std::string& dir) {
  RandomFile file(dir + "/PRODUCT.FLE", ProductRecordLength(ProductLayout::kStandalone));
  ProductRecord product = ProductRecord::Blank(ProductLayout::kStandalone);
  product.prod_status = "A";
  product.prod_tax_category = "0";
  product.SetDescriptionText("BENCH PRODUCT");
  for (int n = 1; n <= kProducts; ++n) {
    product.prod_stock_no = "P" + std::to_string(n);
    product.prod_case_qty = n % 3 == 0 ? 12 : 1;
    product.prod_pv = static_cast<float>(n % 13);
    product.prod_bv = static_cast<float>(n % 11);
    product.prod_wholesale = static_cast<float>(n % 97) + 0.231f;
    product.prod_srp = static_cast<float>(n % 97) * 1.5f + 1;
    file.Write(n, product.ToBytes());
  }
}

// Menu choice 1 has been made: the account, the customer, F2, `lines` product
// lines (units, cases and credits in turn), and the empty stock number.
std::string OrderKeys(int lines) {
  std::string keys = "7{Enter}JOHN SMITH{Enter}12 OAK ST{Enter}PEORIA, IL 61602{Enter}309-555-0199{Enter}{F2}";
  const char* quantities[] = {"2", "1C", "-1", "3"};
  for (int i = 0; i < lines; ++i) {
    keys += "P" + std::to_string(i % kProducts + 1) + "{Enter}";
    keys += std::string(quantities[i % 4]) + "{Enter}";
  }
  // Enter on an empty stock number ends the lines; F10 ends the order, printing
  // no copies; the next order's account prompt then takes Enter on "?" and
  // order entry returns.
  return keys + "{Enter}{F10}0{Enter}{Enter}";
}

void BM_OrderEntry(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  testing::Scenario s;
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  FillProducts(s.dir.path());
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
