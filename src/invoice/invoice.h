#pragma once
// The invoice in ORDER.FLE: the page check and page header, the product and
// back-order lines, the sub-total, the closing block, the month-to-date block
// and the end of the invoice. The writer works on the parts in an InvoiceForm
// and never draws; invoice/printing.h makes one from the program and prints
// the copies.
#include <string>

#include "app/order_state.h"
#include "app/tables.h"
#include "records/random_file.h"
#include "records/system_record.h"

namespace kumro {

// What the invoice writer reads and writes: ORDER.FLE and its page state, the
// order (its header, line, totals and month to date), and what the pages print
// from elsewhere: the header lines, text blocks and terms labels of the
// tables, the system record's date text and home state, DSYS.FLE (whether it
// holds the text blocks), the terms, and whether the month-to-date figures
// include the order.
struct InvoiceForm {
  InvoiceState& invoice;
  Order& order;
  const ProgramTables& tables;
  const SystemRecord& sys;
  const RandomFile& system_file;
  Terms terms;
  bool month_includes_order;
};

// Starts a new page (form feed, header) when the page is full or none is begun.
void PageCheck(const InvoiceForm& form);
void WritePageHeader(const InvoiceForm& form);
// The print line of the finished order line (and its back-order line).
void WriteProductLine(const InvoiceForm& form);
void WriteSubTotal(const InvoiceForm& form);
// The closing block; settles the order's totals on the way.
void WriteClosingBlock(const InvoiceForm& form);
// Figures the order's month to date and, on a wholesale order, writes it.
void WriteMonthToDateBlock(const InvoiceForm& form);
// Whether a wholesale invoice's month-to-date block carries the tax
// difference (when it is not 0): for a customer of another state than the
// distributor's, or rates taken from the tax-code table (not code "Z").
bool ShowsTaxDifference(const OrderHeader& header, const std::string& home_state);
// A credit's line: its label and the amount negated, after a page check.
void WriteCreditLine(const InvoiceForm& form, const std::string& label, float amount);
// A voucher's line: its P.V., B.V. and wholesale amount; no page check.
void WriteVoucherLine(const InvoiceForm& form, float pv, float bv, float cost);
// The blank line before the invoice message (no page check), and one line of
// the message (after a page check).
void WriteMessageBreak(const InvoiceForm& form);
void WriteMessageLine(const InvoiceForm& form, const std::string& text);
void EndInvoice(const InvoiceForm& form);

}  // namespace kumro
