/*
 * Checks the totals block: the amounts worked out for an order and the cells they appear in. Most
 * tests go the same way: set the price type, handling and terms, add one line with
 * AddLineToTotals, then call RecomputeTotals, which works from the sums and draws the rows. The
 * last test calls ShowTotalsRow alone on totals set by hand. The order's price type decides which
 * column the charges go to, so it has to be set before the line is added or a cell is looked up.
 */
#include "completion/totals_block.h"
#include "order/totals.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "platform/cp437.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::Scenario;

// Money compares to within half a thousandth: the totals are singles.
constexpr float kCent = 0.0005f;

// The totals block of the order form, rows 19 to 24.
constexpr const char* kTotalsForm[] = {
    "╒═╧════════╧═════════════════════════╪════╧════╪═══════╧═══════╪═══════╪═══════╡",
    "│                                    │SUB-TOTAL│               │       │       │",
    "│                                    │SALES TAX│               │       │       │",
    "│                                    │ HANDLING│               │       │       │",
    "│                                    │    TOTAL│               │       │       │",
    "└────────────────────────────────────┴─────────┴───────────────┴───────┴───────┘",
};

// Gives each test a cash retail order in the distributor's own state, not tax exempt and with no
// handling charge. A test then changes only what it is about.
class TotalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An Illinois distributor; the order starts at the home rates.
    p.sys.sys_state = "IL";
    SetOrderRates({0.0625f, 0.01f, 0.05f, 0.03f});
    // Entries 4 to 7 get a copy of the rates just set in 0 to 3, so this loop must come after
    // SetOrderRates. The order's rates and the home rates are then equal.
    for (int i = 0; i < 4; ++i) p.tables.TaxRate[4 + i] = p.tables.TaxRate[i];
    p.tables.TaxRate[9] = 0;
    h.CustomerState = "IL";
    h.TaxTableIndex = 0;
    h.TaxExempt = false;
    Retail();
    h.HandlingBasis = ChargeBasis::kWholesale;
    h.HandlingRate = 0;
    p.defaults.terms = Terms::kCash;
  }

  void SetOrderRates(const std::array<float, 4>& rates) {
    for (int i = 0; i < 4; ++i) p.tables.TaxRate[i] = rates[i];
  }
  // Price type 8 puts the charges in the retail column, from column 73; type 9 puts them in the
  // cost column, from column 65.
  void Retail() { h.PriceType = 8; }
  void Wholesale() { h.PriceType = 9; }
  void DrawTotalsForm() {
    p.SetColors(p.editor.NormalColors);
    for (int i = 0; i < 6; ++i) {
      const std::string bytes = Cp437(kTotalsForm[i]);
      // After the conversion each byte is one column, so byte col - 1 belongs at col. Indexing the
      // UTF-8 text this way would split the ruling characters.
      for (int col = 1; col <= 80; ++col) p.screen.Put(19 + i, col, static_cast<uint8_t>(bytes[col - 1]));
    }
  }
  // Seven columns of a row from `col`: the totals' values are plain ASCII.
  std::string Cell(int row, int col) const { return p.screen.RowBytes(row).substr(col - 1, 7); }

  // The references below are bound to parts of the scenario, and members are initialised in the
  // order they are declared, so s has to stay first.
  Scenario s;
  Program& p = s.program;
  OrderTotals& t = p.order.totals;
  OrderHeader& h = p.order.header;
};

// One GENERAL line of P.V. 12.50, B.V. 10.00, cost 60.00, retail 100.00;
// the tax is 100.00 x .0625 = 6.25, on retail also for a wholesale order.
struct HandlingCase {
  const char* name;
  bool wholesale;
  const char* basis;
  float rate;
  int terms;  // 31 CASH, 32 COD, 33 NET 10, 34 NET 30
  float handling;
  float order_total;
  const char* handling_cell;  // row 22 at the charge column
};

