// Product index speed with a full product file of 32767 products: look-ups
// through the client and the request text, and opening with a valid index
// against opening with a rebuild.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "records/product_index.h"
#include "records/product_index_service.h"
#include "records/product_record.h"
#include "support/temp_dir.h"

namespace kumro {
namespace {

constexpr int kProducts = 32767;

// A data directory holding PRODUCT.FLE with kProducts products whose stock
// numbers are unique and in no particular order.
class ProductSet {
 public:
  explicit ProductSet(size_t record_length) : record_length_(record_length) {
    std::vector<int> numbers(kProducts);
    for (int i = 0; i < kProducts; ++i) numbers[i] = i;
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(42));
    const ProductLayout layout = record_length == 128 ? ProductLayout::kSuite : ProductLayout::kStandalone;
    std::string file;
    file.reserve(kProducts * record_length);
    for (int i = 0; i < kProducts; ++i) {
      char stock[16];
      std::snprintf(stock, sizeof stock, "%c%05d", 'A' + numbers[i] % 26, numbers[i]);
      ProductRecord r = NewProductRecord(layout, stock, 920105, 0);
      r.SetDescriptionText("BENCH PRODUCT");
      file += r.ToBytes();
      stock_numbers_.emplace_back(stock);
    }
    dir_.Write(kProductFileName, file);
  }
  std::string prefix() const { return dir_.Prefix(); }
  size_t record_length() const { return record_length_; }
  const std::vector<std::string>& stock_numbers() const { return stock_numbers_; }

 private:
  size_t record_length_;
  testing::TempDir dir_;
  std::vector<std::string> stock_numbers_;
};

ProductSet& Standalone() {
  static ProductSet set(68);
  return set;
}

ProductSet& Suite() {
  static ProductSet set(128);
  return set;
}

ProductSet& SetFor(const benchmark::State& state) { return state.range(0) == 128 ? Suite() : Standalone(); }

void BM_LookupThroughClient(benchmark::State& state) {
  ProductSet& set = SetFor(state);
  ProductIndexService service(set.prefix(), set.record_length());
  ProductIndexClient client(service);
  client.Open();
  // Look the products up in a shuffled order so the caches see no pattern.
  std::vector<std::string> keys = set.stock_numbers();
  std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
  size_t i = 0;
  for (auto _ : state) {
    int record = client.Lookup(keys[i]);
    benchmark::DoNotOptimize(record);
    if (++i == keys.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LookupThroughClient)->Arg(68)->Arg(128);

void BM_LookupRequestText(benchmark::State& state) {
  ProductSet& set = SetFor(state);
  ProductIndexService service(set.prefix(), set.record_length());
  service.Request("1");
  std::vector<std::string> requests;
  for (const std::string& stock : set.stock_numbers()) requests.push_back("3" + ProductIndexClient::KeyField(stock));
  std::shuffle(requests.begin(), requests.end(), std::mt19937(7));
  size_t i = 0;
  for (auto _ : state) {
    std::string reply = service.Request(requests[i]);
    benchmark::DoNotOptimize(reply);
    if (++i == requests.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LookupRequestText)->Arg(68);

void BM_LookupNotFound(benchmark::State& state) {
  ProductSet& set = SetFor(state);
  ProductIndexService service(set.prefix(), set.record_length());
  ProductIndexClient client(service);
  client.Open();
  for (auto _ : state) {
    int record = client.Lookup("ZZZZ9");
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(BM_LookupNotFound)->Arg(68);

void BM_BrowseNext(benchmark::State& state) {
  ProductSet& set = SetFor(state);
  ProductIndexService service(set.prefix(), set.record_length());
  ProductIndexClient client(service);
  client.Open();
  for (auto _ : state) {
    int record = client.Next();
    if (record < 0) {
      state.PauseTiming();
      client.Open();
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(BM_BrowseNext)->Arg(68);

// Opening with PRODUCT.IDX in step: read it and check it against PRODUCT.FLE.
void BM_OpenValidIndex(benchmark::State& state) {
  ProductSet& set = SetFor(state);
  ProductIndexService service(set.prefix(), set.record_length());
  service.Request("1");  // make sure the index is there and in step
  for (auto _ : state) {
    service.Request("1");
    if (service.last_load() != ProductIndexService::LoadResult::kValid) state.SkipWithError("index not valid");
  }
  state.counters["products"] = static_cast<double>(service.size());
}
BENCHMARK(BM_OpenValidIndex)->Arg(68)->Arg(128)->Unit(benchmark::kMillisecond);

// Opening without PRODUCT.IDX: rebuild from PRODUCT.FLE and write the index
// (new file, fsync, rename).
void BM_OpenRebuild(benchmark::State& state) {
  ProductSet& set = SetFor(state);
  ProductIndexService service(set.prefix(), set.record_length());
  const std::string index = set.prefix() + kProductIndexFileName;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(index);
    state.ResumeTiming();
    service.Request("1");
    if (service.last_load() != ProductIndexService::LoadResult::kMissing) state.SkipWithError("no rebuild");
  }
}
BENCHMARK(BM_OpenRebuild)->Arg(68)->Arg(128)->Unit(benchmark::kMillisecond);

// One delete and one add of the same product: two atomic index writes.
void BM_DeleteAndAdd(benchmark::State& state) {
  ProductSet& set = SetFor(state);
  ProductIndexService service(set.prefix(), set.record_length());
  ProductIndexClient client(service);
  client.Open();
  const std::string& stock = set.stock_numbers()[100];
  for (auto _ : state) {
    if (client.Delete(stock, 101) != 101 || client.Add(stock, 101) != 101) state.SkipWithError("change failed");
  }
}
BENCHMARK(BM_DeleteAndAdd)->Arg(68)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kumro

BENCHMARK_MAIN();
