// What the sales journal adds to completing an order: recording an invoice of
// 301 lines (its figures, lines and 30 KB of text) in one transaction, as
// completion does before the first copy, on a journal that already holds a
// thousand such invoices, through the connection completion keeps from one
// invoice to the next; and the first invoice of a run, which opens SALES.DB
// (and here also closes it, with the checkpoint a close makes). The baseline
// in the same run is what completion writes anyway before the copies:
// ORDER.FLE's text written and closed. The goal: at most 5 ms (median).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "journal/sales_journal.h"
#include "support/temp_dir.h"

namespace kumro {
namespace {

constexpr int kLines = 301;

JournalInvoice LongInvoice(int number) {
  JournalInvoice in;
  in.number = number;
  in.working_date = "261230";
  in.date_text = "30DEC26";
  in.finished_at = "2026-12-30 09:15:00";
  in.edition = "standalone";
  in.account = 7;
  in.customer_name = "JOHN SMITH";
  in.city_line = "PEORIA, IL 61602";
  in.state = "IL";
  in.price_type = 9;
  in.terms = "cash";
  in.taxes = {{0, 0.0625, 100000, 80000, 6250}, {2, 0.0625, 50000, 40000, 3125}};
  in.credits = {{"COUPON", 200}};
  for (int i = 1; i <= kLines; ++i) {
    in.lines.push_back(
        {i, "P" + std::to_string(i), "BENCH PRODUCT", "2", 2, 450, 600, 500, 246, 900, i % 2 ? "0" : "2", 0});
    in.text +=
        "    2 P" + std::to_string(i) + "      BENCH PRODUCT                      6.00    5.00    2.46    9.00\r\n";
  }
  in.text += "\f\r\n";
  return in;
}

void BM_JournalRecordOpeningTheFile(benchmark::State& state) {
  testing::TempDir dir;
  const std::string path = dir.File(kJournalFileName);
  {
    auto journal = SalesJournal::Open(path, SalesJournal::Mode::kWrite);
    for (int n = 1; n <= 1000; ++n) journal->RecordInvoice(LongInvoice(n));
  }
  const JournalInvoice invoice = LongInvoice(1001);
  for (auto _ : state) {
    auto journal = SalesJournal::Open(path, SalesJournal::Mode::kWrite);
    benchmark::DoNotOptimize(journal->RecordInvoice(invoice));
  }
}
BENCHMARK(BM_JournalRecordOpeningTheFile)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_JournalRecord(benchmark::State& state) {
  testing::TempDir dir;
  const std::string path = dir.File(kJournalFileName);
  auto journal = SalesJournal::Open(path, SalesJournal::Mode::kWrite);
  for (int n = 1; n <= 1000; ++n) journal->RecordInvoice(LongInvoice(n));
  const JournalInvoice invoice = LongInvoice(1001);
  for (auto _ : state) benchmark::DoNotOptimize(journal->RecordInvoice(invoice));
}
BENCHMARK(BM_JournalRecord)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_OrderFileWrite(benchmark::State& state) {
  testing::TempDir dir;
  const std::string path = dir.File("ORDER.FLE");
  const std::string text = LongInvoice(1).text;
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    benchmark::DoNotOptimize(::write(fd, text.data(), text.size()));
    ::close(fd);
  }
}
BENCHMARK(BM_OrderFileWrite)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kumro

BENCHMARK_MAIN();
