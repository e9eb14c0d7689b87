/*
 * Drives the order totals through order lines, credits, vouchers, payments and settlement, and
 * compares the amounts and the screen rows with worked figures. Most tests follow the path of an
 * order: AddLineToTotals adds a line to the columns and the CategorySum tax table, then
 * RecomputeTotals derives sales tax, handling and order total and writes rows 20 to 23. The
 * credit, voucher and payment tests set the totals by hand instead, so that they exercise one step
 * alone. All tests share a fixture whose SetUp gives the rates, customer state and terms that the
 * expected figures depend on.
 */
#include "completion/totals.h"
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

// The references give short names to parts of one program, so a change made by a function taking p
// is seen at once through t and h. GoogleTest builds a new fixture for each test and each
// parameter, so no totals carry over.
class TotalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An Illinois distributor; the order starts at the home rates.
    p.sys.sys_state = "IL";
    SetOrderRates({0.0625f, 0.01f, 0.05f, 0.03f});
    // Entries 4 to 7 keep the home rates. The copy must follow SetOrderRates, and since that
    // helper writes only entries 0 to 3, a test can later change the order's rates and still have
    // the home rates to compare with.
    for (int i = 0; i < 4; ++i) p.TaxRate[4 + i] = p.TaxRate[i];
    p.TaxRate[9] = 0;
    h.CustomerState = "IL";
    h.TaxTableIndex = 0;
    h.TaxExempt = false;
    Retail();
    h.HandlingBasis = ChargeBasis::kWholesale;
    // With no handling, a test that sets no rate of its own sees only merchandise and tax in its
    // totals.
    h.HandlingRate = 0;
    p.defaults.terms = Terms::kCash;
  }

  void SetOrderRates(const std::array<float, 4>& rates) {
    for (int i = 0; i < 4; ++i) p.TaxRate[i] = rates[i];
  }
  void Retail() {
    h.PriceType = 8;
  }
  // Under price type 9 the charges go to the cost column and the total builds on cost; under 8
  // both use the retail column.
  void Wholesale() {
    h.PriceType = 9;
  }
  void DrawTotalsForm() {
    p.SetColors(p.editor.NormalColors);
    for (int i = 0; i < 6; ++i) {
      // A box-drawing character takes several bytes in the source text but one in code page 437.
      // Converting first makes byte col - 1 the character of screen column col; each form row must
      // therefore be 80 characters wide.
      const std::string bytes = Cp437(kTotalsForm[i]);
      for (int col = 1; col <= 80; ++col) p.screen.Put(19 + i, col, static_cast<uint8_t>(bytes[col - 1]));
    }
  }
  // Seven columns of a row from `col`: the totals' values are plain ASCII.
  std::string Cell(int row, int col) const { return p.screen.RowBytes(row).substr(col - 1, 7); }

  // Members are initialized in the order declared, so the scenario must stay ahead of the
  // references bound into it.
  Scenario s;
  Program& p = s.program;
  OrderTotals& t = p.order.totals;
  OrderHeader& h = p.order.header;
};

TEST_F(TotalsTest, ResetZeroesTheTotalsAndTheReadEntriesOfTheTaxTable) {
  t.TotalPV = t.TotalBV = t.TotalCost = t.TotalSRP = 1;
  t.HandlingAmount = t.SalesTax = t.OrderTotal = t.TaxOnCost = t.CreditTotal = 1;
  t.VoucherPV = t.VoucherBV = t.VoucherCost = t.AmountPaid = t.PaymentForAudit = t.SalesAmount = 1;
  // Starting from 1 everywhere lets the checks tell an entry that was cleared from one that was
  // left alone.
  t.CategorySum.fill(1);
  ResetTotals(p);
  for (float v : {t.TotalPV, t.TotalBV, t.TotalCost, t.TotalSRP, t.HandlingAmount, t.SalesTax, t.OrderTotal,
                  t.TaxOnCost, t.CreditTotal, t.VoucherPV, t.VoucherBV, t.VoucherCost, t.AmountPaid,
                  t.PaymentForAudit, t.SalesAmount}) {
    EXPECT_EQ(v, 0.0f);
  }
  for (int i = 0; i <= 16; ++i) EXPECT_EQ(t.CategorySum[i], 0.0f) << "entry " << i;
  // Entries above 16 are never read; they are left alone.
  for (int i = 17; i <= 22; ++i) EXPECT_EQ(t.CategorySum[i], 1.0f) << "entry " << i;
}

