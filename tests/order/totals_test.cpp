/*
 * Takes an order's running totals through the steps that change them and checks each result
 * against worked amounts. Lines add to the volume and money columns and to the tax table,
 * FigureOrderTotal then brings the tax over into the sales tax, and credits, vouchers and a
 * payment act on the order total until SettleOrder leaves what is owing. The totals, the header
 * and the rates live in one fixture, made anew for each test, so no amount carries over from one
 * test to the next. Most amounts are compared within a small tolerance, and exactly where a true
 * zero or an untouched value matters.
 */
#include "order/totals.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace kumro {
namespace {

// Money compares to within half a thousandth: the totals are singles.
constexpr float kCent = 0.0005f;

// An order's totals with no program around them: an Illinois distributor
// whose order starts at the home rates.
class OrderTotalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order's rates go in first, because the loop below copies them to the home rates. A test
    // that calls SetOrderRates later changes entries 0 to 3 only, so its home rates stay the
    // Illinois ones.
    SetOrderRates({0.0625f, 0.01f, 0.05f, 0.03f});
    for (int i = 0; i < 4; ++i) rates[kHomeRates + i] = rates[i];
    rates[kNoTax] = 0;
    h.CustomerState = "IL";
    h.TaxTableIndex = 0;
    h.TaxExempt = false;
    h.PriceType = kRetailPriceType;
  }
  // Writes the four order rates and leaves the home rates and the no-tax entry as they are.
  void SetOrderRates(const std::array<float, 4>& order_rates) {
    for (int i = 0; i < 4; ++i) rates[i] = order_rates[i];
  }

  OrderTotals t;
  OrderHeader h;
  std::array<float, 11> rates{};
};

TEST_F(OrderTotalsTest, ResetZeroesTheTotalsAndTheReadEntriesOfTheTaxTable) {
  t.TotalPV = t.TotalBV = t.TotalCost = t.TotalSRP = 1;
  t.HandlingAmount = t.SalesTax = t.OrderTotal = t.TaxOnCost = t.CreditTotal = 1;
  t.VoucherPV = t.VoucherBV = t.VoucherCost = t.AmountPaid = t.PaymentForAudit = t.SalesAmount = 1;
  // Every entry starts at 1, so an entry the reset clears can be told from one it leaves alone.
  t.CategorySum.fill(1);
  ResetTotals(t);
  for (float v :
       {t.TotalPV, t.TotalBV, t.TotalCost, t.TotalSRP, t.HandlingAmount, t.SalesTax, t.OrderTotal, t.TaxOnCost,
        t.CreditTotal, t.VoucherPV, t.VoucherBV, t.VoucherCost, t.AmountPaid, t.PaymentForAudit, t.SalesAmount}) {
    EXPECT_EQ(v, 0.0f);
  }
  for (int i = 0; i <= 16; ++i) EXPECT_EQ(t.CategorySum[i], 0.0f) << "entry " << i;
  // Entries above 16 are never read; they are left alone.
  for (int i = 17; i <= 22; ++i) EXPECT_EQ(t.CategorySum[i], 1.0f) << "entry " << i;
}

// An order line as the tax cases give it. For k from 0 to 3 the srp adds up in entry k of the tax
// table and the cost in entry 13 + k; a no-tax line with k 9 uses entries 9 and 22 in the same
// way. A negative cost and srp make a credit line.
struct Line {
  float cost;
  float srp;
  int k;
};

// One order and the totals expected after all its lines are added. The expected amounts are for
// the whole order, not for a line.
struct TaxCase {
  const char* name;
  const char* exempt;
  const char* state;
  // Not zero when the rates come from the tax-code table. With IL as the state, index 0 expects no
  // home tax, while index 3 expects one, so the state alone does not decide it.
  float table_index;
  std::array<float, 4> order_rates;
  std::vector<Line> lines;
  float total_cost;
  float total_srp;
  float tax_charged;  // entry 10, the order's sales tax
  float home_tax;     // entry 11
  float tax_on_cost;
  // Only the entries listed are checked, so a zero is listed where an entry must stay empty.
  std::vector<std::pair<int, float>> bases;  // entry, value
};

constexpr std::array<float, 4> kIllinoisRates{0.0625f, 0.01f, 0.05f, 0.03f};

