/*
 * Runs an order line against product files written to a temporary data set and a scripted console.
 * A record is read and priced for one unit, a record number outside the file is turned away, and a
 * delete that the index refuses ends in a program error. Each test writes its products first, then
 * opens the files and draws the form through StartLines, and only then works on the line.
 */
#include "order_entry/order_lines.h"

#include <gtest/gtest.h>

#include "app/program.h"
#include "frame/startup.h"
#include "order_entry/quantity_entry.h"
#include "records/product_record.h"
#include "records/random_file.h"
#include "support/fixtures.h"
#include "support/order_fixtures.h"
#include "support/scenario.h"
#include "ui/order_screen.h"

namespace kumro {
namespace {

using testing::Scenario;

// The file set opened on a data set of the given products, line 1 on row 10.
void StartLines(Scenario& s) {
  // The products must be on disk before this call opens the files.
  StartUp(s.program);
  DrawOrderForm(s.program);
  s.program.order.line.LineNumber = 1;
  s.program.order.line.LineRow = 10;
}

TEST(OrderLinesTest, ProductReadPricesAUnit) {
  Scenario s;
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  // 10 % reduced: a case quantity stored as 0 with 2.40 handling a case, and
  // a case of 4 without handling.
  for (int case_qty : {0, 4}) {
    // Handling is stored in cents, so 240 is the 2.40 expected below.
    testing::AppendProduct(s.dir.path(), ProductLayout::kStandalone, [&](ProductRecord& p) {
      p.prod_stock_no = case_qty == 0 ? "R1" : "R2";
      p.SetDescriptionText("REDUCED");
      p.prod_status = "A";
      p.prod_reduction_pct = 10;
      p.prod_case_qty = case_qty;
      p.prod_handling = case_qty == 0 ? 240 : 0;
      p.prod_pv = 10;
      p.prod_bv = 5;
      p.prod_wholesale = 8.888f;
      p.prod_srp = 20;
      p.prod_on_hand = 17;
    });
  }
  StartLines(s);
  OrderLine& line = s.program.order.line;

  // Record numbers start at 1, so this is R1. Its stored case quantity of 0 counts as 1, which
  // keeps the division to a unit price valid.
  line.ProductRecord = 1;
  ASSERT_TRUE(ReadLineProduct(s.program));
  EXPECT_FLOAT_EQ(line.CaseQty, 1);
  EXPECT_FLOAT_EQ(line.ReductionFactor, 0.9f);
  EXPECT_FLOAT_EQ(line.UnitHandling, 2.4f);
  // 10 x .9 = 9; 5 x .9 = 4.5; 8.888 x .9 = 7.9992 -> 8.00, plus the handling
  // unrounded; 20 x .9 = 18.
  EXPECT_FLOAT_EQ(line.PV, 9);
  EXPECT_FLOAT_EQ(line.BV, 4.5f);
  EXPECT_FLOAT_EQ(line.Cost, 10.4f);
  EXPECT_FLOAT_EQ(line.SRP, 18);
  EXPECT_EQ(s.Row(10), testing::LineRowText(" 1", "R1", "REDUCED", "", "", "   9.00", "   4.50", "  10.40", "  18.00"));

  line.ProductRecord = 2;
  ASSERT_TRUE(ReadLineProduct(s.program));
  // A case of 4: 9 / 4 = 2.25; 4.5 / 4 = 1.125 -> 1.13; 7.9992 / 4 = 1.9998
  // -> 2.00; 18 / 4 = 4.50.
  EXPECT_FLOAT_EQ(line.PV, 2.25f);
  EXPECT_FLOAT_EQ(line.BV, 1.13f);
  EXPECT_FLOAT_EQ(line.Cost, 2);
  EXPECT_FLOAT_EQ(line.SRP, 4.5f);
  EXPECT_EQ(line.OnHand, 17);
  // The stock number is padded with spaces to eight characters for printing.
  EXPECT_EQ(line.PrintedStockNumber, "R2      ");
}

TEST(OrderLinesTest, ARecordOutsideTheFileIsNotOnFile) {
  // The prepared data holds five products, so 6 is the first number past the end.
  for (int record : {0, -99, 6}) {
    Scenario s;
    testing::PrepareOrderData(s);
    StartLines(s);
    // Keys are queued before the call that reads them.
    s.console.Type("{Enter}");  // for the warning
    EXPECT_FALSE(TakeProduct(s.program, record)) << record;
    // The refused record leaves the line without a product, marked by -99, and its row on the
    // screen blank.
    EXPECT_EQ(s.program.order.line.ProductRecord, -99);
    EXPECT_EQ(s.Row(10), testing::EmptyLineRowText());
  }
}

TEST(OrderLinesTest, ADeleteTheIndexRefusesIsError251) {
  Scenario s;
  testing::PrepareOrderData(s);
  // Two records of one stock number: the index holds the first only.
  testing::AppendFixtureProduct(s.dir.path(), {"X1", "FIRST", 1, 1, 1, 1});
  testing::AppendFixtureProduct(s.dir.path(), {"X1", "SECOND", 1, 1, 1, 1});
  StartLines(s);
  // After the five prepared products the two new ones are records 6 and 7, so this is SECOND, the
  // one missing from the index.
  s.program.order.line.ProductRecord = 7;
  ASSERT_TRUE(ReadLineProduct(s.program));
  s.console.Type("{F10}Y{Enter}");
  try {
    EnterQuantity(s.program);
    FAIL() << "the delete went through";
  } catch (const ProgramError& error) {
    EXPECT_EQ(error.code(), 251);
  }
  // The file is opened again to see what is stored: the record still has status A, so the refused
  // delete did not mark it.
  RandomFile file("PRODUCT.FLE", 68);
  EXPECT_EQ(ProductRecord::Read(file, 7).prod_status, "A");
}

}  // namespace
}  // namespace kumro
