// Start-up to the main menu with a full product file (32767 products), with
// a valid index and with an index that has to be rebuilt.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "frame/run.h"
#include "records/product_record.h"
#include "records/random_file.h"
#include "support/fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

constexpr int kProducts = 32767;

void FillProducts(const std::string& dir) {
  RandomFile file(dir + "/PRODUCT.FLE", ProductRecordLength(ProductLayout::kStandalone));
  ProductRecord product = ProductRecord::Blank(ProductLayout::kStandalone);
  product.prod_status = "A";
  product.prod_case_qty = 1;
  product.prod_tax_category = "0";
  product.SetDescriptionText("BENCH PRODUCT");
  for (int n = 1; n <= kProducts; ++n) {
    product.prod_stock_no = "P" + std::to_string(n);
    product.prod_wholesale = static_cast<float>(n % 97);
    file.Write(n, product.ToBytes());
  }
}

// One start-up until the menu waits for its first key.
void RunToMenu(testing::Scenario& s) {
  s.console.SetIdleLimit(0);
  s.Run("");
}

void BM_StartUpValidIndex(benchmark::State& state) {
  testing::Scenario s;
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  FillProducts(s.dir.path());
  RunToMenu(s);  // builds PRODUCT.IDX once
  for (auto _ : state) {
    state.PauseTiming();
    testing::Scenario run;
    std::filesystem::copy(s.dir.path(), run.dir.path(), std::filesystem::copy_options::recursive |
                                                           std::filesystem::copy_options::overwrite_existing);
    state.ResumeTiming();
    RunToMenu(run);
  }
}
BENCHMARK(BM_StartUpValidIndex)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartUpRebuildIndex(benchmark::State& state) {
  testing::Scenario s;
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  FillProducts(s.dir.path());
  for (auto _ : state) {
    state.PauseTiming();
    testing::Scenario run;
    std::filesystem::copy(s.dir.path(), run.dir.path(), std::filesystem::copy_options::recursive |
                                                           std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(run.dir.path() / "PRODUCT.IDX");
    state.ResumeTiming();
    RunToMenu(run);
  }
}
BENCHMARK(BM_StartUpRebuildIndex)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace kumro

BENCHMARK_MAIN();