struct Line {
  float cost;
  float srp;
  // The tax indicator: 0 to 3 pick a taxed category with its own rate, 9 is no tax.
  int k;
};

// One order with its expected totals. The order's settings come first, then its lines, then the
// results after all lines have been added.
struct TaxCase {
  const char* name;
  const char* exempt;
  const char* state;
  // Zero means the order uses the home rates. Any other value makes the home-state tax count even
  // when the customer is in the home state, as the case with index 3 expects.
  float table_index;
  std::array<float, 4> order_rates;
  std::vector<Line> lines;
  float total_cost;
  float total_srp;
  float tax_charged;  // entry 10, the order's sales tax
  // Stays 0 for an order in the home state at the home rates, where there is no second tax to
  // compare.
  float home_tax;     // entry 11
  float tax_on_cost;
  // The retail base of indicator k is in entry k and its cost base in entry k + 13, so no-tax
  // lines use 9 and 22. Only the entries listed in a case are checked.
  std::vector<std::pair<int, float>> bases;  // entry, value
};

// Must equal the rates set in SetUp: the out-of-state case counts on the order and home rates
// being the same.
constexpr std::array<float, 4> kHomeRates{0.0625f, 0.01f, 0.05f, 0.03f};

// Tax charged is figured on the running base of a category, while tax on cost is rounded for each
// line and then summed. In the first case each line gives .80 x .0625 = .05, hence .10 on cost.
const TaxCase kTaxCases[] = {
    // 2.02 x .0625 = .12625 rounds up to .13 once; each line on its own
    // (as tax on cost does) would be .07 + .07.
    {"TwoGeneralLinesTaxedOnTheirSum", "N", "IL", 0, kHomeRates,
     {{0.80f, 1.01f, 0}, {0.80f, 1.01f, 0}}, 1.60f, 2.02f, 0.13f, 0, 0.10f, {{0, 2.02f}, {13, 1.60f}}},
    // Out of state at rates equal to the home rates: the home-state tax is
    // rounded line by line, .07 + .07, against .13 charged.
    {"OutOfStateAtTheHomeRates", "N", "WI", 0, kHomeRates,
     {{0.80f, 1.01f, 0}, {0.80f, 1.01f, 0}}, 1.60f, 2.02f, 0.13f, 0.14f, 0.10f, {{0, 2.02f}, {13, 1.60f}}},
    // Rates from the tax-code table in the home state: 10 x .07 = .70
    // charged, 10 x .0625 = .625 -> .63 at home, 6 x .07 = .42 on cost.
    {"TaxCodeRatesInTheHomeState", "N", "IL", 3, {0.07f, 0.01f, 0.05f, 0.03f},
     {{6.00f, 10.00f, 0}}, 6.00f, 10.00f, 0.70f, 0.63f, 0.42f, {{0, 10.00f}, {13, 6.00f}}},
    {"TaxExemptOrderCountsOnlyInTheColumns", "Y", "WI", 0, kHomeRates,
     {{36.00f, 60.00f, 0}, {24.00f, 40.00f, 1}}, 60.00f, 100.00f, 0, 0, 0,
     {{0, 0}, {1, 0}, {13, 0}, {14, 0}}},
    {"NoTaxLineFillsOnlyItsBases", "N", "WI", 0, kHomeRates,
     {{3.00f, 5.00f, 9}}, 3.00f, 5.00f, 0, 0, 0, {{9, 5.00f}, {22, 3.00f}, {0, 0}, {13, 0}}},
    // Charged: .625 -> .63, .04, .125 -> .13, .03 = .83. On cost: .375 -> .38,
    // .03, .075 -> .08, .015 -> .02 = .51.
    {"EachCategoryAtItsOwnRate", "N", "IL", 0, kHomeRates,
     {{6.00f, 10.00f, 0}, {3.00f, 4.00f, 1}, {1.50f, 2.50f, 2}, {0.50f, 1.00f, 3}}, 11.00f, 17.50f, 0.83f, 0, 0.51f,
     {{0, 10.00f}, {1, 4.00f}, {2, 2.50f}, {3, 1.00f}, {13, 6.00f}, {14, 3.00f}, {15, 1.50f}, {16, 0.50f}}},
    // A credit line lowers the base; the tax is figured again on 6.00:
    // .375 -> .38. On cost: .38 + (-.15) = .23.
    {"CreditLineTakesItsTaxBack", "N", "IL", 0, kHomeRates,
     {{6.00f, 10.00f, 0}, {-2.40f, -4.00f, 0}}, 3.60f, 6.00f, 0.38f, 0, 0.23f, {{0, 6.00f}, {13, 3.60f}}},
    // A digit the product entry never stores: no tax, in the no-tax bases.
    {"UnknownIndicatorCountsAsNoTax", "N", "WI", 0, kHomeRates,
     {{3.00f, 5.00f, 7}}, 3.00f, 5.00f, 0, 0, 0, {{9, 5.00f}, {22, 3.00f}, {7, 0}, {20, 0}}},
};

