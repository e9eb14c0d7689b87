#include "invoice/tax_log.h"

#include <gtest/gtest.h>

#include "app/program.h"
#include "support/scenario.h"

namespace kumro {
namespace {

// A table code logs its four rates; a rate of .0625 as .0625 and a base of 0
// as 0. The file is appended to, never emptied.
TEST(TaxLogTest, TableCodeLogsItsRates) {
  testing::Scenario s;
  Program& p = s.program;
  s.dir.Write(kTaxLogFileName, "OLD\r\n");
  p.order.header.TaxCode = "J";
  auto& sum = p.order.totals.CategorySum;
  sum[0] = 100;
  sum[1] = 12.5f;
  sum[3] = -4;
  sum[9] = 7.25f;
  sum[13] = 60;  // wholesale bases: not logged for a table code
  p.tables.TaxRate = {0.0625f, 0.01f, 0, 0.5f};
  AppendTaxLog(p.order, p.tables.TaxRate);
  AppendTaxLog(p.order, p.tables.TaxRate);
  const std::string line = " 20   100  12.5  0 -4  7.25  .0625  .01  0  .5 \r\n";
  EXPECT_EQ(s.dir.Read(kTaxLogFileName), "OLD\r\n" + line + line);
}

}  // namespace
}  // namespace kumro
