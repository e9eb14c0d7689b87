// Whole-program runs of the quantity field: the quantity language, the
// redraw rules, drops and refusals, and the keys that change the product.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/product_record.h"
#include "records/random_file.h"
#include "support/fixtures.h"
#include "support/order_fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::LineRowText;
using testing::OrderFileLines;
using testing::Overlay;
using testing::ProductLines;
using testing::Scenario;
using testing::StartOrder;
using testing::WaitingLineRow;
using testing::WholesaleLine;

constexpr const char* kStockKeysMessage =
    "Esc=ABORT  Enter=END ORDER  F1=HELP  F3=NEW PRODUCT  F4=PV/BV MTD  PgDn=NEXT";
constexpr const char* kQuantityKeysMessage =
    "F1=HELP F2=PROD-INFO F3=PRICES F4=PV/BV-MTD F7=CASE-QTY F8=TAX F10=DEL PgDn=NEXT";

std::string Begin() { return StartOrder("3") + "{F2}"; }

ProductRecord StoredProduct(long record) {
  RandomFile file("PRODUCT.FLE", ProductRecordLength(ProductLayout::kStandalone));
  return ProductRecord::Read(file, record);
}

// The quantity field waiting on row 10 with its "0".
std::string WaitingQuantityRow(const std::string& row) { return Overlay(row, {{39, "0░░░"}}); }

// E1 at 2.00 P.V., 1.50 B.V., 1.24 COST and 2.50 S.R.P. a unit, 12 a case.
TEST(QuantityEntryScenario, TheQuantityLanguage) {
  struct Case {
    const char* keyed;
    const char* printed;  // the quantity in ORDER.FLE
    const char* ship;
    const char* pv;
    const char* bv;
    const char* cost;
    const char* srp;
  } cases[] = {
      {"3/", "    3", "   3", "   6.00", "   4.50", "   3.72", "   7.50"},    // a trailing "/" is dropped
      {"3/4", "  3/4", "   1", "   1.50", "   1.13", "   0.93", "   1.88"},   // .75 of a unit
      {"5/2", "  5/2", "   3", "   5.00", "   3.75", "   3.10", "   6.25"},   // 2.5 ships 3: halves away from 0
      {"-5/2", " -5/2", "  -3", "  -5.00", "  -3.75", "  -3.10", "  -6.25"},  // and -2.5 ships -3
      {"1C", "   1C", "  12", "  24.00", "  18.00", "  14.78", "  30.00"},    // the case values
      {"-2", "   -2", "  -2", "  -4.00", "  -3.00", "  -2.48", "  -5.00"},    // a credit
  };
  for (const Case& c : cases) {
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(Begin() + "E1{Enter}" + c.keyed + "{Enter}"));
    EXPECT_EQ(s.Row(10), LineRowText(" 1", "E1", "ALL PURPOSE CLEANER", c.keyed, c.ship, c.pv, c.bv, c.cost, c.srp))
        << c.keyed;
    const std::vector<std::string> expected = {WholesaleLine(c.printed, "E1", "ALL PURPOSE CLEANER",
                                                             std::string(" ") + c.pv, std::string(" ") + c.bv,
                                                             std::string(" ") + c.cost, std::string(" ") + c.srp)};
    EXPECT_EQ(ProductLines(OrderFileLines(), 1), expected) << c.keyed;
    EXPECT_EQ(s.program.order.line.LineNumber, 2);
  }
}

TEST(QuantityEntryScenario, OneAndMinusOneLeaveTheUnitValues) {
  Scenario s;
  testing::PrepareOrderData(s);
  EXPECT_FALSE(s.Run(Begin() + "E1{Enter}-1{Enter}"));
  EXPECT_EQ(s.Row(10),
            LineRowText(" 1", "E1", "ALL PURPOSE CLEANER", "-1", "  -1", "   2.00", "   1.50", "   1.24", "   2.50"));
  // The line itself is a credit: the totals go negative.
  EXPECT_EQ(s.Row(20), testing::TotalsRow("SUB-TOTAL", "  -2.00", "  -1.50", "  -1.24", "  -2.50"));
  const std::vector<std::string> expected = {
      WholesaleLine("   -1", "E1", "ALL PURPOSE CLEANER", "   -2.00", "   -1.50", "   -1.24", "   -2.50")};
  EXPECT_EQ(ProductLines(OrderFileLines(), 1), expected);
}