// The tax charged is rounded once for each category on its summed base, while the home tax and the
// tax on cost are rounded on every line and then added up. In the first two cases the tax on cost
// is .80 x .0625 = .05 a line, .10 for both. An exempt order still fills the cost and SRP columns,
// 36 + 24 = 60 and 60 + 40 = 100, but none of its bases.
const TaxCase kTaxCases[] = {
    // 2.02 x .0625 = .12625 rounds up to .13 once; each line on its own
    // (as tax on cost does) would be .07 + .07.
    {"TwoGeneralLinesTaxedOnTheirSum",
     "N",
     "IL",
     0,
     kIllinoisRates,
     {{0.80f, 1.01f, 0}, {0.80f, 1.01f, 0}},
     1.60f,
     2.02f,
     0.13f,
     0,
     0.10f,
     {{0, 2.02f}, {13, 1.60f}}},
    // Out of state at rates equal to the home rates: the home-state tax is
    // rounded line by line, .07 + .07, against .13 charged.
    {"OutOfStateAtTheHomeRates",
     "N",
     "WI",
     0,
     kIllinoisRates,
     {{0.80f, 1.01f, 0}, {0.80f, 1.01f, 0}},
     1.60f,
     2.02f,
     0.13f,
     0.14f,
     0.10f,
     {{0, 2.02f}, {13, 1.60f}}},
    // Rates from the tax-code table in the home state: 10 x .07 = .70
    // charged, 10 x .0625 = .625 -> .63 at home, 6 x .07 = .42 on cost.
    {"TaxCodeRatesInTheHomeState",
     "N",
     "IL",
     3,
     {0.07f, 0.01f, 0.05f, 0.03f},
     {{6.00f, 10.00f, 0}},
     6.00f,
     10.00f,
     0.70f,
     0.63f,
     0.42f,
     {{0, 10.00f}, {13, 6.00f}}},
    {"TaxExemptOrderCountsOnlyInTheColumns",
     "Y",
     "WI",
     0,
     kIllinoisRates,
     {{36.00f, 60.00f, 0}, {24.00f, 40.00f, 1}},
     60.00f,
     100.00f,
     0,
     0,
     0,
     {{0, 0}, {1, 0}, {13, 0}, {14, 0}}},
    {"NoTaxLineFillsOnlyItsBases",
     "N",
     "WI",
     0,
     kIllinoisRates,
     {{3.00f, 5.00f, 9}},
     3.00f,
     5.00f,
     0,
     0,
     0,
     {{9, 5.00f}, {22, 3.00f}, {0, 0}, {13, 0}}},
    // Charged: .625 -> .63, .04, .125 -> .13, .03 = .83. On cost: .375 -> .38,
    // .03, .075 -> .08, .015 -> .02 = .51.
    {"EachCategoryAtItsOwnRate",
     "N",
     "IL",
     0,
     kIllinoisRates,
     {{6.00f, 10.00f, 0}, {3.00f, 4.00f, 1}, {1.50f, 2.50f, 2}, {0.50f, 1.00f, 3}},
     11.00f,
     17.50f,
     0.83f,
     0,
     0.51f,
     {{0, 10.00f}, {1, 4.00f}, {2, 2.50f}, {3, 1.00f}, {13, 6.00f}, {14, 3.00f}, {15, 1.50f}, {16, 0.50f}}},
    // A credit line lowers the base; the tax is figured again on 6.00:
    // .375 -> .38. On cost: .38 + (-.15) = .23.
    {"CreditLineTakesItsTaxBack",
     "N",
     "IL",
     0,
     kIllinoisRates,
     {{6.00f, 10.00f, 0}, {-2.40f, -4.00f, 0}},
     3.60f,
     6.00f,
     0.38f,
     0,
     0.23f,
     {{0, 6.00f}, {13, 3.60f}}},
    // A digit the product entry never stores: no tax, in the no-tax bases.
    {"UnknownIndicatorCountsAsNoTax",
     "N",
     "WI",
     0,
     kIllinoisRates,
     {{3.00f, 5.00f, 7}},
     3.00f,
     5.00f,
     0,
     0,
     0,
     {{9, 5.00f}, {22, 3.00f}, {7, 0}, {20, 0}}},
};