// Deriving from the fixture as well as the parameter interface makes SetUp run before each case,
// which then overrides only what it needs.
class TaxTotalsTest : public TotalsTest, public ::testing::WithParamInterface<TaxCase> {};

TEST_P(TaxTotalsTest, LinesAddToTheColumnsAndTheTaxTable) {
  const TaxCase& c = GetParam();
  h.TaxExempt = std::string(c.exempt) == "Y";
  h.CustomerState = c.state;
  h.TaxTableIndex = c.table_index;
  // Replaces entries 0 to 3 only; the home rates from SetUp stay in 4 to 7.
  SetOrderRates(c.order_rates);
  for (const Line& line : c.lines) AddLineToTotals(p, 0, 0, line.cost, line.srp, line.k);
  EXPECT_NEAR(t.TotalCost, c.total_cost, kCent);
  EXPECT_NEAR(t.TotalSRP, c.total_srp, kCent);
  // Entry 10 is already up to date after the last line, before any recomputing.
  EXPECT_NEAR(t.CategorySum[10], c.tax_charged, kCent);
  EXPECT_NEAR(t.CategorySum[11], c.home_tax, kCent);
  EXPECT_NEAR(t.TaxOnCost, c.tax_on_cost, kCent);
  for (const auto& [entry, value] : c.bases) EXPECT_NEAR(t.CategorySum[entry], value, kCent) << "entry " << entry;
  // Recomputing carries the tax of entry 10 over to SalesTax, which is why that total is checked
  // only from here on.
  RecomputeTotals(p);
  EXPECT_NEAR(t.SalesTax, c.tax_charged, kCent);
}

// The case name becomes part of the test name, so it must be unique within the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TaxTotalsTest, ::testing::ValuesIn(kTaxCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TotalsTest, LinesAddTheirVolumeToTheColumns) {
  AddLineToTotals(p, 12.50f, 10.00f, 60.00f, 100.00f, 0);
  // A returned line is entered with negative amounts and simply added: P.V. 12.50 - 2.25 = 10.25,
  // and cost 60.00 - 6.00 = 54.00.
  AddLineToTotals(p, -2.25f, -1.75f, -6.00f, -10.00f, 9);
  EXPECT_NEAR(t.TotalPV, 10.25f, kCent);
  EXPECT_NEAR(t.TotalBV, 8.25f, kCent);
  EXPECT_NEAR(t.TotalCost, 54.00f, kCent);
  EXPECT_NEAR(t.TotalSRP, 90.00f, kCent);
}

// One GENERAL line of P.V. 12.50, B.V. 10.00, cost 60.00, retail 100.00;
// the tax is 100.00 x .0625 = 6.25, on retail also for a wholesale order.
struct HandlingCase {
  const char* name;
  bool wholesale;
  const char* basis;
  float rate;
  int terms;  // 31 CASH, 32 COD, 33 NET 10, 34 NET 30
  // The amount worked out, which is not always charged: a cash discount on NET 30 still gives
  // -3.00 here, but stays out of the total and off the screen.
  float handling;
  float order_total;
  const char* handling_cell;  // row 22 at the charge column
};