TEST(QuantityEntryScenario, NothingOrderedDropsTheLine) {
  for (const char* keyed : {"0", "C", "{C-X}", "00", "0C", "-"}) {
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(Begin() + "E1{Enter}" + keyed + "{Enter}"));
    EXPECT_EQ(s.Row(10), WaitingLineRow()) << keyed;
    EXPECT_EQ(s.Line(25), kStockKeysMessage) << keyed;
    EXPECT_EQ(s.program.order.line.LineNumber, 1) << keyed;
    EXPECT_EQ(testing::ReadOrderFile(), "") << keyed;
  }
}

TEST(QuantityEntryScenario, AFractionOverZeroIsRefused) {
  const std::string keys = Begin() + "B2{Enter}";
  Scenario before;
  testing::PrepareOrderData(before);
  EXPECT_FALSE(before.Run(keys));

  for (const char* fraction : {"1/0", "3/00", "1/-"}) {
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(keys + fraction + "{Enter}"));
    // One beep, and the quantity is asked again from "0".
    EXPECT_EQ(s.console.BeepCount(), before.console.BeepCount() + 1) << fraction;
    EXPECT_EQ(s.Line(25), kQuantityKeysMessage);
    EXPECT_EQ(s.console.screen().At(10, 39), (Cell{'0', 0, 7}));
    EXPECT_EQ(s.program.order.line.LineNumber, 1);
  }
  Scenario s;
  testing::PrepareOrderData(s);
  EXPECT_FALSE(s.Run(keys + "1/0{Enter}2{Enter}"));
  EXPECT_EQ(s.Row(10),
            LineRowText(" 1", "B2", "VITAMIN PACK", "2", "   2", "   6.00", "   5.00", "   2.46", "   8.00"));
}

TEST(QuantityEntryScenario, DeletingTheProduct) {
  const std::string keys = Begin() + "B2{Enter}{F10}";
  {
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(keys));
    EXPECT_EQ(s.Line(25), "ARE YOU SURE YOU WANT TO DELETE THIS PRODUCT (Y/N)?  N");
  }
  {
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(keys + "{Enter}"));
    EXPECT_EQ(s.Line(25), kQuantityKeysMessage);
    EXPECT_EQ(StoredProduct(2).prod_status, "A");
  }
  Scenario s;
  testing::PrepareOrderData(s);
  EXPECT_FALSE(s.Run(keys + "Y{Enter}"));
  EXPECT_EQ(s.Row(10), WaitingLineRow());
  EXPECT_EQ(s.program.order.line.LineNumber, 1);
  EXPECT_EQ(StoredProduct(2).prod_status, "D");
  Scenario t;
  testing::PrepareOrderData(t);
  EXPECT_FALSE(t.Run(keys + "Y{Enter}B2{Enter}"));
  EXPECT_EQ(t.Line(25), "STOCK NUMBER IS NOT ON FILE - PRESS ANY KEY TO CONTINUE");
}

TEST(QuantityEntryScenario, ChangingTheCaseQuantityAndTheTaxCategory) {
  {
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(Begin() + "E1{Enter}{F7}{C-X}6{Enter}"));
    EXPECT_EQ(StoredProduct(1).prod_case_qty, 6);
    // Read again: 14.772 / 6 = 2.462 -> 2.47 a unit.
    EXPECT_EQ(s.Row(10), WaitingQuantityRow(LineRowText(" 1", "E1", "ALL PURPOSE CLEANER", "", "", "   4.00", "   3.00",
                                                        "   2.47", "   5.00")));
    EXPECT_EQ(s.Line(25), kQuantityKeysMessage);
  }
  Scenario s;
  testing::PrepareOrderData(s);
  EXPECT_FALSE(s.Run(Begin() + "B2{Enter}{F8}1{Enter}"));
  EXPECT_EQ(StoredProduct(2).prod_tax_category, "1");
  EXPECT_EQ(s.program.order.line.product.prod_tax_category, "1");
  EXPECT_EQ(s.Line(25), kQuantityKeysMessage);
}