// A negative rate is a discount that counts only for CASH and COD. On NET 30 the amount is still
// worked out as -3.00, but the total stays 100.00 + 6.25 = 106.25 and the cell is blank. A zero
// amount is shown as 0.00 on a cash order and left blank on NET 10.
const HandlingCase kHandlingCases[] = {
    // -.05 x 60.00 = -3.00, a cash discount.
    {"CashDiscountOnACashOrder", false, "W", -0.05f, 31, -3.00f, 103.25f, "  -3.00"},
    {"CashDiscountOnACodOrder", false, "W", -0.05f, 32, -3.00f, 103.25f, "  -3.00"},
    {"NoCashDiscountOnNet30", false, "W", -0.05f, 34, -3.00f, 106.25f, "       "},
    {"ZeroHandlingOnNet10IsNotShown", false, "W", 0, 33, 0, 106.25f, "       "},
    {"ZeroHandlingOnCashIsShown", false, "W", 0, 31, 0, 106.25f, "   0.00"},
    // .05 x 100.00 on the retail basis.
    {"ChargeOnTheRetailBasisOnNet30", false, "R", 0.05f, 34, 5.00f, 111.25f, "   5.00"},
    // Wholesale: 60.00 + 6.25 + .05 x 60.00.
    {"WholesaleOrderChargesTheCost", true, "W", 0.05f, 34, 3.00f, 69.25f, "   3.00"},
};

class HandlingTotalsTest : public TotalsTest, public ::testing::WithParamInterface<HandlingCase> {};

TEST_P(HandlingTotalsTest, HandlingAndOrderTotal) {
  const HandlingCase& c = GetParam();
  // This comes before ChargeColumn and MakeTaxContext are called, as both work from the header.
  if (c.wholesale) Wholesale();
  h.HandlingBasis = std::string(c.basis) == "W" ? ChargeBasis::kWholesale : ChargeBasis::kRetail;
  h.HandlingRate = c.rate;
  // The cast relies on the enumerators running from 0 in the order of the labels: 33 becomes 2,
  // NET 10.
  p.defaults.terms = static_cast<Terms>(c.terms - 31);  // label entries 31-34
  // Something left in the handling cell by an earlier line.
  p.screen.Locate(22, h.ChargeColumn());
  // Seven characters fill the whole cell, so the cases that expect blanks prove that
  // RecomputeTotals wipes an old amount instead of skipping the cell.
  p.screen.Print("9999.99");
  AddLineToTotals(t, MakeTaxContext(h, p.tables.TaxRate, p.sys.sys_state), 12.50f, 10.00f, 60.00f, 100.00f, 0);
  RecomputeTotals(p);
  EXPECT_NEAR(t.HandlingAmount, c.handling, kCent);
  EXPECT_NEAR(t.SalesTax, 6.25f, kCent);
  EXPECT_NEAR(t.OrderTotal, c.order_total, kCent);
  EXPECT_EQ(Cell(22, h.ChargeColumn()), c.handling_cell);
  // The total is rebuilt each time, not added to.
  RecomputeTotals(p);
  EXPECT_NEAR(t.OrderTotal, c.order_total, kCent);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HandlingTotalsTest, ::testing::ValuesIn(kHandlingCases),
                         [](const auto& test) { return std::string(test.param.name); });

struct ScreenCase {
  const char* name;
  bool wholesale;
  float rate;
  int terms;
  std::array<const char*, 4> rows;  // rows 20 to 23
};

const ScreenCase kScreenCases[] = {
    {"RetailCashOrder",
     false,
     -0.05f,
     31,
     {"│                                    │SUB-TOTAL│  12.50   10.00│  60.00│ 100.00│",
      "│                                    │SALES TAX│               │       │   6.25│",
      "│                                    │ HANDLING│               │       │  -3.00│",
      "│                                    │    TOTAL│  12.50   10.00│       │ 103.25│"}},
    {"WholesaleNet30Order",
     true,
     0.05f,
     34,
     {"│                                    │SUB-TOTAL│  12.50   10.00│  60.00│ 100.00│",
      "│                                    │SALES TAX│               │   6.25│       │",
      "│                                    │ HANDLING│               │   3.00│       │",
      "│                                    │    TOTAL│  12.50   10.00│  69.25│       │"}},
};

