/*
 * Turns one order line into changes to its records and takes them back again. A caller fills a
 * plan and passes it to LineRefusal before appending or booking anything, since the booking code
 * checks no ranges itself. Appends work against the counts of the working system record, while
 * BookLineStock and UndoLineStock change only the product in memory. Giving up an order takes
 * UndoLineStock for its lines and CancelOrderBackorders for its back orders.
 */
#include "suite/stock_records.h"

#include <algorithm>
#include <cstdlib>

#include "platform/whole_numbers.h"
#include "records/record_append.h"

namespace kumro {
namespace {

std::string FullFile(const char* name) { return std::string(name) + " IS FULL - LINE REFUSED -"; }

}  // namespace

bool AuditTrailOn(const SystemRecord& sys) { return sys.sys_options.size() >= 6 && sys.sys_options[5] == 'Y'; }

bool AuditKept(const SystemRecord& sys, const RandomFile& audit_trail) {
  return AuditTrailOn(sys) && audit_trail.IsOpen();
}

bool SecondCountOn(const SystemRecord& sys) { return (sys.sys_option_bits & 0x01) != 0; }

long RecordInvoiceNumber(double invoice_number) { return RoundHalfAwayToLong(invoice_number); }

AuditRecord NewAuditEntry(float date, long invoice, int type, float value_a, float value_b, int account) {
  AuditRecord entry = AuditRecord::Blank();
  entry.aud_date = date;
  entry.aud_invoice = static_cast<int>(invoice);
  entry.aud_type = type;
  entry.aud_value_a = value_a;
  entry.aud_value_b = value_b;
  entry.aud_account = account;
  return entry;
}

std::string LineRefusal(const ProductRecord& product, const SystemRecord& sys, const LineStockPlan& plan) {
  if (plan.backorder && !CountHasRoom(sys.sys_backorder_count)) return FullFile(kBackorderFileName);
  if (plan.returned > 0 && !CountHasRoom(sys.sys_returns_count)) return FullFile(kReturnsFileName);
  if (plan.audit && !CountHasRoom(sys.sys_audit_count)) return FullFile(kAuditFileName);
  // A returns record carries no invoice number, so a line writing only that one passes here
  // whatever the number is.
  if ((plan.backorder || plan.audit) && !FitsInt16(plan.invoice)) return "INVOICE NUMBER TOO LARGE - LINE REFUSED -";

  const int column = std::clamp(plan.month_column, 1, 12);
  const long units = plan.units;
  bool fits = FitsInt16(units);
  // An unsaleable credit leaves on hand and the month's quantity alone, so they are tested only
  // without one. With 10 on hand and 40 this month, 12 units would store -2 and 52.
  if (plan.returned == 0) {
    fits = fits && FitsInt16(product.prod_on_hand - units) && FitsInt16(product.prod_month_qty[column - 1] + units);
  }
  if (plan.second_count) fits = fits && FitsInt16(product.prod_second_count + units);
  if (plan.backorder)
    fits = fits && FitsInt16(plan.backordered) && FitsInt16(product.prod_backordered + plan.backordered);
  if (plan.returned > 0) {
    fits = fits && FitsInt16(plan.returned) && FitsInt16(product.prod_returned_a + plan.returned) &&
           FitsInt16(product.prod_returned_b + plan.returned);
  }
  if (!fits) return "QUANTITY TOO LARGE FOR THE FILES - LINE REFUSED -";
  return {};
}

BackorderRecord NewBackorder(float date, int account, int invoice, int product, int quantity) {
  BackorderRecord entry = BackorderRecord::Blank();
  entry.bo_date = date;
  entry.bo_account = account;
  entry.bo_invoice = invoice;
  entry.bo_product = product;
  entry.bo_quantity = quantity;
  entry.bo_flag = "  ";
  return entry;
}

long AppendLineBackorder(RandomFile& backorders, SystemRecord& sys, float date, int account, int invoice, int product,
                         int quantity) {
  return AppendBackorder(backorders, sys, NewBackorder(date, account, invoice, product, quantity));
}

long AppendLineReturn(RandomFile& returns, SystemRecord& sys, float date, int product, int quantity) {
  ReturnsRecord entry = ReturnsRecord::Blank();
  entry.ret_date = date;
  entry.ret_product = product;
  entry.ret_quantity = quantity;
  return AppendReturn(returns, sys, entry);
}

void BookLineStock(ProductRecord& product, const StockBooking& booking) {
  // The check, the booking and the undo clamp alike, so all three reach the same month and the
  // index stays within 0 to 11.
  const int column = std::clamp(booking.month_column, 1, 12);
  if (!booking.unsaleable_credit) {
    // Set from the quantities the line read, replacing what the record holds now; the second count
    // below is added to the record's own value instead.
    product.prod_on_hand = booking.on_hand_read - booking.units;
    product.prod_month_qty[column - 1] = booking.month_qty_read + booking.units;
  }
  if (booking.second_count) product.prod_second_count += booking.units;
  product.prod_last_date = booking.date;
}

void UndoLineStock(ProductRecord& product, int qty, int special, int month_column, bool second_count) {
  const int column = std::clamp(month_column, 1, 12);
  // The sign of qty decides what special counts. A sale of 12 with 5 back-ordered puts 12 back on
  // hand and takes 12 off the month and 5 off the back-ordered total.
  if (qty < 0 && special > 0) {
    // Goods returned unsaleable never went back into stock.
    product.prod_returned_a -= special;
    product.prod_returned_b -= special;
  } else {
    product.prod_on_hand += qty;
    product.prod_month_qty[column - 1] -= qty;
    if (special > 0) product.prod_backordered -= special;
  }
  if (second_count) product.prod_second_count -= qty;
}

int CancelOrderBackorders(RandomFile& backorders, const SystemRecord& sys, int count_at_start, int account,
                          int invoice) {
  int cancelled = 0;
  // With 7 counted at the start and 9 now, entries 8 and 9 are examined; older back orders are
  // never touched.
  const long first = std::max(count_at_start, 0) + 1;
  for (long n = first; n <= sys.sys_backorder_count; ++n) {
    const long record = BackorderRecordNumber(n);
    BackorderRecord entry = BackorderRecord::Read(backorders, record);
    // Skipping entries already at 0 means a second run writes nothing and returns 0.
    if (entry.bo_account != account || entry.bo_invoice != invoice || entry.bo_quantity == 0) continue;
    entry.bo_quantity = 0;
    entry.Write(backorders, record);
    ++cancelled;
  }
  return cancelled;
}

}  // namespace kumro
