#include "completion/completion.h"

#include <cmath>
#include <string>

#include "app/file_set.h"
#include "app/program.h"
#include "app/tables.h"
#include "completion/credit_payment.h"
#include "completion/journal_entry.h"
#include "completion/totals_block.h"
#include "input/field_editor.h"
#include "invoice/invoice_number.h"
#include "invoice/printing.h"
#include "invoice/tax_log.h"
#include "invoice/unprinted_invoice.h"
#include "order/totals.h"
#include "platform/whole_numbers.h"
#include "products/price_entry.h"
#include "text/number_text.h"
#include "ui/message_line.h"
#include "ui/order_screen.h"
#include "ui/popups.h"

namespace kumro {
namespace {

constexpr int kMessageColumn = 5;
constexpr int kMessageWidth = 70;

void ShowPreviousBalance(Program& program) {
  OrderHeader& header = program.order.header;
  if (header.PreviousBalance == 0) return;
  header.BalanceShown = ShowMessage(program, kMsgPrintPreviousBalance).Yes();
  if (!header.BalanceShown) {
    header.PreviousBalance = 0;
    return;
  }
  ClearInfoBox(program);
  RestoreColors(program);
  AddTotalsRow(program, kCompletionEntryRow);
  PrintAt(program, kCompletionEntryRow, kTotalsLabelCol + 1, "PREV BAL");  // right-aligned in the label cell
  ShowAmountAt(program, kCompletionEntryRow, header.ChargeColumn(), header.PreviousBalance);
  ShowTotalsRow(program);
}

// F2: a voucher's P.V., B.V. and wholesale amount, keyed as positive amounts
// and counted as negative ones. A retail order takes none.
void EnterVoucher(Program& program) {
  if (program.order.header.Retail()) return;
  ClearInfoBox(program);
  RestoreColors(program);
  AddTotalsRow(program, kCompletionEntryRow);
  PrintAt(program, kCompletionEntryRow, kTotalsLabelCol + 2, "VOUCHER");
  OrderLine& line = program.order.line;
  line.LineRow = kCompletionEntryRow;
  line.PV = 0;
  line.BV = 0;
  line.Cost = 0;
  PriceEntry(program);
  WriteVoucherLine(InvoiceFormOf(program), line.PV, line.BV, line.Cost);
  ApplyVoucher(program.order.totals, line.PV, line.BV, line.Cost);
  ShowTotalsRow(program);
}

// The key loop until F10 or a payment; returns whether F9 asked for a message.
bool CompletionKeys(Program& program) {
  bool message_wanted = false;
  for (;;) {
    WaitForKey(program, kMsgCompletionKeys);
    switch (program.editor.ExitKey) {
      case kExitF2:
        EnterVoucher(program);
        break;
      case kExitF3:
        EnterCredit(program);
        break;
      case kExitF4:
        ShowTaxSummary(program);
        break;
      case kExitF7:
        program.services.bookkeeping->EnterUnexpectedBackorders(program);
        program.order.line.LineRow = kCompletionEntryRow;
        break;
      case kExitF8:
        EnterPayment(program);
        return message_wanted;
      case kExitF9:
        message_wanted = true;
        break;
      case kExitF10:
        return message_wanted;
      default:
        program.console.Beep();
        break;
    }
  }
}

// The message printed at the foot of the invoice, typed line by line in any
// case of letters until an empty line.
void EnterInvoiceMessage(Program& program) {
  EditorSettings& editor = program.editor;
  WriteMessageBreak(InvoiceFormOf(program));
  ShowMessage(program, kMsgInvoiceMessage);
  editor.UpperCaseOn = 0;
  for (;;) {
    std::string text;
    AddTotalsRow(program, kInvoiceMessageRow);
    program.screen.Locate(kInvoiceMessageRow, kMessageColumn);
    EditField(program.console, editor, text, kMessageWidth, FieldFilter::Any());
    if (text.empty()) break;
    WriteMessageLine(InvoiceFormOf(program), text);
  }
  editor.UpperCaseOn = 1;
}

void CompletionScreen(Program& program) {
  WriteSubTotal(InvoiceFormOf(program));
  ShowPreviousBalance(program);
  const bool message_wanted = CompletionKeys(program);

  const OrderTotals& totals = program.order.totals;
  if (totals.VoucherPV != 0 || totals.VoucherBV != 0 || totals.VoucherCost != 0 || totals.CreditTotal != 0)
    WriteSubTotal(InvoiceFormOf(program));
  WriteClosingBlock(InvoiceFormOf(program));
  // The info box shows the figures the month-to-date block prints.
  ShowMonthToDate(program);
  WriteMonthToDateBlock(InvoiceFormOf(program));
  program.services.bookkeeping->ReleaseBackorders(program);
  if (message_wanted) EnterInvoiceMessage(program);
  EndInvoice(InvoiceFormOf(program));
}

// The invoice is finished: ORDER.FLE is closed, the advanced invoice number
// stored and the tax log appended before any copy is printed, so that no
// fault at the printer, signal or kill from here on gives the number to a
// second invoice or loses the order's tax line. After the highest number an
// int16 holds the stored number is 0, and numbering starts again at 1.
void RecordFinishedInvoice(Program& program) {
  program.invoice.file.Close();
  program.sys.sys_last_invoice =
      StoredLastInvoice(static_cast<int>(RoundEvenToLong(program.order.header.InvoiceNumber)));
  WriteSystemRecord(program.files, program.sys);
  if (program.order.header.TaxTableIndex != 0) AppendTaxLog(program.order, program.tables.TaxRate);
}

}  // namespace

void CompleteOrder(Program& program) {
  program.order.line.LineRow = kCompletionEntryRow;
  program.order.totals.SalesAmount = program.order.totals.OrderTotal;
  CompletionScreen(program);
  // The journal first, then the number: a kill between the two leaves a
  // finished ORDER.FLE numbered above the stored number, which the next
  // start stores. The journal also closes ORDER.FLE, so that the suite's
  // posting, which stores the number with its counters, starts on a finished
  // invoice that nothing ending the run throws away.
  RecordInJournal(program);
  program.services.bookkeeping->PostOrder(program);
  RecordFinishedInvoice(program);
  // A printer given up on leaves ORDER.FLE whole for menu choice 2; the order
  // is finished all the same, and the user is told that no copy was printed.
  PrintCopies(program);
  if (const auto unprinted = UnprintedInvoice(OrderFilePath(program)))
    ShowWarningUntilKey(program, NotPrintedText(*unprinted));
}

}  // namespace kumro
