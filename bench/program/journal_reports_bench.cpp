// Each report over a journal of 100,000 invoices of 10 lines, run as the user
// runs it (kumro-data, a process of its own), against the sqlite3 shell
// running the report's own query on the same file. The goal: no report takes
// more than 1.5 times what the shell takes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "journal/sales_journal.h"
#include "journal_reports.h"
#include "support/temp_dir.h"

namespace kumro {
namespace {

constexpr int kInvoices = 100000;
constexpr int kLinesEach = 10;

// Wraps the text in single quotes for the shell that std::system runs. A quote inside closes the
// string, adds an escaped quote and opens it again, so it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Two years of invoices over 500 accounts and 300 products.
const testing::TempDir& Journal() {
  // Built once, on the first call, and shared by both benchmarks and all their cases. It is never
  // deleted, so the returned reference stays valid until the process ends.
  static testing::TempDir* dir = [] {
    auto* d = new testing::TempDir;
    const std::string init =
        Quoted(KUMRO_BINARY_DIR "/kumro-data") + " init " + Quoted(d->path().string()) + " >/dev/null";
    if (std::system(init.c_str()) != 0) std::abort();
    auto journal = SalesJournal::Open(d->File(kJournalFileName), SalesJournal::Mode::kWrite);
    for (int n = 0; n < kInvoices; ++n) {
      JournalInvoice in;
      // Numbers run from 1 to 32767 and start again, so they repeat within the journal: n = 0 and
      // n = 32767 both get 1.
      in.number = n % 32767 + 1;
      // Spreads the invoices in order over days 0 to 729, about 137 a day: n = 49999 gives day
      // 364, written as 251224.
      const int day = n * 730 / kInvoices;
      char date[8];
      std::snprintf(date, sizeof date, "%02d%02d%02d", 25 + day / 365, day % 365 / 31 + 1, day % 31 + 1);
      in.working_date = date;
      in.date_text = date;
      in.account = n % 500 + 1;
      in.customer_name = "CUSTOMER " + std::to_string(in.account);
      in.total_pv = 1000 + n % 97, in.total_bv = 900, in.total_cost = 4000, in.total_srp = 6000;
      // Every third invoice is left wholly unpaid; the others are paid in full. 4375 is the cost
      // of 4000 plus the tax of 375.
      in.sales_tax = 375, in.order_total = 4375, in.paid = n % 3 ? 4375 : 0, in.amount_due = n % 3 ? 0 : 4375;
      in.tax_exempt = n % 50 == 0;
      // The two entries add up to the totals above: 250 + 125 = 375, 4000 + 2000 = 6000 and 2600 +
      // 1400 = 4000.
      in.taxes = {{0, 0.0625, 4000, 2600, 250}, {2, 0.0625, 2000, 1400, 125}};
      for (int l = 1; l <= kLinesEach; ++l)
        in.lines.push_back({l, "P" + std::to_string((n + l * 31) % 300 + 1), "BENCH PRODUCT", "2", 2, 300, 100, 90, 400,
                            600, l % 2 ? "0" : "2", 0});
      in.text = "invoice " + std::to_string(n);
      journal->RecordInvoice(in);
    }
    return d;
  }();
  return *dir;
}

struct Case {
  const char* kind;
  const char* by;
};
// The benchmark argument indexes this table, so both DenseRange calls below must change with its
// length.
const Case kCases[] = {{"sales", "day"},     {"sales", "month"}, {"sales", "product"},
                       {"sales", "account"}, {"tax", "month"},   {"tax", "rate"}};

void BM_Report(benchmark::State& state) {
  const Case& c = kCases[state.range(0)];
  // Calling Journal() here keeps the building of the journal out of the timed loop.
  const std::string command = Quoted(KUMRO_BINARY_DIR "/kumro-data") + " --dir " + Quoted(Journal().path().string()) +
                              " report " + c.kind + " --by " + c.by + " >/dev/null";
  state.SetLabel(std::string(c.kind) + " " + c.by);
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("the report failed");
}

void BM_Sqlite3Shell(benchmark::State& state) {
  const Case& c = kCases[state.range(0)];
  datatool::ReportOptions options;
  options.by = c.by;
  std::vector<std::string> params;
  const std::string query = datatool::ReportQuery(c.kind, options, params);
  // The query holds spaces and may hold quotes, so it must reach sqlite3 as one quoted argument.
  const std::string command =
      "sqlite3 -readonly " + Quoted(Journal().File(kJournalFileName)) + " " + Quoted(query) + " >/dev/null";
  state.SetLabel(std::string(c.kind) + " " + c.by);
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("the sqlite3 shell failed");
}

BENCHMARK(BM_Report)
    ->DenseRange(0, 5)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
// Same cases and counts as BM_Report, so the results pair up by label.
BENCHMARK(BM_Sqlite3Shell)
    ->DenseRange(0, 5)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kumro

BENCHMARK_MAIN();
