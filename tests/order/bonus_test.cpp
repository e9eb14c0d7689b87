/*
 * Checks the bonus rate, next bracket, estimate and missing points that FigureMonthToDate derives
 * from an order's totals, at the edges of the brackets.
 */
#include "order/bonus.h"

#include <gtest/gtest.h>

namespace kumro {
namespace {

struct BracketCase {
  float pv;
  float rate;
  int next;
};

// Each bracket opens half a hundredth early: 99.99 still earns 0, 99.995 already 0.03. Past the
// last bracket PointsNeeded turns negative: 15000 - 20000 = -5000.
TEST(BonusTest, BonusBracketsFromTheTopDown) {
  const BracketCase cases[] = {
      {0, 0, 100},
      {99.99f, 0, 100},
      {99.995f, 0.03f, 300},
      {299.99f, 0.03f, 300},
      {299.995f, 0.06f, 600},
      {599.995f, 0.09f, 1000},
      {999.995f, 0.12f, 1500},
      {1499.995f, 0.15f, 2500},
      {2499.995f, 0.18f, 4000},
      {3999.995f, 0.21f, 6000},
      {5999.995f, 0.23f, 7500},
      {7499.99f, 0.23f, 7500},
      {7499.995f, 0.25f, 15000},
      {20000, 0.25f, 15000},
      {-10, 0, 100},
  };
  for (const BracketCase& c : cases) {
    OrderTotals totals;
    totals.TotalPV = c.pv;
    totals.TotalBV = 100;
    const MonthToDate month = FigureMonthToDate(0, 0, totals, true);
    EXPECT_EQ(month.BonusRate, c.rate) << c.pv;
    EXPECT_EQ(month.NextBracket, c.next) << c.pv;
    EXPECT_EQ(month.EstimatedBonus, c.rate * 100.0f) << c.pv;
    EXPECT_EQ(month.PointsNeeded, static_cast<float>(c.next) - c.pv) << c.pv;
  }
}

}  // namespace
}  // namespace kumro
