// Whole-program runs of the suite's stock steps while an order is keyed:
// short stock and its back order, the credit question and its return, the
// stock update with its audit record, the refusal of a line that would not
// fit the files, and the undoing of an order given up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/signal_end.h"
#include "records/account_record.h"
#include "records/mbf.h"
#include "records/product_record.h"
#include "records/random_file.h"
#include "support/fixtures.h"
#include "support/order_fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::LineRowText;
using testing::OrderFileLines;
using testing::ProductLines;
using testing::Scenario;
using testing::WholesaleLine;

constexpr const char* kShortStockMessage = "NOT ENOUGH INVENTORY ON FILE ! ENTER QUANTITY SHIPPED (Esc=CANCEL)";
constexpr const char* kStockKeysMessage =
    "Esc=ABORT  Enter=END ORDER  F1=HELP  F3=NEW PRODUCT  F4=PV/BV MTD  PgDn=NEXT";

std::string Bytes(const char* text, size_t n) { return std::string(text, n); }

struct StockProduct {
  const char* stock;
  const char* description;
  float pv;
  float bv;
  float cost;
  float srp;
  int case_qty;
  int on_hand;
  int month_qty;  // column 9, the current month's
  int group;
  const char* flag = " ";
};

// The products, records 1-5 (all general, active). The working date is
// 30DEC26 and the product year begins in April: December is column 9.
//   A1 SHAMPOO      2 P.V., 1.50 B.V., 3.00 cost, 5.00 S.R.P.; 5 on hand, 10 this month, group 3
//   B2 CONDITIONER  1, 1, 2.00, 4.00; 100 on hand, group -1 (audited as 0)
//   C3 SOAP         1, 1, 1.00, 2.00; none on hand
//   D4 LOTION       1, 1, 1.00, 2.00; 2 owed (on hand -2)
//   E5 CASE SOAP    6, 6, 12.00, 18.00 a case of 6; 100 on hand
//   F6 MARKED SOAP  1, 1, 1.00, 2.00; none on hand, flag "*" (never short)
const StockProduct kProducts[] = {
    {"A1", "SHAMPOO", 2, 1.5f, 3, 5, 1, 5, 10, 3},   {"B2", "CONDITIONER", 1, 1, 2, 4, 1, 100, 0, -1},
    {"C3", "SOAP", 1, 1, 1, 2, 1, 0, 0, 0},          {"D4", "LOTION", 1, 1, 1, 2, 1, -2, 0, 0},
    {"E5", "CASE SOAP", 6, 6, 12, 18, 6, 100, 0, 0}, {"F6", "MARKED SOAP", 1, 1, 1, 2, 1, 0, 0, 0, "*"},
};

struct DataSetOptions {
  bool audit = true;
  int option_bits = 0;
  int backorder_count = 0;
  int returns_count = 0;
  int audit_count = 0;
  int a1_month_qty = 10;
};

// A wholesale account 1 in the distributor's own state, and the products.
void StockData(Scenario& s, const DataSetOptions& options = {}) {
  testing::WriteSystemFile(s.dir.path(), [&](SystemRecord& sys) {
    testing::TypicalDistributor(sys);
    sys.sys_date = 261230;
    sys.sys_date_text = "30DEC26";
    sys.sys_month = 12;
    sys.sys_first_month = 4;
    sys.sys_options = options.audit ? "     Y    " : "          ";
    sys.sys_option_bits = static_cast<uint8_t>(options.option_bits);
    sys.sys_backorder_count = options.backorder_count;
    sys.sys_returns_count = options.returns_count;
    sys.sys_audit_count = options.audit_count;
  });
  for (const StockProduct& product : kProducts) {
    testing::AppendProduct(s.dir.path(), ProductLayout::kSuite, [&](ProductRecord& p) {
      p.prod_stock_no = product.stock;
      p.SetDescriptionText(product.description);
      p.prod_status = "A";
      p.prod_pv = product.pv;
      p.prod_bv = product.bv;
      p.prod_wholesale = product.cost;
      p.prod_srp = product.srp;
      p.prod_case_qty = product.case_qty;
      p.prod_tax_category = "0";
      p.prod_on_hand = product.on_hand;
      p.prod_month_qty[8] = product.month_qty;
      p.prod_group = product.group;
      p.prod_flag = product.flag;
    });
  }
  if (options.a1_month_qty != 10) {
    RandomFile file(s.dir.File("PRODUCT.FLE"), 128);
    ProductRecord a1 = ProductRecord::Read(file, 1);
    a1.prod_month_qty[8] = options.a1_month_qty;
    a1.Write(file, 1);
  }
  AccountRecord a = AccountRecord::Blank();
  a.acct_status = "9";
  a.acct_tax_code = "N";
  a.acct_name = "SMITH, JOHN";
  a.acct_city = "PEORIA";
  a.acct_state = "IL";
  testing::WriteAccounts(s, {a});
}

