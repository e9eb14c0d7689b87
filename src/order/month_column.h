#pragma once
// Which of a product's twelve monthly quantities is the current month's.
namespace kumro {

// The column (1-12) of `month` in a product year that begins with
// `first_month`: month - first month + 1, 12 more when that is below 1. A
// first month outside 1 to 12 counts as 1, so the column is the month itself;
// a month outside 1 to 12 gives column 1. Start-up, a change of the working
// date, the month-to-date figures and the stock update all take the column
// from here, so they always agree.
int MonthColumnFor(int month, int first_month);

}  // namespace kumro
