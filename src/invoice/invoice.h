#pragma once
// The invoice in ORDER.FLE: the page check and page header, the product and
// back-order lines, the sub-total, the closing block, the month-to-date block,
// the end of the invoice, and the printing of copies.
#include <string>

namespace kumro {

class Program;
struct OrderHeader;

// Starts a new page (form feed, header) when the page is full or none is begun.
void PageCheck(Program& program);
void WritePageHeader(Program& program);
// The print line of the finished order line (and its back-order line).
void WriteProductLine(Program& program);
void WriteSubTotal(Program& program);
void WriteClosingBlock(Program& program);
void WriteMonthToDateBlock(Program& program);
// Whether a wholesale invoice's month-to-date block carries the tax
// difference (when it is not 0): for a customer of another state than the
// distributor's, or rates taken from the tax-code table (not code "Z").
bool ShowsTaxDifference(const OrderHeader& header, const std::string& home_state);
// A credit's line: its label and the amount negated, after a page check.
void WriteCreditLine(Program& program, const std::string& label, float amount);
// A voucher's line: its P.V., B.V. and wholesale amount; no page check.
void WriteVoucherLine(Program& program, float pv, float bv, float cost);
// The blank line before the invoice message (no page check), and one line of
// the message (after a page check).
void WriteMessageBreak(Program& program);
void WriteMessageLine(Program& program, const std::string& text);
void EndInvoice(Program& program);
// Closes ORDER.FLE, asks how many copies and copies the file to the printer.
// A printer that is not ready shows the reason and asks "IS PRINTER READY?":
// "Y" prints the copy in progress again, any other answer stops printing and
// returns false. ORDER.FLE stays as it is either way.
bool PrintCopies(Program& program);
// Main-menu choice 2.
void ReprintLastOrder(Program& program);

}  // namespace kumro