const std::string kBegin = "1{Enter}1{Enter}{F2}";

std::string FileBytes(const Scenario& s, const char* name) {
  return s.dir.Exists(name) ? s.dir.Read(name) : std::string();
}

// Bytes [offset, offset + n) of product record `record`.
std::string ProductBytes(const Scenario& s, int record, size_t offset, size_t n) {
  return FileBytes(s, "PRODUCT.FLE").substr((record - 1) * 128 + offset, n);
}

float MbfAt(const std::string& bytes, size_t offset) {
  return MbfToFloat(reinterpret_cast<const unsigned char*>(bytes.data()) + offset);
}

// The four counters of the system record on file: back orders (126), audit
// (196), returns (200), saved orders (204).
std::string Counters(const Scenario& s) {
  const std::string sys = FileBytes(s, "DSYS.FLE");
  return sys.substr(126, 2) + sys.substr(196, 2) + sys.substr(200, 2) + sys.substr(204, 2);
}

TEST(SuiteStockScenario, ShortStockEnterOnZeroBackOrdersAll) {
  {
    Scenario asked(Edition::kSuite);
    StockData(asked);
    EXPECT_FALSE(asked.Run(kBegin + "A1{Enter}8{Enter}"));
    EXPECT_EQ(asked.Line(25), kShortStockMessage);
    EXPECT_EQ(asked.program.date.MonthColumn, 9);
  }
  Scenario s(Edition::kSuite);
  StockData(s);
  EXPECT_FALSE(s.Run(kBegin + "A1{Enter}8{Enter}{Enter}"));
  EXPECT_EQ(s.Line(25), kStockKeysMessage);

  // 5 on hand, 8 ordered, 0 shipped: all 8 back-ordered.
  EXPECT_EQ(s.Row(10), LineRowText(" 1", "A1", "SHAMPOO", "8", "   0", "  16.00", "  12.00", "  24.00", "  40.00"));
  const std::vector<std::string> expected = {
      WholesaleLine("    8", "A1", "SHAMPOO", "   16.00", "   12.00", "   24.00", "   40.00"),
      "        *** 8  BACKORDERED ***"};
  EXPECT_EQ(ProductLines(OrderFileLines(), 1), expected);

  // Back order 1 is record 17: 30DEC26, account 1, invoice 101, product 1,
  // 8 owed, two blanks.
  const std::string backorders = FileBytes(s, "BACKORDR.FLE");
  ASSERT_EQ(backorders.size(), 17u * 16);
  EXPECT_EQ(MbfAt(backorders, 256), 261230.0f);
  EXPECT_EQ(backorders.substr(260), Bytes("\x01\x00\x65\x00\x01\x00\x08\x00  \x00\x00", 12));

  // A1: on hand 5 - 8 = -3, back-ordered 8, December's column 10 + 8 = 18,
  // the last date the working date.
  EXPECT_EQ(ProductBytes(s, 1, 33, 2), Bytes("\xFD\xFF", 2));
  EXPECT_EQ(ProductBytes(s, 1, 74, 2), Bytes("\x08\x00", 2));
  EXPECT_EQ(ProductBytes(s, 1, 104 + 2 * 8, 2), Bytes("\x12\x00", 2));
  EXPECT_EQ(MbfAt(ProductBytes(s, 1, 64, 4), 0), 261230.0f);

  // The counters are on file at once: one back order, one audit entry.
  EXPECT_EQ(Counters(s), Bytes("\x01\x00\x01\x00\x00\x00\x00\x00", 8));
  EXPECT_EQ(s.program.order.LineProduct[1], 1);
  EXPECT_EQ(s.program.order.LineQty[1], 8);
  EXPECT_EQ(s.program.order.LineSpecial[1], 8);
}

