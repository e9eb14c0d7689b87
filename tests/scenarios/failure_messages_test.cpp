// The error report names what failed: the file and the system's reason under
// the report's message, whatever the message is.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "records/account_record.h"
#include "records/random_file.h"
#include "support/fixtures.h"
#include "support/order_fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::KeyLine;
using testing::Scenario;

// The report's rows under the banner: code, location, device, message, the
// file and reason, the printer question.
std::vector<std::string> ReportRows(const Scenario& s) {
  std::vector<std::string> rows;
  for (int row = 2; row <= 10; ++row) rows.push_back(s.Line(row));
  return rows;
}

std::vector<std::string> Report(const std::string& code, const std::string& location, const std::string& os_code,
                                const std::string& message, const std::string& explanation) {
  return {"",
          "ERROR CODE =  " + code,
          "LINE NO =  " + location,
          "DEVICE=  CODE= " + os_code,
          "",
          message,
          explanation,
          "",
          "PLEASE TURN ON THE PRINTER PRESS ENTER WHEN READY (OR S TO SKIP PRINT)"};
}

TEST(FailureMessagesScenario, ATaxLogThatCannotBeWrittenIsNamed) {
  // An order of an account with tax code Z is logged in TAX.FLE, here a
  // directory.
  Scenario s(Edition::kSuite);
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  testing::AppendProduct(s.dir.path(), ProductLayout::kSuite, [](ProductRecord& p) {
    p.prod_stock_no = "B2";
    p.SetDescriptionText("VITAMIN PACK");
    p.prod_wholesale = 1.25f;
    p.prod_srp = 4;
    p.prod_case_qty = 1;
    p.prod_tax_category = "2";
    p.prod_status = "A";
    p.prod_on_hand = 100;
  });
  AccountRecord account = AccountRecord::Blank();
  account.acct_status = "8";
  account.acct_tax_code = "Z";
  account.acct_name = "SMITH, JOHN";
  account.acct_city = "PEORIA";
  account.acct_state = "IL";
  {
    RandomFile accounts(s.dir.Prefix() + kAccountFileName, AccountRecord::kLength);
    account.Write(accounts, 1);
  }
  std::filesystem::create_directory(s.dir.File("TAX.FLE"));

  const auto outcome = s.Run("1{Enter}1{Enter}{F2}" + KeyLine("B2", "1") + "{Enter}{F10}{Enter}");
  ASSERT_TRUE(outcome) << s.Screen();
  EXPECT_EQ(outcome->error_code, 57);
  EXPECT_EQ(ReportRows(s), Report("57", "635", "21", "DEVICE INPUT-OUTPUT ERROR", "TAX.FLE: Is a directory"))
      << s.Screen();
  ASSERT_EQ(s.printer.jobs().size(), 1u);  // the report; no copy was asked for
  EXPECT_NE(s.printer.jobs()[0].find("\r\nDEVICE INPUT-OUTPUT ERROR\r\nTAX.FLE: Is a directory\r\n"), std::string::npos)
      << s.printer.jobs()[0];
}

TEST(FailureMessagesScenario, AKumroValueTooLongForAPathIsABadFileName) {
  // A directory name of 300 characters, longer than any file system takes.
  Scenario s(Edition::kSuite);
  const std::string prefix = s.dir.Prefix() + std::string(300, 'A') + "/";
  s.environment.Set("KUMRO", prefix);
  const auto outcome = s.Run("S{Enter}");
  ASSERT_TRUE(outcome) << s.Screen();
  EXPECT_EQ(outcome->error_code, 64);
  // The name is shown by its first 40 and last 80 characters.
  const std::string path = prefix + "DSYS.FLE";
  const std::string shown = path.substr(0, 40) + "..." + path.substr(path.size() - 80);
  const std::string line = shown + ": File name too long";
  ASSERT_GT(line.size(), 80u);
  std::vector<std::string> expected = Report("64", "130", "36", "?", line.substr(0, 80));
  expected.insert(expected.begin() + 7, line.substr(80));
  expected.pop_back();
  expected.push_back("PLEASE TURN ON THE PRINTER PRESS ENTER WHEN READY (OR S TO SKIP PRINT)S");
  std::vector<std::string> rows;
  for (int row = 2; row <= 11; ++row) rows.push_back(s.Line(row));
  EXPECT_EQ(rows, expected) << s.Screen();
}

}  // namespace
}  // namespace kumro