class TaxTotalsTest : public OrderTotalsTest, public ::testing::WithParamInterface<TaxCase> {};

TEST_P(TaxTotalsTest, LinesAddToTheColumnsAndTheTaxTable) {
  const TaxCase& c = GetParam();
  h.TaxExempt = std::string(c.exempt) == "Y";
  h.CustomerState = c.state;
  h.TaxTableIndex = c.table_index;
  SetOrderRates(c.order_rates);
  // The context is made from the header and the rates, so the state, the exemption, the table
  // index and the order rates have to be set before it.
  const TaxContext tax = MakeTaxContext(h, rates, "IL");
  // The two zeros are the line's PV and BV, which the volume test below covers.
  for (const Line& line : c.lines) AddLineToTotals(t, tax, 0, 0, line.cost, line.srp, line.k);
  EXPECT_NEAR(t.TotalCost, c.total_cost, kCent);
  EXPECT_NEAR(t.TotalSRP, c.total_srp, kCent);
  EXPECT_NEAR(t.CategorySum[10], c.tax_charged, kCent);
  EXPECT_NEAR(t.CategorySum[11], c.home_tax, kCent);
  EXPECT_NEAR(t.TaxOnCost, c.tax_on_cost, kCent);
  for (const auto& [entry, value] : c.bases) EXPECT_NEAR(t.CategorySum[entry], value, kCent) << "entry " << entry;
  // Sales tax is taken from entry 10, the tax charged, and not from the home tax: the out-of-state
  // case expects .13 here although entry 11 holds .14.
  FigureOrderTotal(t, h, Terms::kCash);
  EXPECT_NEAR(t.SalesTax, c.tax_charged, kCent);
}

// The case name becomes part of the test name, so it must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Cases, TaxTotalsTest, ::testing::ValuesIn(kTaxCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A taxed line and a negative no-tax line both count in all four columns: 12.50 - 2.25 = 10.25 PV,
// 10.00 - 1.75 = 8.25 BV, 60 - 6 = 54 cost and 100 - 10 = 90 SRP.
TEST_F(OrderTotalsTest, LinesAddTheirVolumeToTheColumns) {
  const TaxContext tax = MakeTaxContext(h, rates, "IL");
  AddLineToTotals(t, tax, 12.50f, 10.00f, 60.00f, 100.00f, 0);
  AddLineToTotals(t, tax, -2.25f, -1.75f, -6.00f, -10.00f, 9);
  EXPECT_NEAR(t.TotalPV, 10.25f, kCent);
  EXPECT_NEAR(t.TotalBV, 8.25f, kCent);
  EXPECT_NEAR(t.TotalCost, 54.00f, kCent);
  EXPECT_NEAR(t.TotalSRP, 90.00f, kCent);
}

// A credit of one kind against an order total and a sales amount of 50.00 each, with what is left
// of both.
struct CreditCase {
  int kind;  // label entry: 44 COUPON, 45 SENIOR, 46 TRADE-IN, 47 DISCOUNT
  float amount;
  float order_total;
  float sales_amount;
};

class CreditTest : public OrderTotalsTest, public ::testing::WithParamInterface<CreditCase> {};

// The kind decides only whether the sales amount falls too. A coupon of 5.00 leaves 45.00 to pay
// and the sales amount at 50.00; a senior credit of 5.00 lowers both to 45.00. A negative credit
// works the other way, so a coupon of -2.00 raises the total to 52.00.
TEST_P(CreditTest, CreditLowersTheTotalAndAllButACouponTheSalesAmount) {
  const CreditCase& c = GetParam();
  t.OrderTotal = 50.00f;
  t.SalesAmount = 50.00f;
  ApplyCredit(t, c.kind, c.amount);
  EXPECT_NEAR(t.CreditTotal, c.amount, kCent);
  EXPECT_NEAR(t.OrderTotal, c.order_total, kCent);
  EXPECT_NEAR(t.SalesAmount, c.sales_amount, kCent);
}