// A retail cash order comes to 100.00 + 6.25 - 3.00 = 103.25. On NET 30 the same discount is
// dropped, leaving 106.25 and an empty cell. A zero amount is printed for cash but blanked for NET
// 10.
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
  if (c.wholesale) Wholesale();
  // The basis is set apart from the price type, so a retail order can have its handling figured on
  // cost, as the cash discount cases do.
  h.HandlingBasis = std::string(c.basis) == "W" ? ChargeBasis::kWholesale : ChargeBasis::kRetail;
  h.HandlingRate = c.rate;
  // The subtraction turns 31 to 34 into the enumeration's values 0 to 3.
  p.defaults.terms = static_cast<Terms>(c.terms - 31);  // label entries 31-34
  // Something left in the handling cell by an earlier line.
  p.screen.Locate(22, h.ChargeColumn());
  // Seven characters fill the whole cell, so an expected blank shows that the old amount was
  // erased and not merely left unwritten.
  p.screen.Print("9999.99");
  AddLineToTotals(p, 12.50f, 10.00f, 60.00f, 100.00f, 0);
  RecomputeTotals(p);
  EXPECT_NEAR(t.HandlingAmount, c.handling, kCent);
  EXPECT_NEAR(t.SalesTax, 6.25f, kCent);
  EXPECT_NEAR(t.OrderTotal, c.order_total, kCent);
  EXPECT_EQ(Cell(22, h.ChargeColumn()), c.handling_cell);
  // The total is rebuilt each time, not added to.
  RecomputeTotals(p);
  EXPECT_NEAR(t.OrderTotal, c.order_total, kCent);
}

