#include "orders/order_entry.h"

#include "completion/completion.h"
#include "app/program.h"
#include "orders/order_header.h"
#include "orders/order_lines.h"
#include "orders/quantity_entry.h"

namespace kumro {
namespace {

enum class LinesOutcome { kComplete, kAbort };

// Line entry: stock number, then quantity, line after line.
LinesOutcome EnterLines(Program& program) {
  for (;;) {
    switch (EnterStockNumber(program)) {
      case StockOutcome::kEndOrder: return LinesOutcome::kComplete;
      case StockOutcome::kAbort: return LinesOutcome::kAbort;
      case StockOutcome::kProduct: break;
    }
    if (EnterQuantity(program) == QuantityOutcome::kAbort) return LinesOutcome::kAbort;
  }
}

}  // namespace

void EnterOrders(Program& program) {
  for (;;) {
    // A DSYS.FLE replaced while the program ran stops it before an order is
    // keyed, not after, when its number could no longer be stored.
    program.data_set_lock.RequireStillNamed();
    ResetOrder(program);
    if (EnterOrderHeader(program) == HeaderOutcome::kLeave) return;
    if (EnterLines(program) == LinesOutcome::kAbort) continue;  // an aborted order starts anew
    // The lines are done: completion finishes the order, and the next order
    // begins; only an account below 1 leads back to the main menu.
    CompleteOrder(program);
  }
}

}  // namespace kumro