TEST(QuantityEntryScenario, KeyingThePrices) {
  // B2's values 3, 2.50, 1.23 and 4 are offered; P.V. becomes 5.
  const std::string prices = Begin() + "B2{Enter}{F3}{C-X}5{Enter}{Enter}{Enter}{Enter}";
  {
    // Saved: the four values become the product's (the cost left at the
    // 1.23 shown keeps its stored 1.2301), and the handling keyed (1.50 a
    // case) is stored as 150 and read back into COST.
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(prices + "{C-X}1.5{Enter}Y{Enter}1{Enter}"));
    const ProductRecord stored = StoredProduct(2);
    EXPECT_FLOAT_EQ(stored.prod_pv, 5);
    EXPECT_FLOAT_EQ(stored.prod_bv, 2.5f);
    EXPECT_FLOAT_EQ(stored.prod_wholesale, 1.2301f);
    EXPECT_FLOAT_EQ(stored.prod_srp, 4);
    EXPECT_EQ(stored.prod_handling, 150);
    EXPECT_EQ(s.Row(10),
              LineRowText(" 1", "B2", "VITAMIN PACK", "1", "   1", "   5.00", "   2.50", "   2.73", "   4.00"));
  }
  {
    // Not saved: the line takes the keyed values, the product keeps its own.
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(prices + "{Enter}{Enter}1{Enter}"));
    EXPECT_FLOAT_EQ(StoredProduct(2).prod_pv, 3);
    EXPECT_EQ(s.Row(10),
              LineRowText(" 1", "B2", "VITAMIN PACK", "1", "   1", "   5.00", "   2.50", "   1.23", "   4.00"));
  }
  {
    // Prices not saved stay unsaved when another key of the same line writes
    // the product afterwards.
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(prices + "{C-X}1.5{Enter}{Enter}{F8}{Enter}"));
    const ProductRecord stored = StoredProduct(2);
    EXPECT_FLOAT_EQ(stored.prod_pv, 3);
    EXPECT_FLOAT_EQ(stored.prod_wholesale, 1.2301f);
    EXPECT_EQ(stored.prod_handling, 0);
  }
}

