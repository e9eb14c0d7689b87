/*
 * Wraps a calendar month into the product year: February, with October first, gives -7, then 5.
 */
#include "order/month_column.h"

namespace kumro {

int MonthColumnFor(int month, int first_month) {
  if (month < 1 || month > 12) return 1;
  if (first_month < 1 || first_month > 12) first_month = 1;
  int column = month - first_month + 1;
  if (column < 1) column += 12;
  return column;
}

}  // namespace kumro
