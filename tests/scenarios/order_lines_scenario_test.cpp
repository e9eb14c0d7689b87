// Whole-program runs of the product lines: line rows and scrolling, the
// stock-number keys, look-up and "not on file", the status and abort
// questions, browsing, and the end of the lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "records/product_record.h"
#include "records/random_file.h"
#include "support/fixtures.h"
#include "support/order_fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::EmptyLineRowText;
using testing::KeyLine;
using testing::LineRowText;
using testing::OrderFileLines;
using testing::ProductLines;
using testing::Scenario;
using testing::StartOrder;
using testing::WaitingLineRow;
using testing::WholesaleLine;

constexpr const char* kStockKeysMessage =
    "Esc=ABORT  Enter=END ORDER  F1=HELP  F3=NEW PRODUCT  F4=PV/BV MTD  PgDn=NEXT";
constexpr const char* kQuantityKeysMessage =
    "F1=HELP F2=PROD-INFO F3=PRICES F4=PV/BV-MTD F7=CASE-QTY F8=TAX F10=DEL PgDn=NEXT";
constexpr const char* kAccountMessage = "ENTER A NUMERIC ACCOUNT NUMBER <PRESS ENTER OR 0 FOR ORDER ENTRY MENU>";
constexpr const char* kNotOnFile = "STOCK NUMBER IS NOT ON FILE - PRESS ANY KEY TO CONTINUE";

// Begins a wholesale order for account 3.
std::string Begin() { return StartOrder("3") + "{F2}"; }

std::string B2Row(const char* number) {
  return LineRowText(number, "B2", "VITAMIN PACK", "1", "   1", "   3.00", "   2.50", "   1.23", "   4.00");
}

std::string Repeat(const std::string& keys, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += keys;
  return all;
}

TEST(OrderLinesScenario, TheTenthLineScrollsTheRows) {
  Scenario s;
  testing::PrepareOrderData(s);
  EXPECT_FALSE(s.Run(Begin() + Repeat(KeyLine("B2", "1"), 9)));
  // Line 9 finished on row 18; for line 10 the rows scrolled up by one and
  // it waits on row 18.
  EXPECT_EQ(s.Row(10), B2Row(" 2"));
  EXPECT_EQ(s.Row(16), B2Row(" 8"));
  EXPECT_EQ(s.Row(17), B2Row(" 9"));
  EXPECT_EQ(s.Row(18), WaitingLineRow());
  EXPECT_EQ(s.Row(19), testing::FormRow(19, {}));  // the rule below stays

  Scenario t;
  testing::PrepareOrderData(t);
  EXPECT_FALSE(t.Run(Begin() + Repeat(KeyLine("B2", "1"), 10)));
  EXPECT_EQ(t.Row(10), B2Row(" 3"));
  EXPECT_EQ(t.Row(16), B2Row(" 9"));
  EXPECT_EQ(t.Row(17), B2Row("10"));
  EXPECT_EQ(t.Row(18), WaitingLineRow());
  EXPECT_EQ(t.program.order.line.LineNumber, 11);
}

TEST(OrderLinesScenario, ALineKeyedAgainOnTheLastRowScrollsOnceMore) {
  Scenario s;
  testing::PrepareOrderData(s);
  EXPECT_FALSE(s.Run(Begin() + Repeat(KeyLine("B2", "1"), 9) + "ZZ{Enter}{Enter}"));
  EXPECT_EQ(s.Row(10), B2Row(" 3"));
  EXPECT_EQ(s.Row(16), B2Row(" 9"));
  EXPECT_EQ(s.Row(17), EmptyLineRowText());
  EXPECT_EQ(s.Row(18), WaitingLineRow());
  EXPECT_EQ(s.program.order.line.LineNumber, 10);
}

