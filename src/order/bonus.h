#pragma once
// Month to date and the estimated bonus: the bonus brackets by P.V.
#include "app/order_state.h"

namespace kumro {

// The month's P.V. and B.V. (the account's, with the order's when
// `include_order`), the bonus rate and the next bracket, the estimated bonus
// and the points still needed for it.
MonthToDate FigureMonthToDate(float account_pv, float account_bv, const OrderTotals& totals, bool include_order);

// Whether the month-to-date figures include the order being keyed: the
// column of the month stored at start-up (MonthColumnFor) is the current
// month column, so the working date is still in the month the account's
// figures are for. Always so in the standalone edition (it has no month
// columns of its own).
bool MonthToDateIncludesOrder(bool suite, int stored_month_column, int month_column);

// The order's month to date: its account's figures, with the order's own when
// `include_order`.
MonthToDate OrderMonthToDate(const Order& order, bool include_order);

}  // namespace kumro
