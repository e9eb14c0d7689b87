#pragma once
// The invoice in ORDER.FLE: the page check and page header, the product and
// back-order lines, the sub-total, the closing block, the month-to-date block,
// the end of the invoice, and the printing of copies.
namespace kumro {

class Program;

// Starts a new page (form feed, header) when the page is full or none is begun.
void PageCheck(Program& program);
void WritePageHeader(Program& program);
// The print line of the finished order line (and its back-order line).
void WriteProductLine(Program& program);
void WriteSubTotal(Program& program);
void WriteClosingBlock(Program& program);
void WriteMonthToDateBlock(Program& program);
void EndInvoice(Program& program);
// Closes ORDER.FLE, asks how many copies and copies the file to the printer.
void PrintCopies(Program& program);
// Main-menu choice 2.
void ReprintLastOrder(Program& program);

}  // namespace kumro
