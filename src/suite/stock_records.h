#pragma once
// The suite's stock bookkeeping at the level of its records: what a finished
// line does to its product, the back-order, returns and audit records it
// writes, the check that all of it fits the files' 16-bit fields before any
// of it is written, and the undoing of an aborted order. Nothing here talks
// to the user; suite/stock_steps.h asks the questions.
#include <string>

#include "records/audit_record.h"
#include "records/backorder_record.h"
#include "records/product_record.h"
#include "records/random_file.h"
#include "records/returns_record.h"
#include "records/system_record.h"

namespace kumro {

// Whether the audit trail is kept: character 6 of sys_options is "Y".
bool AuditTrailOn(const SystemRecord& sys);
// Whether audit records are written: the trail is on and AUDTRL.FLE open.
bool AuditKept(const SystemRecord& sys, const RandomFile& audit_trail);
// Whether bit 0 of sys_option_bits asks for the product's second count.
bool SecondCountOn(const SystemRecord& sys);

// The order's invoice number as the back-order, saved-order and audit records
// store it: a whole number kept in a double, as a long so that one past the
// 16-bit range is seen before it is stored.
long RecordInvoiceNumber(double invoice_number);

// An audit entry of `date`, `invoice`, `type`, its two values and `account`,
// with a blank stock number and quantity 0 (a product line sets its own).
AuditRecord NewAuditEntry(float date, long invoice, int type, float value_a, float value_b, int account);

// What one line is about to write, for LineRefusal.
struct LineStockPlan {
  long units = 0;             // the line's quantity in units, rounded (negative: a credit)
  bool backorder = false;     // a back-order record is written...
  long backordered = 0;       // ...owing this many
  long returned = 0;          // units returned unsaleable on a credit; 0 for none
  bool audit = false;         // an audit record is written
  long invoice = 0;           // the invoice number the records carry
  int month_column = 1;       // the current month's column (1-12)
  bool second_count = false;  // the product's second count takes the units too
};

// The text the line is refused with when a value it would store does not fit
// its 16-bit field, or a counter has no room for its record; empty when all of
// it fits. Refused, the line writes nothing.
std::string LineRefusal(const ProductRecord& product, const SystemRecord& sys, const LineStockPlan& plan);

// The records a line writes, each appended at the count of the working system
// record (which is raised; writing it back is the caller's business).
// A new back order of the working date, `account`, `invoice`, product record
// `product` and `quantity`, with a blank flag.
BackorderRecord NewBackorder(float date, int account, int invoice, int product, int quantity);
long AppendLineBackorder(RandomFile& backorders, SystemRecord& sys, float date, int account, int invoice, int product,
                         int quantity);
long AppendLineReturn(RandomFile& returns, SystemRecord& sys, float date, int product, int quantity);

// A finished line's change to its product record (the caller writes it):
// unless its goods came back unsaleable, on hand becomes `on_hand_read` less
// the units and the month's quantity `month_qty_read` plus them (a saleable
// credit, negative, raises the stock); the second count takes the units when
// asked for; the last date becomes `date`.
struct StockBooking {
  int units = 0;
  int on_hand_read = 0;    // prod_on_hand as the line read it
  int month_qty_read = 0;  // the current month's quantity as the line read it
  bool unsaleable_credit = false;
  int month_column = 1;
  bool second_count = false;
  float date = 0;
};
void BookLineStock(ProductRecord& product, const StockBooking& booking);

// Reverses one line's booking on its product record (the caller writes it):
// `qty` units, `special` back-ordered (or, on a credit, returned unsaleable).
void UndoLineStock(ProductRecord& product, int qty, int special, int month_column, bool second_count);

// The back orders written after the first `count_at_start` that belong to
// `account` and `invoice` owe nothing any more (quantity 0), so that they are
// never released. Returns how many were written.
int CancelOrderBackorders(RandomFile& backorders, const SystemRecord& sys, int count_at_start, int account,
                          int invoice);

}  // namespace kumro
