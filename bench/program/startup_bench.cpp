// Start-up to the main menu with a full product file (32767 products): with a
// valid index checked against the whole product file (a product file just
// copied or changed), with a valid index whose stamp stands in for that check
// (an unchanged product file), and with an index that has to be rebuilt.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "frame/run.h"
#include "records/product_index_service.h"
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
    std::filesystem::copy(s.dir.path(), run.dir.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    state.ResumeTiming();
    RunToMenu(run);
  }
}
BENCHMARK(BM_StartUpValidIndex)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartUpStampedIndex(benchmark::State& state) {
  testing::Scenario s;
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  FillProducts(s.dir.path());
  // Once the product file has settled, an opening stamps the index.
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  ProductIndexService(s.dir.Prefix(), ProductRecordLength(ProductLayout::kStandalone)).Request("1");
  for (auto _ : state) {
    state.PauseTiming();
    testing::Scenario run;
    // The very product files (a copy would be another file): linked, the rest copied.
    for (const auto& entry : std::filesystem::directory_iterator(s.dir.path())) {
      const auto name = entry.path().filename();
      if (name == "PRODUCT.FLE" || name == kProductIndexFileName)
        std::filesystem::create_symlink(entry.path(), run.dir.path() / name);
      else
        std::filesystem::copy(entry.path(), run.dir.path() / name, std::filesystem::copy_options::recursive);
    }
    state.ResumeTiming();
    RunToMenu(run);
  }
}
BENCHMARK(BM_StartUpStampedIndex)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartUpRebuildIndex(benchmark::State& state) {
  testing::Scenario s;
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  FillProducts(s.dir.path());
  for (auto _ : state) {
    state.PauseTiming();
    testing::Scenario run;
    std::filesystem::copy(s.dir.path(), run.dir.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(run.dir.path() / "PRODUCT.IDX");
    state.ResumeTiming();
    RunToMenu(run);
  }
}
BENCHMARK(BM_StartUpRebuildIndex)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace kumro

BENCHMARK_MAIN();
