#pragma once
// The info-box displays: product information, month to date with the
// estimated bonus, and the sales tax per category.
namespace kumro {

class Program;

void ShowProductInfo(Program& program);
void ShowMonthToDate(Program& program);
void ShowTaxSummary(Program& program);

}  // namespace kumro