TEST(SuiteStockScenario, WhatShortStockBackOrders) {
  struct Case {
    const char* stock;
    const char* keys;  // the quantity and the quantity shipped
    const char* owed;  // bo_quantity and prod_backordered
    const char* ship;  // the SHIP column
    const char* on_hand;
    const char* printed_back_order;  // empty for none
  } cases[] = {
      {"C3", "4{Enter}{Enter}", "\x04\x00", "   0", "\xFC\xFF",
       "        *** 4  BACKORDERED ***"},  // none on hand: 0 - 4
      {"D4", "4{Enter}{Enter}", "\x04\x00", "   0", "\xFA\xFF", "        *** 4  BACKORDERED ***"},   // -2 - 4
      {"A1", "8{Enter}3{Enter}", "\x05\x00", "   3", "\xFD\xFF", "        *** 5  BACKORDERED ***"},  // 3 of 8 shipped
      {"A1", "8{Enter}9{Enter}", "\x00\x00", "   8", "\xFD\xFF", ""},  // more than ordered: nothing owed
  };
  for (const Case& c : cases) {
    Scenario s(Edition::kSuite);
    StockData(s);
    EXPECT_FALSE(s.Run(kBegin + c.stock + "{Enter}" + c.keys)) << c.stock << c.keys;
    EXPECT_EQ(s.Line(25), kStockKeysMessage) << c.stock << c.keys;
    // The SHIP column: after the number (2), stock (8), description (25) and
    // quantity (4) cells and their four rules of three bytes each.
    EXPECT_EQ(s.Row(10).substr(2 + 8 + 25 + 4 + 4 * 3, 4), c.ship) << c.stock << c.keys;
    // A back-order record is written even when nothing is owed.
    const std::string backorders = FileBytes(s, "BACKORDR.FLE");
    ASSERT_EQ(backorders.size(), 17u * 16) << c.stock << c.keys;
    EXPECT_EQ(backorders.substr(266, 2), Bytes(c.owed, 2)) << c.stock << c.keys;
    const int record = c.stock[0] - 'A' + 1;
    EXPECT_EQ(ProductBytes(s, record, 33, 2), Bytes(c.on_hand, 2)) << c.stock << c.keys;
    EXPECT_EQ(ProductBytes(s, record, 74, 2), Bytes(c.owed, 2)) << c.stock << c.keys;
    const std::vector<std::string> lines = ProductLines(OrderFileLines(), 1);
    ASSERT_EQ(lines.size(), c.printed_back_order[0] ? 2u : 1u) << c.stock << c.keys;
    if (lines.size() == 2) {
      EXPECT_EQ(lines[1], c.printed_back_order);
    }
  }
}

// A product marked "*" is never short: the whole quantity ships, nothing is
// back-ordered.
TEST(SuiteStockScenario, AMarkedProductIsNeverShort) {
  Scenario s(Edition::kSuite);
  StockData(s);
  EXPECT_FALSE(s.Run(kBegin + "F6{Enter}4{Enter}"));
  EXPECT_EQ(s.Line(25), kStockKeysMessage);
  EXPECT_EQ(s.Row(10), LineRowText(" 1", "F6", "MARKED SOAP", "4", "   4", "   4.00", "   4.00", "   4.00", "   8.00"));
  EXPECT_EQ(FileBytes(s, "BACKORDR.FLE"), "");
  EXPECT_EQ(ProductBytes(s, 6, 33, 2), Bytes("\xFC\xFF", 2));  // 0 - 4
  EXPECT_EQ(ProductBytes(s, 6, 74, 2), Bytes("\x00\x00", 2));
}

TEST(SuiteStockScenario, EscCancelsTheLineAndOtherKeysAskAgain) {
  Scenario s(Edition::kSuite);
  StockData(s);
  const std::string products = FileBytes(s, "PRODUCT.FLE");
  EXPECT_FALSE(s.Run(kBegin + "A1{Enter}8{Enter}{Esc}"));
  // The line is keyed again: nothing was written.
  EXPECT_EQ(s.Row(10), testing::WaitingLineRow());
  EXPECT_EQ(s.program.order.line.LineNumber, 1);
  EXPECT_EQ(FileBytes(s, "BACKORDR.FLE"), "");
  EXPECT_EQ(FileBytes(s, "PRODUCT.FLE"), products);
  EXPECT_EQ(ProductLines(OrderFileLines(), 1), std::vector<std::string>{});
  EXPECT_EQ(Counters(s), Bytes("\x00\x00\x00\x00\x00\x00\x00\x00", 8));
}

