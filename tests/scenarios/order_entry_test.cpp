// Whole-program runs of menu choice 1: the header, the product lines and
// their quantities, with the screen rows and ORDER.FLE read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/order_fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::EmptyLineRowText;
using testing::FormRow;
using testing::KeyLine;
using testing::LineRowText;
using testing::OrderFileLines;
using testing::ProductLines;
using testing::RetailLine;
using testing::Scenario;
using testing::StartOrder;
using testing::TotalsRow;
using testing::WaitingLineRow;
using testing::WholesaleLine;

constexpr const char* kStockKeysMessage =
    "Esc=ABORT  Enter=END ORDER  F1=HELP  F3=NEW PRODUCT  F4=PV/BV MTD  PgDn=NEXT";
constexpr const char* kQuantityKeysMessage =
    "F1=HELP F2=PROD-INFO F3=PRICES F4=PV/BV-MTD F7=CASE-QTY F8=TAX F10=DEL PgDn=NEXT";
constexpr const char* kHeaderKeysMessage = "Esc=NO ORDER  F2=BEGIN  F3=SHIP TO  F4=TAX RATE  F7=TYPE  F8=HANDLING";

TEST(OrderEntryScenario, RetailOrderOfSixLines) {
  Scenario s;
  testing::PrepareOrderData(s);
  const std::string keys = StartOrder("5") + "{F7}{F2}" + KeyLine("E1", "2") + KeyLine("B2", "1") +
                           KeyLine("E1", "2C") + KeyLine("WE1", "3") + KeyLine("B2", "-3") + KeyLine("E1", "1/2");
  EXPECT_FALSE(s.Run(keys));

  // The header.
  EXPECT_EQ(s.Row(2), FormRow(2, {{11, "5    "}, {73, "30DEC26"}}));
  EXPECT_EQ(s.Row(3), FormRow(3, {{11, "JOHN SMITH"}, {62, ".0625"}, {73, "  101"}}));
  EXPECT_EQ(s.Row(4), FormRow(4, {{11, "12 OAK ST"}, {62, ".0100"}, {73, "RETAIL "}}));
  EXPECT_EQ(s.Row(5), FormRow(5, {{11, "PEORIA, IL 61602"}, {62, ".0625"}, {73, "W +.000"}}));
  EXPECT_EQ(s.Row(6), FormRow(6, {{11, "309-555-0199"}, {62, ".0100"}}));

  // Unit cost 14.772 / 12 = 1.231 shows 1.24; 1.2301 shows 1.23. A quantity
  // of 1 leaves the unit values; 2C is 24 units shipped at the case values;
  // WE1 costs 1.24 x 1.10 = 1.364 -> 1.37 a unit; 1/2 ships 1 (halves away from 0).
  EXPECT_EQ(s.Row(10),
            LineRowText(" 1", "E1", "ALL PURPOSE CLEANER", "2", "   2", "   4.00", "   3.00", "   2.48", "   5.00"));
  EXPECT_EQ(s.Row(11),
            LineRowText(" 2", "B2", "VITAMIN PACK", "1", "   1", "   3.00", "   2.50", "   1.23", "   4.00"));
  EXPECT_EQ(s.Row(12),
            LineRowText(" 3", "E1", "ALL PURPOSE CLEANER", "2C", "  24", "  48.00", "  36.00", "  29.56", "  60.00"));
  EXPECT_EQ(s.Row(13),
            LineRowText(" 4", "WE1", "ALL PURPOSE CLEANER", "3", "   3", "   6.00", "   4.50", "   4.11", "   7.50"));
  EXPECT_EQ(s.Row(14),
            LineRowText(" 5", "B2", "VITAMIN PACK", "-3", "  -3", "  -9.00", "  -7.50", "  -3.69", " -12.00"));
  EXPECT_EQ(s.Row(15),
            LineRowText(" 6", "E1", "ALL PURPOSE CLEANER", "1/2", "   1", "   1.00", "   0.75", "   0.62", "   1.25"));
  // Line 7 waits on row 16 for its stock number.
  EXPECT_EQ(s.Row(16), WaitingLineRow());
  EXPECT_EQ(s.console.screen().CursorRow(), 16);
  EXPECT_EQ(s.console.screen().CursorCol(), 4);
  EXPECT_EQ(s.Line(25), kStockKeysMessage);

  // Totals: S.R.P. 5 + 4 + 60 + 7.50 - 12 + 1.25 = 65.75; tax on the general
  // base 73.75 x .0625 = 4.609 -> 4.61 and the vitamins base -8 x .0625 = -.50;
  // the retail total 65.75 + 4.11 = 69.86, in the S.R.P. column.
  EXPECT_EQ(s.Row(20), TotalsRow("SUB-TOTAL", "  53.00", "  39.25", "  34.31", "  65.75"));
  EXPECT_EQ(s.Row(21),
            TotalsRow("SALES TAX", std::string(7, ' '), std::string(7, ' '), std::string(7, ' '), "   4.11"));
  EXPECT_EQ(s.Row(22),
            TotalsRow(" HANDLING", std::string(7, ' '), std::string(7, ' '), std::string(7, ' '), "   0.00"));
  EXPECT_EQ(s.Row(23), TotalsRow("    TOTAL", "  53.00", "  39.25", std::string(7, ' '), "  69.86"));

  // ORDER.FLE: the page header, then one print line per finished line.
  const std::vector<std::string> lines = OrderFileLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("JANE DOE DISTRIBUTING"), std::string::npos);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "30DEC26 INVOICE   101"), lines.end());
  const std::vector<std::string> expected = {
      RetailLine("    2", "E1", "ALL PURPOSE CLEANER", "    2.50", "    5.00"),
      RetailLine("    1", "B2", "VITAMIN PACK", "    4.00", "    4.00"),
      RetailLine("   2C", "E1", "ALL PURPOSE CLEANER", "   30.00", "   60.00"),
      RetailLine("    3", "WE1", "ALL PURPOSE CLEANER", "    2.50", "    7.50"),
      RetailLine("   -3", "B2", "VITAMIN PACK", "    4.00", "  -12.00"),
      RetailLine("  1/2", "E1", "ALL PURPOSE CLEANER", "    2.50", "    1.25"),
  };
  EXPECT_EQ(ProductLines(lines, 2), expected);
}

