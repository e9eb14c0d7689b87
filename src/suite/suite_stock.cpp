#include "suite/suite_stock.h"

#include "app/program.h"

namespace kumro {

// The suite's bookkeeping is built on these seams; the standalone edition's
// bookkeeping switch (3) turns them off.
bool ShortStockStep(Program&) { return true; }
bool CreditStep(Program&) { return true; }
void UpdateStockAndHistory(Program&) {}
void UndoOrderStock(Program&) {}

}  // namespace kumro