TEST(OrderLinesScenario, NotOnFile) {
  const char* const stock_numbers[] = {
      "ZZ",        // not in the index
      "$&$&$&$&",  // the price-file record
      "WA9",       // eaches asked for a product without an eaches percent
      "Q7",        // a status letter outside IAZTY
  };
  for (const char* stock_no : stock_numbers) {
    Scenario s;
    testing::PrepareOrderData(s);
    testing::AppendFixtureProduct(s.dir.path(), {"A9", "NO EACHES", 1, 1, 1, 1});
    testing::AppendFixtureProduct(s.dir.path(), {"Q7", "ODD STATUS", 1, 1, 1, 1, 1, "0", 0, 0, "Q"});
    const std::string keys = Begin() + stock_no + "{Enter}";
    EXPECT_FALSE(s.Run(keys));
    EXPECT_EQ(s.Line(25), kNotOnFile) << stock_no;

    Scenario t;
    testing::PrepareOrderData(t);
    testing::AppendFixtureProduct(t.dir.path(), {"A9", "NO EACHES", 1, 1, 1, 1});
    testing::AppendFixtureProduct(t.dir.path(), {"Q7", "ODD STATUS", 1, 1, 1, 1, 1, "0", 0, 0, "Q"});
    EXPECT_FALSE(t.Run(keys + "{F10}"));  // any key ends the warning
    EXPECT_EQ(t.Row(10), WaitingLineRow()) << stock_no;
    EXPECT_EQ(t.Line(25), kStockKeysMessage) << stock_no;
    EXPECT_EQ(t.program.order.line.LineNumber, 1);
  }
}

TEST(OrderLinesScenario, KeyedStockNumberAndDescription) {
  Scenario s;
  testing::PrepareOrderData(s);
  testing::AppendFixtureProduct(s.dir.path(), {"?MISC", "?", 2, 2, 3, 5});
  EXPECT_FALSE(s.Run(Begin() + "?MISC{Enter}X99{Enter}GIFT BOX{Enter}1{Enter}"));
  EXPECT_EQ(s.Row(10), LineRowText(" 1", "X99", "GIFT BOX", "1", "   1", "   2.00", "   2.00", "   3.00", "   5.00"));
  EXPECT_EQ(s.Row(11), WaitingLineRow());
  const std::vector<std::string> expected = {
      WholesaleLine("    1", "X99", "GIFT BOX", "    2.00", "    2.00", "    3.00", "    5.00")};
  EXPECT_EQ(ProductLines(OrderFileLines(), 1), expected);
}

// A "?" product reached with a browse key (from the quantity field, or at the
// status question) prompts on the line's own row, and the totals block stays
// as it is when the product is keyed in the stock-number field.
TEST(OrderLinesScenario, KeyedStockNumberAfterABrowseKey) {
  const char* tail = "X99{Enter}GIFT BOX{Enter}1{Enter}";
  Scenario keyed;
  testing::PrepareOrderData(keyed);
  testing::AppendFixtureProduct(keyed.dir.path(), {"?MISC", "?", 2, 2, 3, 5});
  EXPECT_FALSE(keyed.Run(Begin() + "?MISC{Enter}" + tail));

  // In stock-number order ?MISC stands after %OLD (inactive) and before B2.
  for (const char* path : {"B2{Enter}{PgUp}", "%OLD{Enter}{PgDn}"}) {
    SCOPED_TRACE(path);
    auto prepare = [](Scenario& s) {
      testing::PrepareOrderData(s);
      testing::AppendFixtureProduct(s.dir.path(), {"?MISC", "?", 2, 2, 3, 5});
      testing::AppendFixtureProduct(s.dir.path(), {"%OLD", "RETIRED", 1, 1, 1, 1, 1, "0", 0, 0, "T"});
    };
    Scenario prompted;
    prepare(prompted);
    EXPECT_FALSE(prompted.Run(Begin() + path));
    EXPECT_EQ(prompted.console.screen().RowBytes(10).substr(3, 12), "STOCK NUMBER");
    Scenario s;
    prepare(s);
    EXPECT_FALSE(s.Run(Begin() + path + tail));
    EXPECT_EQ(s.Row(10), LineRowText(" 1", "X99", "GIFT BOX", "1", "   1", "   2.00", "   2.00", "   3.00", "   5.00"));
    for (int row = 19; row <= 25; ++row) EXPECT_EQ(s.Row(row), keyed.Row(row)) << "row " << row;
  }
}

TEST(OrderLinesScenario, StatusQuestion) {
  const std::string keys = Begin() + "C3{Enter}";
  {
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(keys));
    EXPECT_EQ(s.Line(25), "PRODUCT STATUS IS NOT ACTIVE - PROCEED (Y/N)?  N");
    EXPECT_EQ(s.Row(10), LineRowText(" 1", "C3", "OLD SOAP", "", "", "   1.00", "   1.00", "   1.00", "   2.00"));
  }
  {
    // Enter answers no: the line is dropped and keyed again.
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(keys + "{Enter}"));
    EXPECT_EQ(s.Row(10), WaitingLineRow());
    EXPECT_EQ(s.Line(25), kStockKeysMessage);
  }
  {
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(keys + "Y{Enter}2{Enter}"));
    EXPECT_EQ(s.Row(10), LineRowText(" 1", "C3", "OLD SOAP", "2", "   2", "   2.00", "   2.00", "   2.00", "   4.00"));
  }
  {
    // PgDn at the question reads the next product instead: D4 after C3.
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(keys + "{PgDn}"));
    EXPECT_EQ(s.Row(10), testing::Overlay(
                             LineRowText(" 1", "D4", "HAND CREAM", "", "", "   1.00", "   1.00", "   2.20", "   3.00"),
                             {{39, "0░░░"}}));
    EXPECT_EQ(s.Line(25), kQuantityKeysMessage);
  }
}

