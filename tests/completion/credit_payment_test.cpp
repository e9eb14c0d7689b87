#include "completion/credit_payment.h"

#include <gtest/gtest.h>

#include "app/program.h"
#include "support/order_fixtures.h"
#include "support/scenario.h"
#include "ui/order_screen.h"

namespace kumro {
namespace {

class AddTotalsRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DrawOrderForm(s.program);
    // Each row from 10 to 24 marked in column 3 with its own letter.
    for (int row = 10; row <= 24; ++row) Mark(row);
  }
  void Mark(int row) { s.console.screen().PutCell(row, 3, Cell{static_cast<uint8_t>('a' + row - 10), 7, 0}); }
  char MarkAt(int row) const { return static_cast<char>(s.console.screen().At(row, 3).ch); }

  testing::Scenario s;
};

// With LineNumber n from 1 to 9 the rows from n + 9 scroll; otherwise from 10.
TEST_F(AddTotalsRowTest, ScrollsFromTheFirstEmptyLineRow) {
  const struct {
    int line_number;
    int top;
  } cases[] = {{3, 12}, {1, 10}, {9, 18}, {10, 10}, {0, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line_number);
    SetUp();
    s.program.order.line.LineNumber = c.line_number;
    AddTotalsRow(s.program, 22);
    for (int row = 10; row < c.top; ++row) EXPECT_EQ(MarkAt(row), 'a' + row - 10) << row;
    for (int row = c.top; row < 22; ++row) EXPECT_EQ(MarkAt(row), 'a' + row - 9) << row;
    EXPECT_EQ(MarkAt(23), 'n');
    EXPECT_EQ(s.Row(22), testing::TotalsRow("         ", std::string(7, ' '), std::string(7, ' '), std::string(7, ' '),
                                            std::string(7, ' ')));
    // The info-box part of the new row is in the swapped colours.
    EXPECT_EQ(s.console.screen().At(22, 2).bg, s.program.editor.NormalColors.fg);
    EXPECT_EQ(s.console.screen().CursorRow(), 22);
    EXPECT_EQ(s.console.screen().CursorCol(), 1);
  }
}

TEST_F(AddTotalsRowTest, BottomRows) {
  const struct {
    int asked;
    int opened;
  } cases[] = {{23, 23}, {24, 24}, {21, 22}, {25, 22}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    SetUp();
    s.program.order.line.LineNumber = 10;
    AddTotalsRow(s.program, c.asked);
    EXPECT_EQ(MarkAt(c.opened - 1), 'a' + c.opened - 10);
    if (c.opened == 24) {
      // Row 24 (the bottom rule) moves up and is left empty.
      EXPECT_EQ(s.Line(24), "");
    } else {
      EXPECT_EQ(MarkAt(c.opened), ' ');
    }
    EXPECT_EQ(s.console.screen().CursorRow(), c.opened);
  }
}

// The sums of singles leave 79.95999 for an order that shows 79.96; the
// proposed payment is 79.96, so Enter pays the order in full.
TEST(EnterPaymentTest, TheProposedAmountIsTheTotalInCents) {
  testing::Scenario s;
  DrawOrderForm(s.program);
  s.program.order.header.PriceType = kWholesalePriceType;
  s.program.order.line.LineNumber = 4;
  OrderTotals& t = s.program.order.totals;
  t.OrderTotal = 72.95f;
  t.OrderTotal += 6.67f;
  t.OrderTotal += 5.34f;
  t.OrderTotal -= 5.00f;
  ASSERT_NE(t.OrderTotal, 79.96f);  // the drift the proposal must not show
  s.console.Type("{Enter}");
  EnterPayment(s.program);
  EXPECT_FLOAT_EQ(t.AmountPaid, 79.96f);
  EXPECT_NE(s.Row(22).find(" AMT PAID│               │  79.96│"), std::string::npos) << s.Row(22);
  EXPECT_NE(s.Row(23).find("  AMT DUE│               │   0.00│"), std::string::npos) << s.Row(23);
}

}  // namespace
}  // namespace kumro
