/*
 * Adds the order's points to the account's month where asked, picks the bonus bracket from the
 * resulting P.V., and figures from it the estimated bonus and the distance to the next bracket.
 */
#include "order/bonus.h"

namespace kumro {
namespace {

struct BonusBracket {
  // The limits lie 0.005 under round figures, so a sum of singles that falls a little short, such
  // as 99.998, still reaches the 3% bracket.
  float below;  // the bracket holds while MonthPV is below this
  float rate;
  int next;
};

// Tested from the top down; the last line holds for everything above.
constexpr BonusBracket kBrackets[] = {
    {99.995f, 0.0f, 100},     {299.995f, 0.03f, 300},   {599.995f, 0.06f, 600},
    {999.995f, 0.09f, 1000},  {1499.995f, 0.12f, 1500}, {2499.995f, 0.15f, 2500},
    {3999.995f, 0.18f, 4000}, {5999.995f, 0.21f, 6000}, {7499.995f, 0.23f, 7500},
};
// BracketFor returns this one only after every limit has failed, so its `below` is not read.
constexpr BonusBracket kTopBracket{0.0f, 0.25f, 15000};

const BonusBracket& BracketFor(float month_pv) {
  for (const BonusBracket& bracket : kBrackets) {
    if (month_pv < bracket.below) return bracket;
  }
  return kTopBracket;
}

}  // namespace

bool MonthToDateIncludesOrder(bool suite, int stored_month_column, int month_column) {
  return !suite || stored_month_column == month_column;
}

MonthToDate OrderMonthToDate(const Order& order, bool include_order) {
  const AccountRecord& account = order.header.account;
  return FigureMonthToDate(account.acct_mtd_pv, account.acct_mtd_bv, order.totals, include_order);
}

MonthToDate FigureMonthToDate(float account_pv, float account_bv, const OrderTotals& totals, bool include_order) {
  MonthToDate month;
  month.MonthPV = account_pv;
  month.MonthBV = account_bv;
  if (include_order) {
    month.MonthPV += totals.TotalPV;
    month.MonthBV += totals.TotalBV;
  }
  const BonusBracket& bracket = BracketFor(month.MonthPV);
  month.BonusRate = bracket.rate;
  month.NextBracket = bracket.next;
  // The P.V. picks the rate but the B.V. is multiplied: 350 P.V. and 400 B.V. give 0.06 * 400 =
  // 24.
  month.EstimatedBonus = month.BonusRate * month.MonthBV;
  month.PointsNeeded = static_cast<float>(month.NextBracket) - month.MonthPV;
  return month;
}

}  // namespace kumro
