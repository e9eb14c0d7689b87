#pragma once
// The info-box displays: product information, month to date with the
// estimated bonus, and the sales tax per category.
namespace kumro {

class Program;

// The product of the line being keyed (status, case quantity, tax category,
// eaches percent, handling, on hand). The swapped colours stay set.
void ShowProductInfo(Program& program);
// P.V. and B.V. month to date, the estimated bonus and the next bracket; the
// values are kept in program.order.month for the posting.
void ShowMonthToDate(Program& program);
// The retail sums and tax of the four taxed categories.
void ShowTaxSummary(Program& program);

}  // namespace kumro
