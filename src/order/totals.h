#pragma once
// Order totals and sales tax: column totals, tax per category on the retail
// base, tax on cost, home-state tax, handling or cash discount, the order
// total, and the credits, vouchers and payment applied at completion. The
// arithmetic works on the totals alone; what it needs of the order header,
// the rates and the system record comes in a small context.
#include <array>
#include <string_view>

#include "app/order_state.h"
#include "app/tables.h"

namespace kumro {

// What a line's tax needs to know.
struct TaxContext {
  std::array<float, 11> rates{};  // by TaxEntry: the order's rates 0-3, the home rates 4-7
  bool exempt = false;            // a tax-exempt retail order: the columns only
  bool away_from_home = false;    // out of state or table rates: the home-state tax is figured too
};

// The context of an order with `rates` (ProgramTables::TaxRate) for a
// distributor in `home_state` (the system record's sys_state).
TaxContext MakeTaxContext(const OrderHeader& header, const std::array<float, 11>& rates, std::string_view home_state);

// Zeroes the totals and entries 0 to 16 of the tax table (each new order).
void ResetTotals(OrderTotals& totals);
// One accepted product line, values extended and rounded (negative for a
// credit line); k is its tax indicator (0-3, 9; any other value counts as
// 9, no tax).
void AddLineToTotals(OrderTotals& totals, const TaxContext& tax, float pv, float bv, float cost, float srp, int k);
// Figures handling, tax and the order total. Returns whether the handling
// row counts (CASH or COD terms, or a charge above 0).
bool FigureOrderTotal(OrderTotals& totals, const OrderHeader& header, Terms terms);
// A credit of a kind: its label-table entry, kLabelCoupon to kLabelDiscount.
void ApplyCredit(OrderTotals& totals, int kind, float amount);
void ApplyVoucher(OrderTotals& totals, float pv, float bv, float amount);
void ApplyPayment(OrderTotals& totals, float amount);
// What an order of `order_total` leaves owing once `paid` is taken: the
// remainder rounded up to cents, none when it is below a cent. Each amount is
// taken as the figure it prints as (seven digits), so that paying the total
// as shown settles it even where the sum of the singles lies a little off
// its cents (25344.549 for 25344.55).
float AmountLeftOwing(float order_total, float paid);
// What the order leaves owing once the payment is taken.
void SettleOrder(OrderTotals& totals);

}  // namespace kumro
