#pragma once
// The rows that completion adds to the totals block: the row opened above a
// given row of the block, a credit (coupon, senior, trade-in or other
// discount) and the payment with the amount still due.
namespace kumro {

class Program;

// Opens an empty row at `bottom_row` (kCompletionEntryRow 22, kPaymentRow 23
// or kInvoiceMessageRow 24; any other row counts as 22) by scrolling the
// screen above it up by one row, from the first empty line row (row 10 once
// the line rows are full), so the keyed lines stay.
// Rows 22 and 23 get the rules of the totals block and an empty info-box
// part; the cursor ends on column 1 of the row.
void AddTotalsRow(Program& program, int bottom_row);

// F3 at completion: the kind of credit, its row with the amount shown
// negated, its line in ORDER.FLE, and the order total lowered. Esc adds
// nothing.
void EnterCredit(Program& program);

// F8 at completion: AMT PAID, starting from what the order and the previous
// balance come to, and the AMT DUE below it.
void EnterPayment(Program& program);

}  // namespace kumro
