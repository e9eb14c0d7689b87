#pragma once
// The geometry of the order-entry screen: the rows of the order form and the
// columns its parts share, the info box in its lower left corner and the
// message line below it. Rows and columns count from 1, as Locate takes them.
// The line rows and the value columns are in app/order_line_geometry.h, as
// the order state needs them; the fields' widths come from the records.
#include "app/order_line_geometry.h"
#include "records/product_record.h"

namespace kumro {

inline constexpr int kFormRows = 24;  // the ruled form fills rows 1 to 24
inline constexpr int kMessageLineRow = 25;

// The header, rows 2 to 6: the account and the customer's lines at the left,
// the ship-to lines beside them, the tax rates, and in the right-hand panel
// the values of DATE, INV#, TYPE and HDLG.
inline constexpr int kAccountRow = 2;
inline constexpr int kFirstCustomerRow = 3;  // customer and ship-to lines 1-4, tax rates 0-3
inline constexpr int kLastHeaderRow = 6;
inline constexpr int kDateRow = 2;
inline constexpr int kInvoiceNumberRow = 3;
inline constexpr int kPriceTypeRow = 4;
inline constexpr int kHeaderHandlingRow = 5;  // HDLG: the basis letter and the rate
inline constexpr int kHeaderValueCol = 73;

// A line row (kFirstLineRow to kLastLineRow): number, stock number,
// description, QTY, SHIP and the four values.
inline constexpr int kLineNumberCol = 1;
inline constexpr int kStockCol = 4;
inline constexpr int kStockWidth = static_cast<int>(kProdStockNoWidth);
inline constexpr int kDescriptionCol = 13;
inline constexpr int kDescriptionWidth = static_cast<int>(kProdDescriptionWidth);
inline constexpr int kQtyCol = 39;
inline constexpr int kShipCol = 44;
// An amount in a value column.
inline constexpr const char* kAmountPicture = "####.##";
inline constexpr int kAmountWidth = 7;

// The totals block, rows 20 to 23: its labels right-aligned in a cell of
// nine, the amounts in the value columns.
inline constexpr int kSubTotalRow = 20;
inline constexpr int kSalesTaxRow = 21;
inline constexpr int kTotalsHandlingRow = 22;
inline constexpr int kTotalRow = 23;
inline constexpr int kTotalsLabelCol = 39;
inline constexpr int kTotalsLabelWidth = 9;
// Completion opens a row in the totals block by scrolling the rows above it
// up: an entry (previous balance, voucher, credit) on the row above TOTAL, the
// payment on TOTAL's row, the invoice message on the form's bottom row.
inline constexpr int kCompletionEntryRow = kTotalRow - 1;
inline constexpr int kPaymentRow = kTotalRow;
inline constexpr int kInvoiceMessageRow = kFormRows;

// The info box: the four rows left of the totals block, shown in the swapped
// colours.
struct InfoBox {
  static constexpr int kTop = kSubTotalRow;
  static constexpr int kBottom = kTotalRow;
  static constexpr int kRows = kBottom - kTop + 1;
  static constexpr int kLeft = 2;
  static constexpr int kRight = 37;
  static constexpr int kWidth = kRight - kLeft + 1;
  // Row i of the box, from 0.
  static constexpr int Row(int i) { return kTop + i; }
};

}  // namespace kumro
