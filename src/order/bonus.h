#pragma once
// Month to date and the estimated bonus: the bonus brackets by P.V.
#include "app/order_state.h"

namespace kumro {

// The month's P.V. and B.V. (the account's, with the order's when
// `include_order`), the bonus rate and the next bracket, the estimated bonus
// and the points still needed for it.
MonthToDate FigureMonthToDate(float account_pv, float account_bv, const OrderTotals& totals, bool include_order);

}  // namespace kumro