TEST(OrderLinesScenario, BrowsingTheProducts) {
  struct Case {
    const char* keys;
    const char* stock;
  } cases[] = {
      {"{PgDn}", "B2"},                // from the price-file record looked up at start-up
      {"{PgDn}{PgDn}Y{Enter}", "C3"},  // from the quantity field; C3 asks its status
      {"E1{Enter}{PgUp}", "D4"},
      // PgUp reads C3, whose status question's PgUp reads B2 in its place.
      {"D4{Enter}{PgUp}{PgUp}", "B2"},
  };
  for (const Case& c : cases) {
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(Begin() + c.keys));
    EXPECT_EQ(s.Line(25), kQuantityKeysMessage) << c.keys;
    EXPECT_EQ(s.program.order.line.product.prod_stock_no, std::string(c.stock) + std::string(8 - 2, ' ')) << c.keys;
  }
  {
    // PgUp onto record 1 goes on to the next product: the price-file record,
    // first in stock-number order, is never shown.
    Scenario s;
    testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
    testing::AppendFixtureProduct(s.dir.path(), {"A1", "FIRST", 1, 1, 1, 1});
    testing::AppendFixtureProduct(s.dir.path(), {"B1", "SECOND", 1, 1, 1, 1});
    EXPECT_FALSE(s.Run(Begin() + "B1{Enter}{PgUp}"));
    EXPECT_EQ(s.program.order.line.product.prod_stock_no, "B1      ");
  }
}

TEST(OrderLinesScenario, StockNumberHelp) {
  Scenario s;
  testing::PrepareOrderData(s);
  EXPECT_FALSE(s.Run(Begin() + "{F1}"));
  const char* help[] = {"ENTER A STOCK NUMBER", "FOR EACHES PRICING USE A W PREFIX",
                        "EXAMPLE:  E1 WILL GIVE UNIT PRICES", "         WE1 WILL GIVE EACHES PRICES"};
  for (int i = 0; i < 4; ++i) {
    std::string box = help[i];
    box.resize(36, ' ');
    EXPECT_EQ(s.Row(20 + i).substr(0, 3 + 36), "│" + box) << "row " << 20 + i;
  }
  // The help stands in the info box's swapped colours; the field waits again.
  EXPECT_EQ(s.console.screen().At(20, 2), (Cell{'E', 0, 7}));
  EXPECT_EQ(s.Row(10), WaitingLineRow());
  EXPECT_EQ(s.Line(25), kStockKeysMessage);
}

TEST(OrderLinesScenario, MonthToDateAtTheStockNumber) {
  Scenario s;
  testing::PrepareOrderData(s);
  EXPECT_FALSE(s.Run(Begin() + KeyLine("B2", "2") + "{F4}"));
  // The order so far: 6.00 P.V.
  EXPECT_TRUE(s.Row(20).starts_with("│P.V. MTD     6.00")) << s.Row(20);
  EXPECT_EQ(s.Row(11), WaitingLineRow());
  EXPECT_EQ(s.Line(25), kStockKeysMessage);
}

TEST(OrderLinesScenario, NewProductFromTheLine) {
  {
    // No stock number given: nothing is added and the line is keyed again.
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(Begin() + "{F3}{Enter}"));
    EXPECT_EQ(s.Line(25), kStockKeysMessage);
    EXPECT_EQ(s.program.files.ProductCount, 5);
  }
  Scenario s;
  testing::PrepareOrderData(s);
  EXPECT_FALSE(s.Run(Begin() + "NEW{Enter}F5{Enter}FOOT SPRAY{Enter}{C-X}2{Enter}{C-X}1.5{Enter}{C-X}3{Enter}"
                               "{C-X}5{Enter}{Enter}{Enter}{Enter}{Enter}2{Enter}"));
  EXPECT_EQ(s.program.files.ProductCount, 6);
  EXPECT_EQ(s.Row(10), LineRowText(" 1", "F5", "FOOT SPRAY", "2", "   2", "   4.00", "   3.00", "   6.00", "  10.00"));
}

