#include "order/totals.h"

#include <cmath>

#include "order/cents.h"
#include "platform/whole_numbers.h"
#include "text/format_rules.h"
#include "text/number_text.h"

namespace kumro {
namespace {

// sum + the rounded x, added in double and kept as a single.
float PlusUpCents(float sum, float x) { return static_cast<float>(sum + RoundUpCents(x)); }

// Categories 0-3 carry tax. Anything but those is no tax: the tables hold
// entries for 0-3 and 9 only, and a product file written elsewhere may carry
// another digit.
int TaxIndicator(int k) { return (k >= 0 && k <= 3) ? k : kNoTax; }

}  // namespace

TaxContext MakeTaxContext(const OrderHeader& header, const std::array<float, 11>& rates, std::string_view home_state) {
  TaxContext tax;
  tax.rates = rates;
  tax.exempt = header.TaxExempt;
  tax.away_from_home = header.CustomerState != home_state || RoundEvenToLong(header.TaxTableIndex) != 0;
  return tax;
}

void ResetTotals(OrderTotals& totals) {
  // The entries above 16 are only ever written, so they are left as they are.
  const auto category_sum = totals.CategorySum;
  totals = OrderTotals{};
  for (size_t i = kLastZeroedEntry + 1; i < category_sum.size(); ++i) totals.CategorySum[i] = category_sum[i];
}

void AddLineToTotals(OrderTotals& totals, const TaxContext& tax, float pv, float bv, float cost, float srp, int k) {
  totals.TotalPV += pv;
  totals.TotalBV += bv;
  totals.TotalCost += cost;
  totals.TotalSRP += srp;
  if (tax.exempt) return;

  const int indicator = TaxIndicator(k);
  auto& sums = totals.CategorySum;
  const auto& rates = tax.rates;
  sums[indicator] += srp;
  sums[kWholesaleBase + indicator] += cost;
  if (indicator != kNoTax) totals.TaxOnCost = PlusUpCents(totals.TaxOnCost, rates[indicator] * cost);

  // The tax charged is rounded once per category, on the category's whole
  // retail base, so it is figured again from the bases after every line.
  sums[kTaxCharged] = 0;
  for (int j = 0; j <= 3; ++j) sums[kTaxCharged] = PlusUpCents(sums[kTaxCharged], sums[j] * rates[j]);

  if (indicator != kNoTax && tax.away_from_home) {
    sums[kHomeStateTax] = PlusUpCents(sums[kHomeStateTax], rates[kHomeRates + indicator] * srp);
  }
}

bool FigureOrderTotal(OrderTotals& totals, const OrderHeader& header, Terms terms) {
  const float handling_base = header.HandlingBasis == ChargeBasis::kWholesale ? totals.TotalCost : totals.TotalSRP;
  totals.HandlingAmount = UpCents(header.HandlingRate * handling_base);
  totals.SalesTax = totals.CategorySum[kTaxCharged];
  const float goods = header.Retail() ? totals.TotalSRP : totals.TotalCost;
  totals.OrderTotal = goods + totals.SalesTax;
  // A cash discount (a negative amount) applies to CASH and COD orders only.
  if (terms == Terms::kCash || terms == Terms::kCod || totals.HandlingAmount > 0) {
    totals.OrderTotal += totals.HandlingAmount;
    return true;
  }
  return false;
}

void ApplyCredit(OrderTotals& totals, int kind, float amount) {
  totals.CreditTotal += amount;
  totals.OrderTotal -= amount;
  // Senior, trade-in and other discounts lower the sales amount; a coupon does not.
  if (kind > kLabelCoupon && kind <= kLabelDiscount) totals.SalesAmount -= amount;
}

void ApplyVoucher(OrderTotals& totals, float pv, float bv, float amount) {
  totals.TotalPV += pv;
  totals.TotalBV += bv;
  totals.OrderTotal += amount;
  totals.VoucherPV += pv;
  totals.VoucherBV += bv;
  totals.VoucherCost += amount;
}

void ApplyPayment(OrderTotals& totals, float amount) {
  totals.AmountPaid = static_cast<float>(RoundCents(amount));
  totals.PaymentForAudit = totals.AmountPaid;
}

float AmountLeftOwing(float order_total, float paid) {
  // A single holds about seven digits: above 16384 its steps are wider than
  // a thousandth, and the difference of two singles that print alike could
  // round up to a cent that neither figure shows.
  const float left = static_cast<float>(RoundUpCents(PrintedValue(order_total) - PrintedValue(paid)));
  // Compared as singles: a remainder rounded up to 0.01 is a cent owed.
  return std::fabs(left) < 0.01f ? 0.0f : left;
}

void SettleOrder(OrderTotals& totals) { totals.OrderTotal = AmountLeftOwing(totals.OrderTotal, totals.AmountPaid); }

}  // namespace kumro