TEST(SuiteStockScenario, OtherKeysAtTheShortStockQuestionAskAgain) {
  int beeps = 0;
  {
    Scenario asked(Edition::kSuite);
    StockData(asked);
    EXPECT_FALSE(asked.Run(kBegin + "A1{Enter}8{Enter}"));
    beeps = asked.console.BeepCount();
  }
  {
    Scenario t(Edition::kSuite);
    StockData(t);
    EXPECT_FALSE(t.Run(kBegin + "A1{Enter}8{Enter}{F1}{Down}"));
    // Two keys, two beeps, and the same question; nothing written yet.
    EXPECT_EQ(t.console.BeepCount(), beeps + 2);
    EXPECT_EQ(t.Line(25), kShortStockMessage);
    EXPECT_EQ(FileBytes(t, "BACKORDR.FLE"), "");
  }
  Scenario u(Edition::kSuite);
  StockData(u);
  EXPECT_FALSE(u.Run(kBegin + "A1{Enter}8{Enter}{F1}{Down}2{Enter}"));
  EXPECT_EQ(FileBytes(u, "BACKORDR.FLE").substr(266, 2), Bytes("\x06\x00", 2));
}

TEST(SuiteStockScenario, TheCreditQuestion) {
  struct Case {
    const char* answer;
    const char* on_hand;
    const char* month;
    const char* returned;
    size_t returns_size;
  } cases[] = {
      {"N{Enter}", "\x64\x00", "\x00\x00", "\x03\x00", 8},  // unsaleable: stock stays 100, a return of 3
      {"Y{Enter}", "\x67\x00", "\xFD\xFF", "\x00\x00", 0},  // back into stock: 103, the month's -3
  };
  {
    Scenario asked(Edition::kSuite);
    StockData(asked);
    EXPECT_FALSE(asked.Run(kBegin + "B2{Enter}-3{Enter}"));
    EXPECT_TRUE(asked.Line(25).starts_with("ARE THE GOODS RETURNED STILL SALEABLE")) << asked.Line(25);
  }
  for (const Case& c : cases) {
    Scenario s(Edition::kSuite);
    StockData(s);
    EXPECT_FALSE(s.Run(kBegin + "B2{Enter}-3{Enter}" + c.answer));
    EXPECT_EQ(s.Line(25), kStockKeysMessage) << c.answer;
    EXPECT_EQ(ProductBytes(s, 2, 33, 2), Bytes(c.on_hand, 2)) << c.answer;
    EXPECT_EQ(ProductBytes(s, 2, 104 + 2 * 8, 2), Bytes(c.month, 2)) << c.answer;
    EXPECT_EQ(ProductBytes(s, 2, 80, 4), Bytes(c.returned, 2) + Bytes(c.returned, 2)) << c.answer;
    const std::string returns = FileBytes(s, "RETURNS.FLE");
    ASSERT_EQ(returns.size(), c.returns_size) << c.answer;
    if (!returns.empty()) {
      EXPECT_EQ(MbfAt(returns, 0), 261230.0f);
      EXPECT_EQ(returns.substr(4), Bytes("\x02\x00\x03\x00", 4));
      EXPECT_EQ(FileBytes(s, "DSYS.FLE").substr(200, 2), Bytes("\x01\x00", 2));
    }
  }
}

// Halves away from zero, and a case line in its units.
TEST(SuiteStockScenario, TheUnitsBooked) {
  struct Case {
    const char* stock;
    const char* keys;
    int units;
    const char* on_hand;
  } cases[] = {
      {"B2", "5/2{Enter}", 3, "\x61\x00"},            // 2.5 -> 3: 97
      {"B2", "-5/2{Enter}Y{Enter}", -3, "\x67\x00"},  // -2.5 -> -3: 103
      {"B2", "3/4{Enter}", 1, "\x63\x00"},            // .75 -> 1: 99
      {"E5", "2C{Enter}", 12, "\x58\x00"},            // two cases of 6: 88
  };
  for (const Case& c : cases) {
    Scenario s(Edition::kSuite);
    StockData(s);
    EXPECT_FALSE(s.Run(kBegin + c.stock + "{Enter}" + c.keys));
    EXPECT_EQ(s.program.order.LineQty[1], c.units) << c.keys;
    const int record = c.stock[0] - 'A' + 1;
    EXPECT_EQ(ProductBytes(s, record, 33, 2), Bytes(c.on_hand, 2)) << c.keys;
    // The audit record's quantity is the same number of units.
    const std::string audit = FileBytes(s, "AUDTRL.FLE");
    ASSERT_EQ(audit.size(), 28u) << c.keys;
    const auto low = static_cast<unsigned char>(audit[26]);
    const auto high = static_cast<unsigned char>(audit[27]);
    EXPECT_EQ(static_cast<int16_t>(low | (high << 8)), c.units) << c.keys;
  }
}

