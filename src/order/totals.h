#pragma once
// Order totals and sales tax: column totals, tax per category on the retail
// base, tax on cost, home-state tax, handling or cash discount, the order
// total, and the credits, vouchers and payment applied at completion.
namespace kumro {

class Program;

// Zeroes the totals and entries 0 to 16 of the tax table (each new order).
void ResetTotals(Program& program);
// One accepted product line, values extended and rounded (negative for a
// credit line); k is its tax indicator (0-3, 9; any other value counts as
// 9, no tax).
void AddLineToTotals(Program& program, float pv, float bv, float cost, float srp, int k);
// A credit of a kind (label-table entry 44 COUPON to 47 DISCOUNT).
void ApplyCredit(Program& program, int kind, float amount);
void ApplyVoucher(Program& program, float pv, float bv, float amount);
void ApplyPayment(Program& program, float amount);
// What the order leaves owing once the payment is taken.
void SettleOrder(Program& program);
// Figures handling, tax and the order total. Returns whether the handling
// row counts (CASH or COD terms, or a charge above 0).
bool FigureOrderTotal(Program& program);

}  // namespace kumro