TEST(QuantityEntryScenario, SavedPricesBecomeTheValuesOfACase) {
  // The line shows and keys unit values; the product keeps the values of a
  // whole case before its reduction, the handling apart. Saved prices read
  // back as the values the user saw.
  struct Case {
    const char* stock;
    const char* keys;  // after F3: P.V., B.V., COST, S.R.P., handling
    float pv, bv, wholesale, srp;
    int handling;
    const char* row_pv;
    const char* row_bv;
    const char* row_cost;
    const char* row_srp;
  } cases[] = {
      // D4: a case of 6 at 6, 6, 12, 18 and 1.20 handling; unit 1.00, 1.00,
      // 2.00 + .20, 3.00. P.V. keyed 1.50 a unit is 9 a case; the COST 2.20
      // shown holds .20 handling: 2.00 x 6 = 12.
      {"D4", "{C-X}1.5{Enter}{Enter}{Enter}{Enter}{Enter}", 9, 6, 12, 18, 120, "   1.50", "   1.00", "   2.20",
       "   3.00"},
      // A new handling of 2.40 a case leaves the wholesale cost at 12 and
      // reads back as 2.00 + .40.
      {"D4", "{Enter}{Enter}{Enter}{Enter}{C-X}2.4{Enter}", 6, 6, 12, 18, 240, "   1.00", "   1.00", "   2.40",
       "   3.00"},
      // R1, 10 % reduced: 10, 5, 8, 20 show as 9.00, 4.50, 7.20, 18.00;
      // B.V. keyed 9 is 9 / .9 = 10.
      {"R1", "{Enter}{C-X}9{Enter}{Enter}{Enter}{Enter}", 10, 10, 8, 20, 0, "   9.00", "   9.00", "   7.20", "  18.00"},
      // E1 as WE1: a case of 12 at 24, 18, 14.772, 30; the eaches cost
      // 1.24 x 1.10 = 1.364 shows 1.37. Values left as they were keep their
      // stored case values (14.772 is no multiple of a cent a unit); COST
      // keyed 1.54 is 1.54 / 1.10 = 1.40 a unit, 16.80 a case.
      {"WE1", "{Enter}{Enter}{C-X}1.54{Enter}{Enter}{Enter}", 24, 18, 16.8f, 30, 0, "   2.00", "   1.50", "   1.54",
       "   2.50"},
      {"WE1", "{Enter}{Enter}{Enter}{Enter}{Enter}", 24, 18, 14.772f, 30, 0, "   2.00", "   1.50", "   1.37",
       "   2.50"},
      // B2: P.V. keyed 5 and not saved stays on the line; saved at the second
      // F3 although not keyed again there.
      {"B2", "{C-X}5{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{F3}{Enter}{Enter}{Enter}{Enter}{Enter}", 5, 2.5f,
       1.2301f, 4, 0, "   5.00", "   2.50", "   1.23", "   4.00"},
  };
  for (const Case& c : cases) {
    Scenario s;
    testing::PrepareOrderData(s);
    testing::AppendProduct(s.dir.path(), ProductLayout::kStandalone, [](ProductRecord& p) {
      p.prod_stock_no = "R1";
      p.SetDescriptionText("REDUCED");
      p.prod_status = "A";
      p.prod_reduction_pct = 10;
      p.prod_case_qty = 1;
      p.prod_pv = 10;
      p.prod_bv = 5;
      p.prod_wholesale = 8;
      p.prod_srp = 20;
    });
    const std::string stock = c.stock;
    const int record = stock == "D4" ? 4 : stock == "R1" ? 6 : stock == "B2" ? 2 : 1;
    const char* description = stock == "D4"   ? "HAND CREAM"
                              : stock == "R1" ? "REDUCED"
                              : stock == "B2" ? "VITAMIN PACK"
                                              : "ALL PURPOSE CLEANER";
    EXPECT_FALSE(s.Run(Begin() + stock + "{Enter}{F3}" + c.keys + "Y{Enter}"));
    const ProductRecord stored = StoredProduct(record);
    EXPECT_FLOAT_EQ(stored.prod_pv, c.pv) << c.keys;
    EXPECT_FLOAT_EQ(stored.prod_bv, c.bv) << c.keys;
    EXPECT_FLOAT_EQ(stored.prod_wholesale, c.wholesale) << c.keys;
    EXPECT_FLOAT_EQ(stored.prod_srp, c.srp) << c.keys;
    EXPECT_EQ(stored.prod_handling, c.handling) << c.keys;
    EXPECT_EQ(s.Row(10), WaitingQuantityRow(LineRowText(" 1", c.stock, description, "", "", c.row_pv, c.row_bv,
                                                        c.row_cost, c.row_srp)))
        << c.keys;
  }
}

TEST(QuantityEntryScenario, BrowsingFromAnEachesLineTakesUnitPrices) {
  Scenario s;
  testing::PrepareOrderData(s);
  testing::AppendFixtureProduct(s.dir.path(), {"E2", "ALL PURPOSE SPRAY", 12, 12, 12, 12, 1, "0", 500});
  EXPECT_FALSE(s.Run(Begin() + "WE1{Enter}{PgDn}1{Enter}"));
  // E2 at its own stock number and unit cost, not at E1's eaches key.
  EXPECT_EQ(s.Row(10),
            LineRowText(" 1", "E2", "ALL PURPOSE SPRAY", "1", "   1", "  12.00", "  12.00", "  12.00", "  12.00"));
  const std::vector<std::string> expected = {
      WholesaleLine("    1", "E2", "ALL PURPOSE SPRAY", "   12.00", "   12.00", "   12.00", "   12.00")};
  EXPECT_EQ(ProductLines(OrderFileLines(), 1), expected);
}

