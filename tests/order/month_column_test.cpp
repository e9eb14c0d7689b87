#include "order/month_column.h"

#include <gtest/gtest.h>

namespace kumro {
namespace {

TEST(MonthColumnTest, MonthLessFirstMonthPlusOne) {
  struct Case {
    int month;
    int first_month;
    int column;
  } cases[] = {
      {7, 1, 7},                           // a year from January: the month itself
      {12, 4, 9},                          // 12 - 4 + 1
      {4, 4, 1},                           // the first month is column 1
      {3, 4, 12},                          // 3 - 4 + 1 = 0, plus 12
      {1, 12, 2},                          // 1 - 12 + 1 = -10, plus 12
      {12, 0, 12},                         // a first month outside 1 to 12 counts as 1
      {5, 13, 5},  {1, -3, 1}, {0, 4, 1},  // a month outside 1 to 12 gives column 1
      {13, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MonthColumnFor(c.month, c.first_month), c.column) << c.month << " " << c.first_month;
  }
}

}  // namespace
}  // namespace kumro