TEST(OrderEntryScenario, WholesaleOrderOfFourLines) {
  Scenario s;
  testing::PrepareOrderData(s);
  const std::string keys =
      StartOrder("7") + "{F2}" + KeyLine("D4", "4") + KeyLine("B2", "2") + KeyLine("D4", "1C") + KeyLine("E1", "1");
  EXPECT_FALSE(s.Run(keys));

  EXPECT_EQ(s.Row(4), FormRow(4, {{11, "12 OAK ST"}, {62, ".0100"}, {73, "WHLSALE"}}));
  // D4: 12.00 a case of 6 is 2.00 a unit, plus 1.20 / 6 = .20 handling.
  EXPECT_EQ(s.Row(10), LineRowText(" 1", "D4", "HAND CREAM", "4", "   4", "   4.00", "   4.00", "   8.80", "  12.00"));
  EXPECT_EQ(s.Row(11),
            LineRowText(" 2", "B2", "VITAMIN PACK", "2", "   2", "   6.00", "   5.00", "   2.46", "   8.00"));
  // A case carries its 1.20 handling in COST and S.R.P.: 13.20 and 19.20.
  EXPECT_EQ(s.Row(12), LineRowText(" 3", "D4", "HAND CREAM", "1C", "   6", "   6.00", "   6.00", "  13.20", "  19.20"));
  EXPECT_EQ(s.Row(13),
            LineRowText(" 4", "E1", "ALL PURPOSE CLEANER", "1", "   1", "   2.00", "   1.50", "   1.24", "   2.50"));
  // Line 5 waits on row 14; the rows below are empty.
  for (int row = 15; row <= 18; ++row) EXPECT_EQ(s.Row(row), EmptyLineRowText()) << "row " << row;

  // Tax on the retail values: general 12 + 19.20 + 2.50 = 33.70 x .0625 =
  // 2.106 -> 2.11, vitamins 8 x .0625 = .50; the wholesale total is the COST
  // 25.70 + 2.61 = 28.31, in the COST column.
  EXPECT_EQ(s.Row(20), TotalsRow("SUB-TOTAL", "  18.00", "  16.50", "  25.70", "  41.70"));
  EXPECT_EQ(s.Row(21),
            TotalsRow("SALES TAX", std::string(7, ' '), std::string(7, ' '), "   2.61", std::string(7, ' ')));
  EXPECT_EQ(s.Row(23), TotalsRow("    TOTAL", "  18.00", "  16.50", "  28.31", std::string(7, ' ')));

  const std::vector<std::string> expected = {
      WholesaleLine("    4", "D4", "HAND CREAM", "    4.00", "    4.00", "    8.80", "   12.00"),
      WholesaleLine("    2", "B2", "VITAMIN PACK", "    6.00", "    5.00", "    2.46", "    8.00"),
      WholesaleLine("   1C", "D4", "HAND CREAM", "    6.00", "    6.00", "   13.20", "   19.20"),
      WholesaleLine("    1", "E1", "ALL PURPOSE CLEANER", "    2.00", "    1.50", "    1.24", "    2.50"),
  };
  const std::vector<std::string> lines = OrderFileLines();
  EXPECT_EQ(ProductLines(lines, 1), expected);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "SOLD TO: ACCOUNT  7    ORDER #  1      SHIP TO:"), lines.end());
}

}  // namespace
}  // namespace kumro