class TotalsScreenTest : public TotalsTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(TotalsScreenTest, RowsTwentyToTwentyThree) {
  const ScreenCase& c = GetParam();
  if (c.wholesale) Wholesale();
  h.HandlingRate = c.rate;
  p.defaults.terms = static_cast<Terms>(c.terms - 31);  // label entries 31-34
  // The empty form goes on the screen first; drawn later, it would overwrite the figures.
  DrawTotalsForm();
  AddLineToTotals(t, MakeTaxContext(h, p.tables.TaxRate, p.sys.sys_state), 12.50f, 10.00f, 60.00f, 100.00f, 0);
  RecomputeTotals(p);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.Row(20 + i), c.rows[i]) << "row " << 20 + i;
  // The rules above and below the block must come through unchanged, which shows that nothing is
  // written outside rows 20 to 23.
  EXPECT_EQ(s.Row(19), kTotalsForm[0]);
  EXPECT_EQ(s.Row(24), kTotalsForm[5]);
}

INSTANTIATE_TEST_SUITE_P(Cases, TotalsScreenTest, ::testing::ValuesIn(kScreenCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(TotalsTest, TotalsAreWrittenInTheNormalColoursAndTheCursorComesBack) {
  p.editor.NormalColors = ColorPair{14, 1};
  // The current colours differ from NormalColors on purpose, so a cell written without switching
  // colours would be noticed.
  p.SetColors(0, 7);  // the field colours of the line just keyed
  p.screen.Locate(18, 39);
  AddLineToTotals(t, MakeTaxContext(h, p.tables.TaxRate, p.sys.sys_state), 12.50f, 10.00f, 60.00f, 100.00f, 0);
  RecomputeTotals(p);
  // These are first and last columns of value cells in the four rows. At row 21, column 73 the
  // amount has a leading blank, so padding must carry the colours too.
  for (const auto& [row, col] : std::vector<std::pair<int, int>>{{20, 49}, {20, 79}, {21, 73}, {22, 79}, {23, 55}}) {
    EXPECT_EQ(p.screen.At(row, col).fg, 14) << row << "," << col;
    EXPECT_EQ(p.screen.At(row, col).bg, 1) << row << "," << col;
  }
  // The position is kept in program.message, which other routines share, so after a recompute it
  // holds the place where the line was being keyed.
  EXPECT_EQ(p.message.SavedCursorRow, 18);
  EXPECT_EQ(p.message.SavedCursorCol, 39);
  EXPECT_EQ(p.screen.CursorRow(), 18);
  EXPECT_EQ(p.screen.CursorCol(), 39);
}

struct BalanceCase {
  const char* balance_shown;
  const char* total_cell;
};

class TotalsRowTest : public TotalsTest, public ::testing::WithParamInterface<BalanceCase> {};

// The previous balance is added to the displayed total only when BalanceShown is set: 103.25 +
// 25.50 = 128.75.
TEST_P(TotalsRowTest, TotalRowWithOrWithoutThePreviousBalance) {
  t.TotalPV = 12.50f;
  t.TotalBV = 10.00f;
  t.OrderTotal = 103.25f;
  h.PreviousBalance = 25.50f;
  h.BalanceShown = std::string(GetParam().balance_shown) == "Y";
  p.message.SavedCursorRow = 22;  // as the last message left it
  p.message.SavedCursorCol = 73;
  // The cursor is put somewhere other than the saved position. It must end at 22, 73, which shows
  // that ShowTotalsRow goes back to the saved position and does not save the current one itself.
  p.screen.Locate(1, 1);
  ShowTotalsRow(p);
  EXPECT_EQ(Cell(23, 49), "  12.50");
  EXPECT_EQ(Cell(23, 57), "  10.00");
  EXPECT_EQ(Cell(23, 73), GetParam().total_cell);
  EXPECT_EQ(p.screen.CursorRow(), 22);
  EXPECT_EQ(p.screen.CursorCol(), 73);
}

INSTANTIATE_TEST_SUITE_P(Cases, TotalsRowTest,
                         ::testing::Values(BalanceCase{"N", " 103.25"}, BalanceCase{"Y", " 128.75"}));

}  // namespace
}  // namespace kumro