// The audit record of a line: its product's own stock number even after a
// browse, its group (0 for a negative one), the extended S.R.P. and COST; and
// of a credit at completion, type -8 with the amount twice.
TEST(SuiteStockScenario, TheAuditTrail) {
  Scenario s(Edition::kSuite);
  StockData(s);
  // A1 keyed, PgDn in the quantity field brings B2.
  EXPECT_FALSE(s.Run(kBegin + "A1{Enter}{PgDn}2{Enter}{Enter}{F3}{F2}5{Enter}"));
  const std::string audit = FileBytes(s, "AUDTRL.FLE");
  ASSERT_EQ(audit.size(), 56u);
  EXPECT_EQ(MbfAt(audit, 0), 261230.0f);
  // invoice 101, group 0, then (S.R.P. 8.00, COST 4.00), account 1, B2, 2.
  EXPECT_EQ(audit.substr(4, 4), Bytes("\x65\x00\x00\x00", 4));
  EXPECT_EQ(MbfAt(audit, 8), 8.0f);
  EXPECT_EQ(MbfAt(audit, 12), 4.0f);
  EXPECT_EQ(audit.substr(16, 12), Bytes("\x01\x00", 2) + "B2      " + Bytes("\x02\x00", 2));
  // The coupon of 5.00: type -8, no product.
  EXPECT_EQ(MbfAt(audit, 28), 261230.0f);
  EXPECT_EQ(audit.substr(32, 4), Bytes("\x65\x00\xF8\xFF", 4));
  EXPECT_EQ(MbfAt(audit, 36), 5.0f);
  EXPECT_EQ(MbfAt(audit, 40), 5.0f);
  EXPECT_EQ(audit.substr(44, 12), Bytes("\x01\x00", 2) + "        " + Bytes("\x00\x00", 2));
  EXPECT_EQ(FileBytes(s, "DSYS.FLE").substr(196, 2), Bytes("\x02\x00", 2));

  // With the trail off nothing is written, and its counter stays.
  Scenario t(Edition::kSuite);
  DataSetOptions off;
  off.audit = false;
  StockData(t, off);
  EXPECT_FALSE(t.Run(kBegin + "B2{Enter}2{Enter}{Enter}{F3}{F2}5{Enter}"));
  EXPECT_EQ(FileBytes(t, "AUDTRL.FLE"), "");
  EXPECT_EQ(Counters(t), Bytes("\x00\x00\x00\x00\x00\x00\x00\x00", 8));
  EXPECT_EQ(ProductBytes(t, 2, 33, 2), Bytes("\x62\x00", 2));  // 100 - 2
}

// A credit at completion whose audit record has no room is not taken: the
// line before it took the last audit record.
TEST(SuiteStockScenario, ACreditTheAuditTrailHasNoRoomForIsRefused) {
  DataSetOptions options;
  options.audit_count = 32766;
  {
    Scenario asked(Edition::kSuite);
    StockData(asked, options);
    EXPECT_FALSE(asked.Run(kBegin + "B2{Enter}1{Enter}{Enter}{F3}{F2}"));
    EXPECT_TRUE(asked.Line(25).starts_with("AUDTRL.FLE IS FULL - CREDIT REFUSED -")) << asked.Line(25);
  }
  Scenario s(Edition::kSuite);
  StockData(s, options);
  EXPECT_FALSE(s.Run(kBegin + "B2{Enter}1{Enter}{Enter}{F3}{F2}{Enter}"));
  EXPECT_FLOAT_EQ(s.program.order.totals.CreditTotal, 0);
  EXPECT_EQ(FileBytes(s, "AUDTRL.FLE").size(), 32767u * 28);
  EXPECT_EQ(FileBytes(s, "DSYS.FLE").substr(196, 2), Bytes("\xFF\x7F", 2));
}

