// A disk that fills up while an order is keyed, for real: the order is keyed
// in a child process whose files may not grow past a few hundred bytes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>

#include "records/account_record.h"
#include "records/saved_order_record.h"
#include "support/fixtures.h"
#include "support/order_fixtures.h"
#include "support/scenario.h"
#include "tools/tool_runner.h"

namespace kumro {
namespace {

using testing::KeyLine;
using testing::Scenario;
using testing::StartOrder;

std::map<std::string, std::string> Snapshot(const testing::TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    files[entry.path().filename().string()] = dir.Read(entry.path().filename().string());
  return files;
}

struct ChildRun {
  int error_code = -1;
  std::string screen;
};

// Runs the script in a child process whose files cannot grow past `limit`
// bytes: a write beyond fails as on a full disk (EFBIG, with SIGXFSZ ignored).
ChildRun RunWithFileLimit(Scenario& s, const std::string& script, rlim_t limit) {
  int out[2];
  if (::pipe(out) != 0) throw std::runtime_error("pipe");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::string report = "-1\n";
    try {
      if (const auto outcome = s.Run(script)) report = std::to_string(outcome->error_code) + "\n";
    } catch (...) {
    }
    report += s.Screen();
    (void)!::write(out[1], report.data(), report.size());
    ::_exit(0);
  }
  ::close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ChildRun run;
  const size_t end = text.find('\n');
  if (end == std::string::npos) return run;
  run.error_code = std::stoi(text.substr(0, end));
  run.screen = text.substr(end + 1);
  return run;
}

TEST(DiskFullScenario, AFullDiskWhileAnOrderIsKeyedLosesNothingFinished) {
  Scenario s;
  testing::PrepareOrderData(s);
  // A first start and end: the index is built and the working date written,
  // as any earlier day's work would have left them.
  ASSERT_TRUE(s.Run("{Esc}"));
  const auto before = Snapshot(s.dir);
  ASSERT_EQ(before.at("DSYS.FLE").size(), 256u);
  ASSERT_EQ(before.at("PRODUCT.FLE").size(), 5u * 68);

  // The invoice's page header and first line take some 730 bytes, each line
  // some 80 more: the third line no longer fits under 850 bytes.
  const std::string keys = StartOrder("5") + "{F7}{F2}" + KeyLine("E1", "2") + KeyLine("B2", "1") +
                           KeyLine("E1", "2C") + KeyLine("B2", "3") + "S{Enter}";
  const ChildRun run = RunWithFileLimit(s, keys, 850);
  EXPECT_EQ(run.error_code, 61) << run.screen;
  EXPECT_NE(run.screen.find("\nDISK IS FULL" + std::string(80 - 12, ' ') + "\n"), std::string::npos) << run.screen;
  // The line under it says which file, and why.
  const std::string named = "ORDER.FLE: File too large";
  const std::string rows =
      "DISK IS FULL" + std::string(80 - 12, ' ') + "\n" + named + std::string(80 - named.size(), ' ') + "\n";
  EXPECT_NE(run.screen.find(rows), std::string::npos) << run.screen;

  // The unfinished order form is thrown away; every other file is as the last
  // finished work left it.
  auto after = Snapshot(s.dir);
  EXPECT_EQ(after.at("ORDER.FLE"), "");
  after.erase("ORDER.FLE");
  auto expected = before;
  expected.erase("ORDER.FLE");
  EXPECT_EQ(after, expected);

  // The next start finds the files in order.
  const testing::ToolRun check = testing::RunTool({"--dir", s.dir.path().string(), "check"});
  EXPECT_EQ(check.out, "no problems found\n") << check.out << check.err;
  EXPECT_FALSE(s.Run(""));
  EXPECT_TRUE(s.waiting());
  EXPECT_EQ(s.Line(12).rfind("ENTER OPTION", 0), 0u) << s.Screen();
}

TEST(DiskFullScenario, AFullDiskOnTheSystemFileNamesIt) {
  // A new data set: start-up stores the system record in an empty DSYS.FLE,
  // which may not grow past 100 bytes.
  Scenario s;
  const ChildRun run = RunWithFileLimit(s, "S{Enter}", 100);
  EXPECT_EQ(run.error_code, 61) << run.screen;
  const std::string rows =
      "DISK IS FULL" + std::string(80 - 12, ' ') + "\n" + "DSYS.FLE: File too large" + std::string(80 - 24, ' ') + "\n";
  EXPECT_NE(run.screen.find(rows), std::string::npos) << run.screen;
}

// The suite's posting meets a full disk at the order's saved-order entry
// (SORDER.FLE may not grow past its 3000 entries): the error report ends the
// run, and the finished, numbered invoice stays in ORDER.FLE with what was
// posted before the failure (the account's new balance): nothing of a
// posted order is thrown away or taken back.
TEST(DiskFullScenario, AFullDiskDuringThePostingKeepsTheFinishedOrder) {
  Scenario s(Edition::kSuite);
  constexpr int kEntries = 3000;
  testing::WriteSystemFile(s.dir.path(), [](SystemRecord& sys) {
    testing::TypicalDistributor(sys);
    sys.sys_date = 261230;
    sys.sys_date_text = "30DEC26";
    sys.sys_month = 12;
    sys.sys_first_month = 1;
    sys.sys_saved_order_count = kEntries;
  });
  testing::AppendProduct(s.dir.path(), ProductLayout::kSuite, [](ProductRecord& p) {
    p.prod_stock_no = "B2";
    p.SetDescriptionText("VITAMIN PACK");
    p.prod_srp = 4;
    p.prod_case_qty = 1;
    p.prod_tax_category = "9";
    p.prod_status = "A";
    p.prod_on_hand = 10;  // enough: the line does not go short
  });
  AccountRecord account = AccountRecord::Blank();
  account.acct_status = "8";
  account.acct_tax_code = "N";
  account.acct_name = "SMITH, JOHN";
  account.acct_state = "IL";
  testing::WriteAccounts(s, {account});
  s.dir.Write(kSavedOrderFileName, std::string(kEntries * SavedOrderRecord::kLength, 'S'));

  const ChildRun run = RunWithFileLimit(s, "1{Enter}1{Enter}{F2}" + KeyLine("B2", "1") + "{Enter}{F10}S{Enter}",
                                        kEntries * SavedOrderRecord::kLength);
  EXPECT_EQ(run.error_code, 61) << run.screen;
  EXPECT_NE(run.screen.find("SORDER.FLE: File too large"), std::string::npos) << run.screen;

  // The invoice is whole; the account holds the order of 4.00 (no tax).
  const std::string invoice = testing::ReadOrderFile();
  EXPECT_NE(invoice.find("30DEC26 INVOICE   101"), std::string::npos) << invoice;
  EXPECT_TRUE(invoice.ends_with("\f\r\n"));
  RandomFile accounts(s.dir.File(kAccountFileName), AccountRecord::kLength);
  EXPECT_FLOAT_EQ(AccountRecord::Read(accounts, 1).acct_balance, 4.0f);
  EXPECT_EQ(s.dir.Read(kSavedOrderFileName).size(), kEntries * SavedOrderRecord::kLength);
}

}  // namespace
}  // namespace kumro