INSTANTIATE_TEST_SUITE_P(Cases, HandlingTotalsTest, ::testing::ValuesIn(kHandlingCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScreenCase {
  const char* name;
  bool wholesale;
  float rate;
  int terms;
  std::array<const char*, 4> rows;  // rows 20 to 23
};

// Both orders show cost and retail in the sub-total row. Tax, handling and total then appear only
// in the charged column: retail at columns 73 to 79, wholesale at 65 to 71, with the other left
// blank.
const ScreenCase kScreenCases[] = {
    {"RetailCashOrder", false, -0.05f, 31,
     {"│                                    │SUB-TOTAL│  12.50   10.00│  60.00│ 100.00│",
      "│                                    │SALES TAX│               │       │   6.25│",
      "│                                    │ HANDLING│               │       │  -3.00│",
      "│                                    │    TOTAL│  12.50   10.00│       │ 103.25│"}},
    {"WholesaleNet30Order", true, 0.05f, 34,
     {"│                                    │SUB-TOTAL│  12.50   10.00│  60.00│ 100.00│",
      "│                                    │SALES TAX│               │   6.25│       │",
      "│                                    │ HANDLING│               │   3.00│       │",
      "│                                    │    TOTAL│  12.50   10.00│  69.25│       │"}},
};

class TotalsScreenTest : public TotalsTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(TotalsScreenTest, RowsTwentyToTwentyThree) {
  const ScreenCase& c = GetParam();
  if (c.wholesale) Wholesale();
  // The basis remains wholesale from SetUp, so both cases apply their rate to the cost of 60.00,
  // giving -3.00 and 3.00.
  h.HandlingRate = c.rate;
  p.defaults.terms = static_cast<Terms>(c.terms - 31);  // label entries 31-34
  // The form must be on the screen first, because whole rows are compared, with their labels and
  // rules as well as the amounts.
  DrawTotalsForm();
  AddLineToTotals(p, 12.50f, 10.00f, 60.00f, 100.00f, 0);
  RecomputeTotals(p);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.Row(20 + i), c.rows[i]) << "row " << 20 + i;
  // The border rows above and below must come through untouched.
  EXPECT_EQ(s.Row(19), kTotalsForm[0]);
  EXPECT_EQ(s.Row(24), kTotalsForm[5]);
}

INSTANTIATE_TEST_SUITE_P(Cases, TotalsScreenTest, ::testing::ValuesIn(kScreenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TotalsTest, TotalsAreWrittenInTheNormalColoursAndTheCursorComesBack) {
  // Colours unlike those of the keyed field, so that a cell written without switching colours
  // would fail.
  p.editor.NormalColors = ColorPair{14, 1};
  p.SetColors(0, 7);  // the field colours of the line just keyed
  p.screen.Locate(18, 39);
  AddLineToTotals(p, 12.50f, 10.00f, 60.00f, 100.00f, 0);
  RecomputeTotals(p);
  // These are first or last columns of cells in each of the four rows, so the colour must hold
  // across the width of an amount.
  for (const auto& [row, col] : std::vector<std::pair<int, int>>{{20, 49}, {20, 79}, {21, 73}, {22, 79}, {23, 55}}) {
    EXPECT_EQ(p.screen.At(row, col).fg, 14) << row << "," << col;
    EXPECT_EQ(p.screen.At(row, col).bg, 1) << row << "," << col;
  }
  // The position is kept in the program as well as restored, so later drawing can return to it.
  EXPECT_EQ(p.SavedCursorRow, 18);
  EXPECT_EQ(p.SavedCursorCol, 39);
  EXPECT_EQ(p.screen.CursorRow(), 18);
  EXPECT_EQ(p.screen.CursorCol(), 39);
}

struct BalanceCase {
  const char* balance_shown;
  const char* total_cell;
};

class TotalsRowTest : public TotalsTest, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(TotalsRowTest, TotalRowWithOrWithoutThePreviousBalance) {
  t.TotalPV = 12.50f;
  t.TotalBV = 10.00f;
  t.OrderTotal = 103.25f;
  h.PreviousBalance = 25.50f;
  h.BalanceShown = std::string(GetParam().balance_shown) == "Y";
  p.SavedCursorRow = 22;  // as the last message left it
  p.SavedCursorCol = 73;
  // The cursor is put somewhere other than the saved position. Ending at 22,73 shows that
  // ShowTotalsRow returns to the saved position and does not save the current one over it.
  p.screen.Locate(1, 1);
  ShowTotalsRow(p);
  EXPECT_EQ(Cell(23, 49), "  12.50");
  EXPECT_EQ(Cell(23, 57), "  10.00");
  // With the balance shown, the cell holds 103.25 + 25.50 = 128.75; otherwise the order total
  // alone.
  EXPECT_EQ(Cell(23, 73), GetParam().total_cell);
  EXPECT_EQ(p.screen.CursorRow(), 22);
  EXPECT_EQ(p.screen.CursorCol(), 73);
}

INSTANTIATE_TEST_SUITE_P(Cases, TotalsRowTest,
                         ::testing::Values(BalanceCase{"N", " 103.25"}, BalanceCase{"Y", " 128.75"}));

struct CreditCase {
  int kind;  // label entry: 44 COUPON, 45 SENIOR, 46 TRADE-IN, 47 DISCOUNT
  float amount;
  float order_total;
  float sales_amount;
};

class CreditTest : public TotalsTest, public ::testing::WithParamInterface<CreditCase> {};

// The credit is subtracted from both amounts, except that kind 44 leaves the sales amount as it
// was. A negative credit therefore raises the total: 50.00 - (-2.00) = 52.00.
TEST_P(CreditTest, CreditLowersTheTotalAndAllButACouponTheSalesAmount) {
  const CreditCase& c = GetParam();
  t.OrderTotal = 50.00f;
  t.SalesAmount = 50.00f;
  ApplyCredit(p, c.kind, c.amount);
  EXPECT_NEAR(t.CreditTotal, c.amount, kCent);
  EXPECT_NEAR(t.OrderTotal, c.order_total, kCent);
  EXPECT_NEAR(t.SalesAmount, c.sales_amount, kCent);
}

INSTANTIATE_TEST_SUITE_P(Cases, CreditTest,
                         ::testing::Values(CreditCase{44, 5.00f, 45.00f, 50.00f}, CreditCase{45, 5.00f, 45.00f, 45.00f},
                                           CreditCase{46, 12.50f, 37.50f, 37.50f},
                                           CreditCase{47, 0.75f, 49.25f, 49.25f},
                                           CreditCase{44, -2.00f, 52.00f, 50.00f}));

// Both credits lower the total, 50.00 - 5.00 - 3.00 = 42.00, but only the second lowers the sales
// amount, to 47.00.
TEST_F(TotalsTest, CreditsAccumulate) {
  t.OrderTotal = 50.00f;
  t.SalesAmount = 50.00f;
  ApplyCredit(p, 44, 5.00f);
  ApplyCredit(p, 45, 3.00f);
  EXPECT_NEAR(t.CreditTotal, 8.00f, kCent);
  EXPECT_NEAR(t.OrderTotal, 42.00f, kCent);
  EXPECT_NEAR(t.SalesAmount, 47.00f, kCent);
}

TEST_F(TotalsTest, VouchersAddToTheVolumeAndTheTotalButNotTheSalesAmount) {
  t.TotalPV = 20.00f;
  t.TotalBV = 15.00f;
  t.OrderTotal = 50.00f;
  t.SalesAmount = 50.00f;
  // Voucher amounts carry their own sign and are added, so a voucher that reduces the order is
  // passed as negative. The total becomes 50.00 - 4.50 - 1.25 = 44.25, and the voucher sums stay
  // negative too.
  ApplyVoucher(p, -3.00f, -2.00f, -4.50f);
  ApplyVoucher(p, -1.00f, -0.50f, -1.25f);
  EXPECT_NEAR(t.TotalPV, 16.00f, kCent);
  EXPECT_NEAR(t.TotalBV, 12.50f, kCent);
  EXPECT_NEAR(t.OrderTotal, 44.25f, kCent);
  EXPECT_NEAR(t.VoucherPV, -4.00f, kCent);
  EXPECT_NEAR(t.VoucherBV, -2.50f, kCent);
  EXPECT_NEAR(t.VoucherCost, -5.75f, kCent);
  EXPECT_NEAR(t.SalesAmount, 50.00f, kCent);
}

struct PaymentCase {
  float keyed;
  float paid;
};

class PaymentTest : public TotalsTest, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(PaymentTest, PaymentIsRoundedToTheNearestCent) {
  t.OrderTotal = 30.00f;
  ApplyPayment(p, GetParam().keyed);
  EXPECT_NEAR(t.AmountPaid, GetParam().paid, kCent);
  // Exact equality holds because the audit figure must be the rounded payment, not the keyed one.
  EXPECT_EQ(t.PaymentForAudit, t.AmountPaid);
  // Paying leaves the order total alone; the payment is taken off only when the order is settled.
  EXPECT_EQ(t.OrderTotal, 30.00f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PaymentTest,
                         ::testing::Values(PaymentCase{10.004f, 10.00f}, PaymentCase{2.125f, 2.13f},
                                           PaymentCase{1.0625f, 1.06f}, PaymentCase{25.13f, 25.13f}));

struct SettleCase {
  float order_total;
  float paid;
  float owing;
};

class SettleTest : public TotalsTest, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(SettleTest, WhatTheOrderLeavesOwing) {
  const SettleCase& c = GetParam();
  t.OrderTotal = c.order_total;
  // The payment has to be recorded before settling, since SettleOrder takes it from the total.
  ApplyPayment(p, c.paid);
  SettleOrder(p);
  // A paid order must owe exactly zero. The tolerance used for other amounts would let a tiny
  // remainder pass.
  if (c.owing == 0) {
    EXPECT_EQ(t.OrderTotal, 0.0f);
  } else {
    EXPECT_NEAR(t.OrderTotal, c.owing, kCent);
  }
}

// A remainder is not rounded to the nearest cent: .004 becomes a full cent, while .0009 counts as
// nothing. An overpayment stays negative, 10.00 - 12.50 = -2.50.
INSTANTIATE_TEST_SUITE_P(Cases, SettleTest,
                         ::testing::Values(SettleCase{25.13f, 25.13f, 0},       // paid exactly
                                           SettleCase{10.004f, 10.00f, 0.01f},  // .004 rounds up to a cent
                                           SettleCase{10.0009f, 10.00f, 0},     // below a thousandth
                                           SettleCase{103.25f, 100.00f, 3.25f},
                                           SettleCase{10.00f, 12.50f, -2.50f}));  // paid beyond

}  // namespace
}  // namespace kumro