INSTANTIATE_TEST_SUITE_P(Cases, CreditTest,
                         ::testing::Values(CreditCase{44, 5.00f, 45.00f, 50.00f}, CreditCase{45, 5.00f, 45.00f, 45.00f},
                                           CreditCase{46, 12.50f, 37.50f, 37.50f},
                                           CreditCase{47, 0.75f, 49.25f, 49.25f},
                                           CreditCase{44, -2.00f, 52.00f, 50.00f}));

// Both credits come off the total, 50 - 5 - 3 = 42, but only the second, which is no coupon, comes
// off the sales amount, 50 - 3 = 47.
TEST_F(OrderTotalsTest, CreditsAccumulate) {
  t.OrderTotal = 50.00f;
  t.SalesAmount = 50.00f;
  ApplyCredit(t, 44, 5.00f);
  ApplyCredit(t, 45, 3.00f);
  EXPECT_NEAR(t.CreditTotal, 8.00f, kCent);
  EXPECT_NEAR(t.OrderTotal, 42.00f, kCent);
  EXPECT_NEAR(t.SalesAmount, 47.00f, kCent);
}

// Voucher amounts arrive negative and are added, so they lower the totals: 50.00 - 4.50 - 1.25 =
// 44.25. The voucher fields keep their own negative sums.
TEST_F(OrderTotalsTest, VouchersAddToTheVolumeAndTheTotalButNotTheSalesAmount) {
  t.TotalPV = 20.00f;
  t.TotalBV = 15.00f;
  t.OrderTotal = 50.00f;
  t.SalesAmount = 50.00f;
  ApplyVoucher(t, -3.00f, -2.00f, -4.50f);
  ApplyVoucher(t, -1.00f, -0.50f, -1.25f);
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

class PaymentTest : public OrderTotalsTest, public ::testing::WithParamInterface<PaymentCase> {};

// A payment is only recorded here: the order total stays at 30.00 until SettleOrder is called. The
// audit amount is the rounded payment, not the keyed one. A half cent rounds up, 2.125 to 2.13,
// while 1.0625 is a quarter cent over and gives 1.06.
TEST_P(PaymentTest, PaymentIsRoundedToTheNearestCent) {
  t.OrderTotal = 30.00f;
  ApplyPayment(t, GetParam().keyed);
  EXPECT_NEAR(t.AmountPaid, GetParam().paid, kCent);
  EXPECT_EQ(t.PaymentForAudit, t.AmountPaid);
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

class SettleTest : public OrderTotalsTest, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(SettleTest, WhatTheOrderLeavesOwing) {
  const SettleCase& c = GetParam();
  t.OrderTotal = c.order_total;
  ApplyPayment(t, c.paid);
  SettleOrder(t);
  // Zero is compared exactly, since a tiny remainder within the tolerance would otherwise pass as
  // paid in full.
  if (c.owing == 0) {
    EXPECT_EQ(t.OrderTotal, 0.0f);
  } else {
    EXPECT_NEAR(t.OrderTotal, c.owing, kCent);
  }
}

// The sum 4.00f - 4.01f is about -0.0100002, not the single nearest to -0.01, yet a refund of
// -0.01 must settle it to exactly zero.
INSTANTIATE_TEST_SUITE_P(Cases, SettleTest,
                         ::testing::Values(SettleCase{25.13f, 25.13f, 0},       // paid exactly
                                           SettleCase{10.004f, 10.00f, 0.01f},  // .004 rounds up to a cent
                                           SettleCase{10.0009f, 10.00f, 0},     // below a thousandth
                                           SettleCase{103.25f, 100.00f, 3.25f},
                                           SettleCase{10.00f, 12.50f, -2.50f},  // paid beyond
                                           // Above 16384 a single steps by 1/512: the sum
                                           // 16384.03 + 8960.52 is 25344.548828125, one step
                                           // below the single of 25344.55 (25344.55078125);
                                           // both print as 25344.55, so paying it leaves
                                           // nothing, where their difference, -1/512, would
                                           // round up to a cent returned.
                                           SettleCase{16384.03f + 8960.52f, 25344.55f, 0},
                                           SettleCase{-4.49f, -4.49f, 0},  // a refund paid out
                                           SettleCase{4.00f - 4.01f, -0.01f, 0},
                                           SettleCase{25344.55f, 25344.54f, 0.01f}));

}  // namespace
}  // namespace kumro
