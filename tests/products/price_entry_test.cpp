#include "products/price_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/program.h"
#include "frame/startup.h"
#include "products/product_entry.h"
#include "support/fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::Scenario;

struct Values {
  float pv = 0;
  float bv = 0;
  float cost = 0;
  float srp = 0;
};

// A started program with the line's four values set and its row chosen.
class PriceEntryTest : public ::testing::Test {
 protected:
  PriceEntryTest() {
    testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
    StartUp(s.program);
  }

  void Prepare(int row, Values values, int text_changed = 0) {
    OrderLine& line = s.program.order.line;
    line.LineRow = row;
    line.PV = values.pv;
    line.BV = values.bv;
    line.Cost = values.cost;
    line.SRP = values.srp;
    s.program.editor.TextChanged = text_changed;
  }

  void ExpectValues(Values values) const {
    const OrderLine& line = s.program.order.line;
    EXPECT_EQ(line.PV, values.pv);
    EXPECT_EQ(line.BV, values.bv);
    EXPECT_EQ(line.Cost, values.cost);
    EXPECT_EQ(line.SRP, values.srp);
  }

  // Seven columns of a row from `col`.
  std::string Cells(int row, int col) const { return s.console.screen().RowBytes(row).substr(col - 1, 7); }

  Scenario s;
};

// Every exit key moves on; an unchanged "0" before any change of the run is
// left as it is, and the row shows the four values.
TEST_F(PriceEntryTest, UnchangedZerosStayZero) {
  Prepare(12, {});
  s.console.Type("{Enter}{Esc}{Up}{F1}");
  PriceEntry(s.program);
  EXPECT_EQ(s.console.PendingKeys(), 0u);
  ExpectValues({});
  EXPECT_EQ(s.program.editor.TextChanged, 0);
  for (int col : {49, 57, 65, 73}) EXPECT_EQ(Cells(12, col), "   0.00") << col;
  EXPECT_EQ(s.Line(25), "ENTER SRP (SUGGESTED RETAIL COST)");
}

// The run's TextChanged latch decides whether an unchanged text is taken; the
// starting text has no sign, so a taken negative value loses its minus sign.
TEST_F(PriceEntryTest, TheLatchDecidesWhetherTheTextIsTaken) {
  const struct {
    int text_changed;
    Values after;
    const char* bv_cells;
  } cases[] = {
      {0, {2.5f, -4, 1.23f, 9.99f}, "  -4.00"},
      {1, {2.5f, 4, 1.23f, 9.99f}, "   4.00"},
  };
  for (const auto& c : cases) {
    Prepare(10, {2.5f, -4, 1.23f, 9.99f}, c.text_changed);
    s.console.Type("{Enter}{Enter}{Enter}{Enter}");
    PriceEntry(s.program);
    ExpectValues(c.after);
    EXPECT_EQ(Cells(10, 49), "   2.50");
    EXPECT_EQ(Cells(10, 57), c.bv_cells);
    EXPECT_EQ(Cells(10, 65), "   1.23");
    EXPECT_EQ(Cells(10, 73), "   9.99");
  }
}

// Keyed values on a product row, negative ones included. The starting text
// ends with the last digit: End and a digit extend the number.
TEST_F(PriceEntryTest, KeyedValuesOnALineRow) {
  Prepare(15, {2.5f, 0, 0, 0});
  s.console.Type("{End}5{Enter}-3{Enter}{C-X}.5{Enter}12.345{Enter}");
  PriceEntry(s.program);
  ExpectValues({2.55f, -3, 0.5f, 12.345f});
  EXPECT_EQ(s.program.editor.TextChanged, 1);
  EXPECT_EQ(Cells(15, 49), "   2.55");
  EXPECT_EQ(Cells(15, 57), "  -3.00");
  EXPECT_EQ(Cells(15, 65), "   0.50");
  EXPECT_EQ(Cells(15, 73), "  12.35");
}

// Below the line rows (the vouchers) three values are asked, each stored and
// shown with its sign reversed; the S.R.P. is neither asked nor changed.
TEST_F(PriceEntryTest, VoucherRowReversesSignsAndSkipsTheRetailValue) {
  const struct {
    const char* keys;
    Values after;
    const char* cells[3];
  } cases[] = {
      {"5{Enter}{Enter}{Enter}", {-5, 0, 0, 7.5f}, {"  -5.00", "   0.00", "   0.00"}},
      {"-5{Enter}{Enter}2.5{Esc}", {5, 0, -2.5f, 7.5f}, {"   5.00", "   0.00", "  -2.50"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Prepare(22, {0, 0, 0, 7.5f});
    s.console.screen().Locate(22, 73);
    s.console.screen().Print("SRPSRPS");
    s.console.Type(c.keys);
    PriceEntry(s.program);
    EXPECT_EQ(s.console.PendingKeys(), 0u);
    ExpectValues(c.after);
    EXPECT_EQ(Cells(22, 49), c.cells[0]);
    EXPECT_EQ(Cells(22, 57), c.cells[1]);
    EXPECT_EQ(Cells(22, 65), c.cells[2]);
    EXPECT_EQ(Cells(22, 73), "SRPSRPS");
    EXPECT_EQ(s.Line(25), "ENTER WHOLESALE COST");
  }
}

// An unchanged 0 on a voucher row stays a plain 0.
TEST_F(PriceEntryTest, VoucherZeroStaysZero) {
  Prepare(22, {});
  s.console.Type("{Enter}{Enter}{Enter}");
  PriceEntry(s.program);
  EXPECT_FALSE(std::signbit(s.program.order.line.PV));
  EXPECT_EQ(Cells(22, 49), "   0.00");
}

TEST_F(PriceEntryTest, IfEmptyAsksOnlyWhenAllFourAreZero) {
  const struct {
    Values before;
    bool asked;
  } cases[] = {
      {{}, true},
      {{1.5f, 0, 0, 0}, false},
      {{0, 0, 0, 0.01f}, false},
  };
  for (const auto& c : cases) {
    Prepare(11, c.before);
    s.console.Type("7{Enter}{Enter}{Enter}{Enter}");
    PriceEntryIfEmpty(s.program);
    const Values after = c.asked ? Values{7, 0, 0, 0} : c.before;
    ExpectValues(after);
    EXPECT_EQ(s.console.PendingKeys(), c.asked ? 0u : 5u);
    while (s.console.PendingKeys() > 0) s.console.ReadKey();
  }
}

// The prices key runs the handling entry after the S.R.P.
TEST_F(PriceEntryTest, HandlingEntryFollowsOnThePricesKey) {
  Prepare(13, {});
  s.console.Type("{Enter}{Enter}{Enter}{Enter}{Enter}");
  PriceEntry(s.program);
  ProductHandlingEntry(s.program, EntryStart::kStoredValue);
  EXPECT_EQ(s.console.PendingKeys(), 0u);
  EXPECT_EQ(s.Line(25), "ENTER PRODUCT HANDLING");
  EXPECT_EQ(s.console.screen().RowBytes(20).substr(1, 16), "PRODUCT HANDLING");
}

}  // namespace
}  // namespace kumro
