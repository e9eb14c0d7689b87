#include "order_entry/order_entry.h"

#include <string>

#include "app/program.h"
#include "completion/completion.h"
#include "invoice/unprinted_invoice.h"
#include "order_entry/order_header.h"
#include "order_entry/order_lines.h"
#include "order_entry/quantity_entry.h"
#include "ui/message_line.h"

namespace kumro {
namespace {

enum class LinesOutcome { kComplete, kAbort };

// A new order's header empties ORDER.FLE. When it holds a finished invoice
// that no copy has reached, the user is asked first, on the new order's form
// before anything of it is keyed: "N" goes back to the main menu with
// ORDER.FLE as it was, and the menu says how to print it.
bool MayBeginNewOrder(Program& program) {
  const auto unprinted = UnprintedInvoice(OrderFilePath(program));
  if (!unprinted) return true;
  const std::string number = std::to_string(*unprinted);
  if (AskQuestionText(program, "INVOICE " + number + " WAS NOT PRINTED. BEGIN A NEW ORDER ANYWAY? (Y/N)").Yes())
    return true;
  program.message.MenuNotices.push_back(NotPrintedText(*unprinted));
  return false;
}

// Line entry: stock number, then quantity, line after line.
LinesOutcome EnterLines(Program& program) {
  for (;;) {
    switch (EnterStockNumber(program)) {
      case StockOutcome::kEndOrder:
        return LinesOutcome::kComplete;
      case StockOutcome::kAbort:
        return LinesOutcome::kAbort;
      case StockOutcome::kProduct:
        break;
    }
    if (EnterQuantity(program) == QuantityOutcome::kAbort) return LinesOutcome::kAbort;
  }
}

}  // namespace

void EnterOrders(Program& program) {
  for (;;) {
    // A DSYS.FLE replaced while the program ran stops it before an order is
    // keyed, not after, when its number could no longer be stored.
    program.files.data_set_lock.RequireStillNamed();
    ResetOrder(program);
    if (!MayBeginNewOrder(program)) return;
    if (EnterOrderHeader(program) == HeaderOutcome::kLeave) return;
    if (EnterLines(program) == LinesOutcome::kAbort) continue;  // an aborted order starts anew
    // The lines are done: completion finishes the order, and the next order
    // begins; only an account below 1 leads back to the main menu.
    CompleteOrder(program);
  }
}

}  // namespace kumro