TEST(QuantityEntryScenario, HelpAndInformationKeys) {
  {
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(Begin() + "B2{Enter}{F1}"));
    const char* help[] = {"QTY=0         => DON'T ORDER", "NEGATIVE QTY  => CREDIT", "QTY=1C        => ORDER 1 CASE"};
    for (int i = 0; i < 3; ++i) {
      std::string box = help[i];
      box.resize(36, ' ');
      EXPECT_EQ(s.Row(20 + i).substr(0, 3 + 36), "│" + box) << "row " << 20 + i;
    }
    EXPECT_EQ(s.Line(25), kQuantityKeysMessage);
  }
  {
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(Begin() + "B2{Enter}{F2}"));
    EXPECT_TRUE(s.Row(20).starts_with("│STATUS ACTIVE")) << s.Row(20);
    EXPECT_EQ(s.Line(25), kQuantityKeysMessage);
  }
  {
    // Another key beeps and asks again.
    Scenario before;
    testing::PrepareOrderData(before);
    EXPECT_FALSE(before.Run(Begin() + "B2{Enter}"));
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(Begin() + "B2{Enter}{F9}"));
    EXPECT_EQ(s.console.BeepCount(), before.console.BeepCount() + 1);
    EXPECT_EQ(s.Line(25), kQuantityKeysMessage);
  }
}

// The order data with one more product, record 6.
void PrepareWithProduct(Scenario& s, const testing::FixtureProduct& product) {
  testing::PrepareOrderData(s);
  testing::AppendFixtureProduct(s.dir.path(), product);
}

// H1, a case of 12 at 36.60 with 1.00 handling, costs 3.05 + 1.00 / 12 =
// 3.1333333 a unit, eight characters of text for a field of seven. Enter
// through every field of F3 changes nothing, on the line or in the file, even
// after another field was keyed.
TEST(QuantityEntryScenario, ThePricesKeyKeepsValuesLeftAsTheyWere) {
  const struct {
    const char* pv_keys;
    float stored_pv;
    const char* row_pv;
  } cases[] = {
      {"{Enter}", 24, "  24.00"}, {"{C-X}3{Enter}", 36, "  36.00"},  // 3 a unit is 36 a case; COST still 37.60
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pv_keys);
    const std::string to_cost = Begin() + "H1{Enter}{F3}" + c.pv_keys + "{Enter}";
    Scenario at_cost;
    PrepareWithProduct(at_cost, {"H1", "HANDLED", 24, 18, 36.6f, 60, 12, "0", 0, 100});
    EXPECT_FALSE(at_cost.Run(to_cost));
    // The COST field starts with its leading digits, one decimal less.
    EXPECT_EQ(at_cost.console.screen().RowBytes(10).substr(64, 7), "3.13333");

    Scenario s;
    PrepareWithProduct(s, {"H1", "HANDLED", 24, 18, 36.6f, 60, 12, "0", 0, 100});
    EXPECT_FALSE(s.Run(to_cost + "{Enter}{Enter}{Enter}Y{Enter}12{Enter}"));
    const ProductRecord stored = StoredProduct(6);
    EXPECT_EQ(stored.prod_pv, c.stored_pv);
    EXPECT_EQ(stored.prod_bv, 18);
    EXPECT_EQ(stored.prod_wholesale, 36.6f);
    EXPECT_EQ(stored.prod_srp, 60);
    EXPECT_EQ(stored.prod_handling, 100);
    // 12 x 3.1333333 = 37.60.
    EXPECT_EQ(s.Row(10), LineRowText(" 1", "H1", "HANDLED", "12", "  12", c.row_pv, "  18.00", "  37.60", "  60.00"));
  }
}

