#include "demo_journal.h"

#include <unistd.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "frame/run.h"
#include "journal/sales_journal.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/memory_console.h"
#include "platform/printer.h"
#include "platform/process_runner.h"
#include "records/product_index_service.h"
#include "records/random_file.h"
#include "records/system_record.h"
#include "tool_error.h"

namespace kumro::datatool {
namespace {

namespace fs = std::filesystem;

constexpr int kInvoices = 36;

// One demo order: the keys from the main menu back to it, as a user types
// them.
struct DemoOrder {
  const char* account;
  const char* customer;
  bool retail;
  std::vector<std::pair<const char*, const char*>> lines;  // stock number, quantity
  const char* credit;                                      // a coupon amount, or nothing
  bool pays;                                               // F8 and the proposed amount
};

const DemoOrder kOrders[] = {
    {"12", "MORGAN ELLEN", false, {{"1001", "2"}, {"5001", "1C"}}, nullptr, false},
    {"5", "PATEL RAVI", true, {{"2010", "1"}, {"4001", "2"}}, "2", true},
    {"13", "OKAFOR GRACE", false, {{"5002", "3"}, {"6001", "1"}, {"A4010", "2"}}, nullptr, true},
    {"7", "LEE DANA", true, {{"E1", "1"}, {"3001", "2"}}, nullptr, true},
    {"12", "MORGAN ELLEN", false, {{"1010", "1C"}, {"7001", "1"}}, nullptr, false},
    {"21", "NOVAK PETER", false, {{"5020", "2"}, {"4020", "1"}, {"6010", "1"}}, "5", false},
};

std::string OrderKeys(const DemoOrder& order) {
  std::string keys = "1{Enter}";
  keys += std::string(order.account) + "{Enter}" + order.customer + "{Enter}5 OAK ST{Enter}SPRINGFIELD, IL 62704" +
          "{Enter}217-555-0142{Enter}";
  if (order.retail) keys += "{F7}";
  keys += "{F2}";
  for (const auto& [stock, quantity] : order.lines) keys += std::string(stock) + "{Enter}" + quantity + "{Enter}";
  keys += "{Enter}";
  if (order.credit) keys += std::string("{F3}{F2}") + order.credit + "{Enter}";
  keys += order.pays ? "{F8}{Enter}" : "{F10}";
  // One copy, then from the next order's account prompt back to the menu, and out.
  return keys + "1{Enter}{Enter}0{Enter}";
}

// The day of the i-th invoice: from 5 October 2026 every two or three days.
DateTime DayOf(int i) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 9;
  t.tm_mday = 5 + (i * 5) / 2;
  t.tm_hour = 12;
  std::mktime(&t);
  return DateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, 9 + i % 8, (i * 7) % 60, 0};
}

// Back to the directory it was in, however the work there ends.
class InDirectory {
 public:
  explicit InDirectory(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }
  ~InDirectory() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
  }

 private:
  fs::path previous_;
};

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "kumro-demo-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw ToolError("no scratch directory for the demo's journal");
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

int WriteDemoJournal(const DataSet& set) {
  ScratchDir scratch;
  for (const char* name : {kSystemFileName, kProductFileName, kProductIndexFileName})
    fs::copy_file(set.Path(name), scratch.path() / name);
  // Numbered so that the last is the data set's last invoice.
  {
    RandomFile system((scratch.path() / kSystemFileName).string(), SystemRecord::kLength);
    SystemRecord sys = SystemRecord::Read(system, 1);
    sys.sys_last_invoice -= kInvoices;
    sys.Write(system, 1);
  }
  {
    InDirectory here(scratch.path());
    FixedEnvironment environment;
    environment.Set("KUMRO", scratch.path().string() + "/");
    RecordingPrinter printer;
    RecordingProcessRunner processes;
    for (int i = 0; i < kInvoices; ++i) {
      MemoryConsole console;
      FixedClock clock(DayOf(i));
      Program program(PlatformServices{console, environment, clock, printer, processes}, Edition::kStandalone);
      program.settings.InstalledDocumentDir.clear();
      console.Type(OrderKeys(kOrders[i % std::size(kOrders)]));
      try {
        const RunOutcome outcome = RunProgram(program);
        if (outcome.error) throw ToolError("the program stopped");
      } catch (const std::exception& error) {
        throw ToolError(std::string("the demo's journal could not be made: invoice ") + std::to_string(i + 1) + ": " +
                        error.what());
      }
    }
  }
  // A journal made over an older one (demo --force) takes none of its
  // write-ahead log with it.
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(set.Path(std::string(kJournalFileName) + suffix));
  fs::copy_file(scratch.path() / kJournalFileName, set.Path(kJournalFileName), fs::copy_options::overwrite_existing);
  return kInvoices;
}

}  // namespace kumro::datatool
