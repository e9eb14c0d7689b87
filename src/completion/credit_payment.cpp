#include "completion/credit_payment.h"

#include <optional>
#include <string>

#include "app/program.h"
#include "app/tables.h"
#include "completion/totals_block.h"
#include "input/field_editor.h"
#include "input/screen_routines.h"
#include "invoice/printing.h"
#include "order/totals.h"
#include "platform/cp437.h"
#include "suite/stock_steps.h"
#include "text/format_rules.h"
#include "text/number_text.h"
#include "ui/message_line.h"
#include "ui/order_screen.h"

namespace kumro {
namespace {

constexpr int kCreditRow = kCompletionEntryRow;
// The payment field holds any amount the screen's singles carry to the cent:
// a sign, five digits, the point and two decimals (-25344.55). It ends where
// the 7-cell amount column ends and so reaches over the column's rule and the
// cell before it while the amount is keyed; both are drawn again after.
constexpr int kPaymentWidth = 9;
constexpr int kPaymentLead = kPaymentWidth - kAmountWidth;

constexpr std::string_view kEmptyTotalsRow =
    "│                                    │         │               │       │       │";

int FirstScrolledRow(const Program& program) {
  const int line_number = program.order.line.LineNumber;
  if (line_number < 1 || line_number > kVisibleLines) return kFirstLineRow;
  return line_number + kFirstLineRow - 1;
}

void ShowAmount(Program& program, int row, float amount) {
  RestoreColors(program);
  ShowAmountAt(program, row, program.order.header.ChargeColumn(), amount);
}

// An amount keyed in the charge column of `row`.
float KeyAmount(Program& program, int row, std::string text, const char* allowed) {
  program.screen.Locate(row, program.order.header.ChargeColumn());
  EditField(program.console, program.editor, text, kAmountWidth, FieldFilter::Only(allowed));
  return static_cast<float>(ValText(text));
}

// The payment, keyed in the wider field that ends with the charge column.
float KeyPayment(Program& program, int row, std::string text, const char* allowed) {
  const int column = program.order.header.ChargeColumn();
  program.screen.Locate(row, column - kPaymentLead);
  EditField(program.console, program.editor, text, kPaymentWidth, FieldFilter::Only(allowed));
  static const std::string rule = Cp437(" │");
  RestoreColors(program);
  PrintAt(program, row, column - kPaymentLead, rule);
  return static_cast<float>(ValText(text));
}

// The kind of credit by its key: its label; nullopt for Esc.
std::optional<LabelId> ChooseCreditKind(Program& program) {
  for (;;) {
    WaitForKey(program, kMsgCreditKeys);
    switch (program.editor.ExitKey) {
      case kExitF2:
        return kLabelCoupon;
      case kExitF3:
        return kLabelSenior;
      case kExitF4:
        return kLabelTradeIn;
      case kExitF7:
        return kLabelDiscount;
      case kExitEsc:
        return std::nullopt;
      default:
        program.console.Beep();
        break;
    }
  }
}

}  // namespace

void AddTotalsRow(Program& program, int bottom_row) {
  if (bottom_row != kCompletionEntryRow && bottom_row != kPaymentRow && bottom_row != kInvoiceMessageRow)
    bottom_row = kCompletionEntryRow;
  ScrollWindow(program.screen, 1, FirstScrolledRow(program), 80, bottom_row, 1);
  if (bottom_row != kInvoiceMessageRow) {
    static const std::string row = Cp437(kEmptyTotalsRow);
    RestoreColors(program);
    PrintAt(program, bottom_row, 1, row);
    const ColorPair normal = program.editor.NormalColors;
    program.SetColors(normal.bg, normal.fg);
    PrintAt(program, bottom_row, InfoBox::kLeft, std::string(InfoBox::kWidth, ' '));
    RestoreColors(program);
  }
  program.screen.Locate(bottom_row, 1);
}

void EnterCredit(Program& program) {
  const std::optional<LabelId> chosen = ChooseCreditKind(program);
  if (!chosen) return;
  const LabelId kind = *chosen;
  // The suite's audit trail takes every credit: one it has no room for is not
  // taken at all.
  if (program.Suite() && !CreditAuditHasRoom(program)) return;
  AddTotalsRow(program, kCreditRow);
  const std::string& label = program.tables.Labels[kind];
  RestoreColors(program);
  PrintAt(program, kCreditRow, kTotalsLabelCol, RightJustify(label, kTotalsLabelWidth));
  const float amount = KeyAmount(program, kCreditRow, " ", "0123456789.-");
  ShowAmount(program, kCreditRow, -amount);
  WriteCreditLine(InvoiceFormOf(program), label, amount);
  program.order.credits.push_back(InvoiceCredit{label, amount});
  ApplyCredit(program.order.totals, kind, amount);
  if (program.Suite()) WriteCreditAudit(program, amount);
  ShowTotalsRow(program);
}

void EnterPayment(Program& program) {
  const OrderTotals& totals = program.order.totals;
  const float balance = program.order.header.PreviousBalance;
  AddTotalsRow(program, kPaymentRow);
  RestoreColors(program);
  PrintAt(program, kPaymentRow, kTotalsLabelCol, " AMT PAID");
  // The amount owed is proposed as the cents it shows: the single the sums
  // leave (79.95999 for 79.96) would not fit the field and lose its first
  // digit, and Enter would take 9.96 as paid. An amount owed below zero (a
  // credit larger than the order) keeps its sign, and only then may a minus
  // sign be keyed: paid out, it settles the order as any payment does.
  const double owed = RoundCents(totals.OrderTotal + balance);
  const bool refund = owed < 0;
  const std::string proposal = StartingText(owed, kPaymentWidth, true);
  const float keyed = KeyPayment(program, kPaymentRow, proposal, refund ? "0123456789.-" : "0123456789.");
  ApplyPayment(program.order.totals, keyed);
  ShowAmount(program, kPaymentRow, totals.AmountPaid);

  AddTotalsRow(program, kPaymentRow);
  RestoreColors(program);
  PrintAt(program, kPaymentRow, kTotalsLabelCol, "  AMT DUE");
  // What the invoice will print as due once the order is settled.
  ShowAmount(program, kPaymentRow, balance + AmountLeftOwing(totals.OrderTotal, totals.AmountPaid));
}

}  // namespace kumro
