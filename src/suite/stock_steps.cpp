#include "suite/stock_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/file_set.h"
#include "app/program.h"
#include "input/field_editor.h"
#include "platform/whole_numbers.h"
#include "records/record_append.h"
#include "suite/stock_records.h"
#include "text/number_text.h"
#include "ui/message_line.h"
#include "ui/order_form_geometry.h"

namespace kumro {
namespace {

constexpr int kShipWidth = 4;
constexpr int kCreditAuditType = -8;

bool AuditKept(const Program& program) { return AuditKept(program.sys, program.files.audit_trail); }

long InvoiceOf(const Program& program) { return RecordInvoiceNumber(program.order.header.InvoiceNumber); }

float WorkingDate(const Program& program) { return static_cast<float>(program.date.WorkingDate); }

// What every line writes whatever the stock test finds: its product's
// quantities and, with the trail kept, its audit record.
LineStockPlan PlanFor(const Program& program, long units) {
  LineStockPlan plan;
  plan.units = units;
  plan.audit = AuditKept(program);
  plan.invoice = InvoiceOf(program);
  plan.month_column = program.date.MonthColumn;
  plan.second_count = SecondCountOn(program.sys);
  return plan;
}

// True when the line fits; otherwise it is refused with the reason.
bool LineFits(Program& program, const LineStockPlan& plan) {
  const std::string refusal = LineRefusal(program.order.line.product, program.sys, plan);
  if (refusal.empty()) return true;
  ShowMessageText(program, refusal);
  return false;
}

// The records appended for a line are counted in the system record at once:
// a run that ends before the order is finished must not leave the counters
// behind the records, where the next ones would overwrite them.
void KeepCounters(Program& program) { WriteSystemRecord(program.files, program.sys); }

bool CaseLine(const std::string& qty_text) {
  const size_t last = qty_text.find_last_not_of(' ');
  return last != std::string::npos && qty_text[last] == 'C';
}

// Asks the quantity shipped on the SHIP column until Enter or Esc; empty for
// Esc.
bool AskShipped(Program& program, std::string& shipped) {
  const OrderLine& line = program.order.line;
  for (;;) {
    shipped = "0";
    program.screen.Locate(line.LineRow, kShipCol);
    EditField(program.console, program.editor, shipped, kShipWidth, FieldFilter::Only("0123456789"));
    if (program.editor.ExitKey == kExitEsc) return false;
    if (program.editor.ExitKey == kExitEnter) return true;
    program.console.Beep();
  }
}

}  // namespace

bool SuiteStockTest(Program& program) {
  Order& order = program.order;
  OrderLine& line = order.line;
  const int n = line.LineNumber;
  order.LineSpecial[n] = 0;
  LineStockPlan plan = PlanFor(program, RoundHalfAwayToLong(line.Qty));
  if (!(static_cast<float>(line.OnHand) < line.Qty) || line.product.prod_flag == "*") return LineFits(program, plan);

  // What is short; Enter on the shipped quantity 0 back-orders all of it.
  line.QtyBackordered =
      static_cast<int>(line.OnHand < 1 ? RoundHalfAwayToLong(line.Qty) : RoundHalfAwayToLong(line.Qty - line.OnHand));
  ShowMessage(program, kMsgNotEnoughInventory);
  program.console.Beep();
  program.console.Beep();
  std::string shipped_text;
  if (!AskShipped(program, shipped_text)) return false;
  const double shipped = ValText(shipped_text);
  const long backordered = shipped > line.Qty ? 0 : RoundHalfAwayToLong(line.Qty - shipped);

  plan.backorder = true;
  plan.backordered = backordered;
  if (!LineFits(program, plan)) return false;
  AppendLineBackorder(program.files.backorders, program.sys, WorkingDate(program), order.header.AccountNumber,
                      static_cast<int>(plan.invoice), line.ProductRecord, static_cast<int>(backordered));
  KeepCounters(program);
  line.QtyBackordered = static_cast<int>(backordered);
  line.product.prod_backordered += line.QtyBackordered;
  order.LineSpecial[n] = line.QtyBackordered;
  return true;
}

bool SuiteCreditQuestion(Program& program) {
  Order& order = program.order;
  OrderLine& line = order.line;
  const int n = line.LineNumber;
  order.LineSpecial[n] = 0;
  LineStockPlan plan = PlanFor(program, RoundHalfAwayToLong(line.Qty));
  if (ShowMessage(program, kMsgGoodsSaleable).Yes()) return LineFits(program, plan);

  plan.returned = std::labs(plan.units);
  if (!LineFits(program, plan)) return false;
  const int returned = static_cast<int>(plan.returned);
  AppendLineReturn(program.files.returns, program.sys, WorkingDate(program), line.ProductRecord, returned);
  KeepCounters(program);
  line.product.prod_returned_a += returned;
  line.product.prod_returned_b += returned;
  order.LineSpecial[n] = returned;
  return true;
}

void SuiteUpdateStock(Program& program) {
  Order& order = program.order;
  OrderLine& line = order.line;
  const int n = line.LineNumber;
  if (n < 1 || n > kMaxOrderLines) return;

  // Halves away from zero; a case line's Qty is in cases again by now.
  long units = RoundHalfAwayToLong(line.Qty);
  if (CaseLine(line.QtyText)) units *= RoundHalfAwayToLong(line.CaseQty);

  StockBooking booking;
  booking.units = static_cast<int>(units);
  booking.on_hand_read = line.OnHand;
  booking.month_qty_read = line.MonthQty;
  booking.unsaleable_credit = units < 0 && order.LineSpecial[n] > 0;
  booking.month_column = program.date.MonthColumn;
  booking.second_count = SecondCountOn(program.sys);
  booking.date = WorkingDate(program);
  BookLineStock(line.product, booking);
  line.product.Write(program.files.products, line.ProductRecord);
  // Only a product written is undone when the order is given up.
  order.LineProduct[n] = line.ProductRecord;
  order.LineQty[n] = booking.units;

  if (!AuditKept(program)) return;
  AuditRecord entry = NewAuditEntry(WorkingDate(program), InvoiceOf(program), std::max(line.product.prod_group, 0),
                                    line.SRP, line.Cost, order.header.AccountNumber);
  // The product's own stock number: the key field may hold another product's
  // from a browse, or an eaches key.
  entry.aud_stock_no = line.product.prod_stock_no;
  entry.aud_quantity = booking.units;
  AppendAudit(program.files.audit_trail, program.sys, entry);
  KeepCounters(program);
}

void SuiteUndoStock(Program& program) {
  Order& order = program.order;
  if (order.PostingBegun) return;
  const bool second_count = SecondCountOn(program.sys);
  for (int n = kMaxOrderLines; n >= 1; --n) {
    const int record = order.LineProduct[n];
    if (record >= 1 && record <= program.files.ProductCount) {
      ProductRecord product = ProductRecord::Read(program.files.products, record);
      UndoLineStock(product, order.LineQty[n], order.LineSpecial[n], program.date.MonthColumn, second_count);
      product.Write(program.files.products, record);
    }
    order.LineProduct[n] = 0;
    order.LineQty[n] = 0;
    order.LineSpecial[n] = 0;
  }
  if (program.files.backorders.IsOpen()) {
    CancelOrderBackorders(program.files.backorders, program.sys, order.BackorderCountAtStart,
                          order.header.AccountNumber, static_cast<int>(InvoiceOf(program)));
  }
}

bool CreditAuditHasRoom(Program& program) {
  if (!AuditKept(program)) return true;
  if (!CountHasRoom(program.sys.sys_audit_count)) {
    ShowMessageText(program, std::string(kAuditFileName) + " IS FULL - CREDIT REFUSED -");
    return false;
  }
  if (!FitsInt16(InvoiceOf(program))) {
    ShowMessageText(program, "INVOICE NUMBER TOO LARGE - CREDIT REFUSED -");
    return false;
  }
  return true;
}

void WriteCreditAudit(Program& program, float amount) {
  if (!AuditKept(program)) return;
  // A credit names no product: blank stock number, quantity 0.
  const AuditRecord entry = NewAuditEntry(WorkingDate(program), InvoiceOf(program), kCreditAuditType, amount, amount,
                                          program.order.header.AccountNumber);
  AppendAudit(program.files.audit_trail, program.sys, entry);
  KeepCounters(program);
}

}  // namespace kumro