// The five-wide handling field starts with the handling's leading digits and
// its sign, and Enter keeps it.
TEST(QuantityEntryScenario, ThePricesKeyKeepsTheHandling) {
  const struct {
    int handling;
    const char* starts;
  } cases[] = {
      {12345, "123.5"},  // 123.45 in five cells
      {-150, "-1.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handling);
    const testing::FixtureProduct h2 = {"H2", "HANDLED", 1, 1, 10, 20, 1, "0", 0, c.handling};
    const std::string to_handling = Begin() + "H2{Enter}{F3}{Enter}{Enter}{Enter}{Enter}";
    Scenario at_handling;
    PrepareWithProduct(at_handling, h2);
    EXPECT_FALSE(at_handling.Run(to_handling));
    std::string field = c.starts;
    field.resize(5, '\xB0');  // the field's empty cells
    EXPECT_EQ(at_handling.console.screen().RowBytes(20).substr(18, 5), field);

    Scenario s;
    PrepareWithProduct(s, h2);
    EXPECT_FALSE(s.Run(to_handling + "{Enter}Y{Enter}"));
    EXPECT_EQ(StoredProduct(6).prod_handling, c.handling);
    EXPECT_EQ(StoredProduct(6).prod_wholesale, 10);
  }
}

// Texts outside the quantity language are refused with a beep, as a fraction
// over 0 is, and the quantity is asked again.
TEST(QuantityEntryScenario, TextsOutsideTheLanguageAreRefused) {
  const std::string keys = Begin() + "E1{Enter}";
  Scenario before;
  testing::PrepareOrderData(before);
  EXPECT_FALSE(before.Run(keys));
  for (const char* keyed : {"1/2C", "2C3", "1-2", "C5"}) {
    SCOPED_TRACE(keyed);
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(keys + "{C-X}" + keyed + "{Enter}"));
    EXPECT_EQ(s.console.BeepCount(), before.console.BeepCount() + 1);
    EXPECT_EQ(s.Line(25), kQuantityKeysMessage);
    EXPECT_EQ(s.console.screen().At(10, 39), (Cell{'0', 0, 7}));
    EXPECT_EQ(s.program.order.line.LineNumber, 1);
    EXPECT_EQ(testing::ReadOrderFile(), "");
  }
}

// K9, a case of 6 at 10, 10, 100 and 112: 99 cases extend to 11088.00 S.R.P.,
// too wide for "####.##". On the screen the "%" and the leading digits stay in
// the column and the border stays. ORDER.FLE's wider "#####.##" holds it.
TEST(QuantityEntryScenario, AValueTooWideStaysInItsColumn) {
  Scenario s;
  testing::PrepareOrderData(s);
  testing::AppendFixtureProduct(s.dir.path(), {"K9", "BIG CASE", 10, 10, 100, 112, 6});
  EXPECT_FALSE(s.Run(Begin() + "K9{Enter}99C{Enter}"));
  EXPECT_EQ(s.Row(10), LineRowText(" 1", "K9", "BIG CASE", "99C", " 594", " 990.00", " 990.00", "9900.00", " %11088"));
  EXPECT_EQ(s.Row(11), WaitingLineRow());
  EXPECT_EQ(s.Row(20), testing::TotalsRow("SUB-TOTAL", " 990.00", " 990.00", "9900.00", " %11088"));
  for (int row = 19; row <= 24; ++row) EXPECT_EQ(s.Row(row).size(), testing::FormRow(row, {}).size()) << row;
  const std::vector<std::string> expected = {
      WholesaleLine("  99C", "K9", "BIG CASE", "  990.00", "  990.00", " 9900.00", "11088.00")};
  EXPECT_EQ(ProductLines(OrderFileLines(), 1), expected);
}

}  // namespace
}  // namespace kumro
