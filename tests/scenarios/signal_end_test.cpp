// The program ended by a hang-up or termination signal: what it leaves in
// ORDER.FLE and whether its files are closed.
#include "frame/signal_end.h"

#include <gtest/gtest.h>

#include <string>

#include "app/file_set.h"
#include "support/order_fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::KeyLine;
using testing::Scenario;
using testing::StartOrder;

void ExpectClosed(const Program& program) {
  EXPECT_FALSE(program.files.system.IsOpen());
  EXPECT_FALSE(program.files.products.IsOpen());
  EXPECT_FALSE(program.invoice.file.IsOpen());
}

TEST(SignalEndScenario, UnfinishedOrderLeavesAnEmptyOrderFile) {
  Scenario s;
  testing::PrepareOrderData(s);
  EXPECT_FALSE(s.Run(StartOrder("5") + "{F2}" + KeyLine("E1", "2") + KeyLine("B2", "1")));
  ASSERT_TRUE(s.waiting());
  ASSERT_NE(testing::OrderFileLines().size(), 0u);  // the page header and two lines so far

  CloseOnSignal(s.program);
  EXPECT_TRUE(s.dir.Exists(kOrderFileName));
  EXPECT_EQ(s.dir.Read(kOrderFileName), "");
  ExpectClosed(s.program);
}

TEST(SignalEndScenario, FinishedInvoiceStaysForAReprint) {
  Scenario s;
  testing::PrepareOrderData(s);
  const std::string invoice = "LAST ORDER\r\n\f\r\n";
  s.dir.Write(kOrderFileName, invoice);
  EXPECT_FALSE(s.Run(""));  // started, waiting for the first key
  ASSERT_TRUE(s.waiting());

  CloseOnSignal(s.program);
  EXPECT_EQ(s.dir.Read(kOrderFileName), invoice);
  ExpectClosed(s.program);
}

TEST(SignalEndScenario, NoOrderFileMakesNone) {
  Scenario s;
  testing::PrepareOrderData(s);
  EXPECT_FALSE(s.Run(""));
  ASSERT_TRUE(s.waiting());

  CloseOnSignal(s.program);
  EXPECT_FALSE(s.dir.Exists(kOrderFileName));
  ExpectClosed(s.program);
}

}  // namespace
}  // namespace kumro