// A line that would not fit a 16-bit field, or whose record has no room,
// is refused with a message; nothing of it is written.
TEST(SuiteStockScenario, ALineThatWouldOverflowIsRefused) {
  struct Case {
    const char* what;
    DataSetOptions options;
    const char* keys;
    const char* message;
  } cases[] = {
      // December's 32760 + 8
      {"month",
       {true, 0, 0, 0, 0, 32760},
       "A1{Enter}8{Enter}{Enter}",
       "QUANTITY TOO LARGE FOR THE FILES - LINE REFUSED -"},
      {"back orders", {true, 0, 32767, 0, 0, 10}, "A1{Enter}8{Enter}{Enter}", "BACKORDR.FLE IS FULL - LINE REFUSED -"},
      {"returns", {true, 0, 0, 32767, 0, 10}, "B2{Enter}-1{Enter}N{Enter}", "RETURNS.FLE IS FULL - LINE REFUSED -"},
  };
  for (const Case& c : cases) {
    // One line first, so that what the refused one would write stands out.
    const std::string first_line = kBegin + "B2{Enter}1{Enter}";
    std::string products, backorders, returns, audit, order_file;
    {
      Scenario before(Edition::kSuite);
      StockData(before, c.options);
      EXPECT_FALSE(before.Run(first_line)) << c.what;
      products = FileBytes(before, "PRODUCT.FLE");
      backorders = FileBytes(before, "BACKORDR.FLE");
      returns = FileBytes(before, "RETURNS.FLE");
      audit = FileBytes(before, "AUDTRL.FLE");
      order_file = testing::ReadOrderFile();
    }
    {
      Scenario asked(Edition::kSuite);
      StockData(asked, c.options);
      EXPECT_FALSE(asked.Run(first_line + c.keys)) << c.what;
      EXPECT_TRUE(asked.Line(25).starts_with(c.message)) << c.what << ": " << asked.Line(25);
    }
    Scenario s(Edition::kSuite);
    StockData(s, c.options);
    EXPECT_FALSE(s.Run(first_line + c.keys + "{Enter}")) << c.what;
    // The same line number is keyed again; nothing more was written.
    EXPECT_EQ(s.program.order.line.LineNumber, 2) << c.what;
    EXPECT_EQ(s.Row(11), testing::WaitingLineRow()) << c.what;
    EXPECT_EQ(FileBytes(s, "PRODUCT.FLE"), products) << c.what;
    EXPECT_EQ(FileBytes(s, "BACKORDR.FLE"), backorders) << c.what;
    EXPECT_EQ(FileBytes(s, "RETURNS.FLE"), returns) << c.what;
    EXPECT_EQ(FileBytes(s, "AUDTRL.FLE"), audit) << c.what;
    EXPECT_EQ(testing::ReadOrderFile(), order_file) << c.what;
    EXPECT_EQ(audit.size(), 28u) << c.what;  // the first line's
  }
}

// The order's lines: A1 x 8 short (8 back-ordered), B2 x -3 unsaleable, B2 x 2,
// with the second count kept; then the order is given up.
const std::string kThreeLines = kBegin + "A1{Enter}8{Enter}{Enter}B2{Enter}-3{Enter}N{Enter}B2{Enter}2{Enter}";