TEST(OrderLinesScenario, NewEndedByABrowseKeyStillAddsAProduct) {
  // The text NEW asks for a product whatever key ends it, unless that key is
  // F1, F4 or Esc: a browse key does not browse.
  for (const char* key : {"{PgDn}", "{PgUp}"}) {
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(Begin() + "NEW" + key));
    EXPECT_EQ(s.Line(25), "ENTER STOCK NUMBER") << key;
    EXPECT_EQ(s.Row(10), WaitingLineRow()) << key;
    EXPECT_EQ(s.program.order.line.ProductRecord, -99) << key;
  }
}

TEST(OrderLinesScenario, AbortQuestion) {
  const std::string keys = Begin() + KeyLine("B2", "1");
  {
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(keys + "{Esc}"));
    EXPECT_EQ(s.Line(25), "ABORT ORDER (Y/N)?  N");
  }
  {
    // "N": the order goes on, its line still in ORDER.FLE.
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(keys + "{Esc}{Enter}"));
    EXPECT_EQ(s.Line(25), kStockKeysMessage);
    EXPECT_EQ(s.Row(10), B2Row(" 1"));
    EXPECT_EQ(ProductLines(OrderFileLines(), 1).size(), 1u);
  }
  for (const char* abort : {"{Esc}Y{Enter}", "B2{Enter}{Esc}Y{Enter}"}) {
    // "Y" in the stock-number or the quantity field: ORDER.FLE is left empty
    // and a new order begins with a fresh form.
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(keys + abort));
    EXPECT_EQ(testing::ReadOrderFile(), "") << abort;
    EXPECT_FALSE(s.program.invoice.file.IsOpen());
    EXPECT_EQ(s.Line(25), kAccountMessage);
    EXPECT_EQ(s.Row(10), EmptyLineRowText());
    EXPECT_EQ(s.Row(20), testing::FormRow(20, {}));
    EXPECT_FLOAT_EQ(s.program.order.totals.TotalSRP, 0);
  }
}

TEST(OrderLinesScenario, AnEmptyStockNumberEndsTheLines) {
  for (const char* end : {"{Enter}", "0{Enter}"}) {
    Scenario s;
    testing::PrepareOrderData(s);
    // F10 ends completion at once; no copies.
    EXPECT_FALSE(s.Run(Begin() + KeyLine("B2", "1") + end + "{F10}0{Enter}"));
    // Completion closes ORDER.FLE; the next order waits for its account.
    EXPECT_FALSE(s.program.invoice.file.IsOpen()) << end;
    EXPECT_EQ(s.Line(25), kAccountMessage) << end;
    const std::vector<std::string> lines = ProductLines(OrderFileLines(), 1);
    ASSERT_FALSE(lines.empty()) << end;
    EXPECT_EQ(lines[0], WholesaleLine("    1", "B2", "VITAMIN PACK", "    3.00", "    2.50", "    1.23", "    4.00"))
        << end;
  }
}

TEST(OrderLinesScenario, AFullOrderGoesOnToCompletion) {
  const std::string lines = Begin() + Repeat(KeyLine("B2", "1"), 301);
  {
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(lines));
    EXPECT_EQ(s.Line(25), "ORDER IS FULL - PRESS ANY KEY TO CONTINUE");
    // 301 lines of 4.00 S.R.P. on seven pages of 43 lines each.
    EXPECT_FLOAT_EQ(s.program.invoice.PageNumber, 7);
    EXPECT_FLOAT_EQ(s.program.order.totals.TotalSRP, 1204);
  }
  Scenario s;
  testing::PrepareOrderData(s);
  EXPECT_FALSE(s.Run(lines + "{Enter}{F10}0{Enter}"));
  EXPECT_EQ(s.Line(25), kAccountMessage);
  EXPECT_FALSE(s.program.invoice.file.IsOpen());
  // A wholesale page holds 43 lines after its header counted at 16: seven
  // full pages, each after the first begun by a form feed; the sub-total
  // starts page 8 and the invoice ends with its own form feed.
  const std::vector<std::string> file = OrderFileLines();
  const std::string product =
      WholesaleLine("    1", "B2", "VITAMIN PACK", "    3.00", "    2.50", "    1.23", "    4.00");
  EXPECT_EQ(std::count(file.begin(), file.end(), product), 301);
  EXPECT_EQ(std::count(file.begin(), file.end(), "\f"), 8);
  EXPECT_EQ(file.back(), "\f");
}

}  // namespace
}  // namespace kumro
