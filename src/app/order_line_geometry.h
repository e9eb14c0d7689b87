#pragma once
// Where the lines of an order stand on the order form: the nine rows they are
// keyed on and the columns of their four values, which are the columns of the
// totals block too. The rest of the form's geometry is in
// ui/order_form_geometry.h; these are kept here, below the screens, because
// the order state itself needs them: a new line starts on the first line row,
// and OrderHeader::ChargeColumn picks the COST or the S.R.P. column.
namespace kumro {

inline constexpr int kFirstLineRow = 10;
inline constexpr int kLastLineRow = 18;
inline constexpr int kVisibleLines = kLastLineRow - kFirstLineRow + 1;

// The columns of a line's P.V., B.V., COST and S.R.P.
inline constexpr int kPVColumn = 49;
inline constexpr int kBVColumn = 57;
inline constexpr int kCostColumn = 65;
inline constexpr int kSRPColumn = 73;

}  // namespace kumro