TEST(SuiteStockScenario, AnAbortUndoesTheStockAndKeepsTheCounters) {
  DataSetOptions options;
  options.option_bits = 1;
  {
    Scenario keyed(Edition::kSuite);
    StockData(keyed, options);
    EXPECT_FALSE(keyed.Run(kThreeLines));
    // A1's second count 8; B2's -3 + 2.
    EXPECT_EQ(ProductBytes(keyed, 1, 100, 2), Bytes("\x08\x00", 2));
    EXPECT_EQ(ProductBytes(keyed, 2, 100, 2), Bytes("\xFF\xFF", 2));
    EXPECT_EQ(Counters(keyed), Bytes("\x01\x00\x03\x00\x01\x00\x00\x00", 8));
  }
  {
    Scenario s(Edition::kSuite);
    StockData(s, options);
    const std::string products = FileBytes(s, "PRODUCT.FLE");
    EXPECT_FALSE(s.Run(kThreeLines + "{Esc}Y{Enter}"));
    EXPECT_EQ(s.Line(25), "ENTER A NUMERIC ACCOUNT NUMBER <PRESS ENTER OR 0 FOR ORDER ENTRY MENU>");
    // Every product field the order changed is back, but the last date.
    std::string now = FileBytes(s, "PRODUCT.FLE");
    for (int record : {1, 2}) now.replace((record - 1) * 128 + 64, 4, products.substr((record - 1) * 128 + 64, 4));
    EXPECT_EQ(now, products);
    // The records stay, the counters with them; the back order owes nothing.
    EXPECT_EQ(Counters(s), Bytes("\x01\x00\x03\x00\x01\x00\x00\x00", 8));
    EXPECT_EQ(FileBytes(s, "BACKORDR.FLE").substr(260), Bytes("\x01\x00\x65\x00\x01\x00\x00\x00  \x00\x00", 12));
    EXPECT_EQ(FileBytes(s, "RETURNS.FLE").substr(4), Bytes("\x02\x00\x03\x00", 4));
    EXPECT_EQ(FileBytes(s, "AUDTRL.FLE").size(), 3u * 28);
    for (int n = 1; n <= 3; ++n) {
      EXPECT_EQ(s.program.order.LineProduct[n], 0);
      EXPECT_EQ(s.program.order.LineQty[n], 0);
      EXPECT_EQ(s.program.order.LineSpecial[n], 0);
    }
  }
  // The next order's back order follows the aborted one's.
  Scenario next(Edition::kSuite);
  StockData(next, options);
  EXPECT_FALSE(next.Run(kThreeLines + "{Esc}Y{Enter}" + "1{Enter}{F2}C3{Enter}1{Enter}{Enter}"));
  const std::string backorders = FileBytes(next, "BACKORDR.FLE");
  ASSERT_EQ(backorders.size(), 18u * 16);
  EXPECT_EQ(backorders.substr(17 * 16 + 4), Bytes("\x01\x00\x65\x00\x03\x00\x01\x00  \x00\x00", 12));
}

// The signal end and the error trap drop an unfinished order the same way;
// once its posting has begun nothing is undone.
TEST(SuiteStockScenario, DroppingAnUnfinishedOrder) {
  for (const bool posting : {false, true}) {
    Scenario s(Edition::kSuite);
    StockData(s);
    const std::string products = FileBytes(s, "PRODUCT.FLE");
    EXPECT_FALSE(s.Run(kThreeLines));
    const std::string booked = FileBytes(s, "PRODUCT.FLE");
    s.program.order.PostingBegun = posting;
    DropUnfinishedOrder(s.program);
    std::string now = FileBytes(s, "PRODUCT.FLE");
    if (posting) {
      EXPECT_EQ(now, booked);
      EXPECT_EQ(FileBytes(s, "BACKORDR.FLE").substr(266, 2), Bytes("\x08\x00", 2));
    } else {
      for (int record : {1, 2}) now.replace((record - 1) * 128 + 64, 4, products.substr((record - 1) * 128 + 64, 4));
      EXPECT_EQ(now, products);
      EXPECT_EQ(FileBytes(s, "BACKORDR.FLE").substr(266, 2), Bytes("\x00\x00", 2));
    }
  }
}

TEST(SuiteStockScenario, AnAccountAboveTheAccountCountIsNotOnFile) {
  for (const char* number : {"2", "40000", "99999"}) {
    Scenario s(Edition::kSuite);
    StockData(s);
    EXPECT_FALSE(s.Run(std::string("1{Enter}") + number + "{Enter}"));
    EXPECT_EQ(s.Line(25), "ACCOUNT NOT ON FILE - PRESS ANY KEY TO CONTINUE") << number;
    EXPECT_EQ(s.program.order.header.account.acct_name, "") << number;
  }
}

// December is column 9 of a year from April, and the stored month's column:
// the month to date adds the order.
TEST(SuiteStockScenario, TheMonthToDateAddsTheOrder) {
  Scenario s(Edition::kSuite);
  StockData(s);
  EXPECT_FALSE(s.Run(kBegin + "B2{Enter}3{Enter}{F4}"));
  EXPECT_EQ(s.console.screen().RowBytes(20).substr(1, 17), "P.V. MTD     3.00");
}

}  // namespace
}  // namespace kumro
