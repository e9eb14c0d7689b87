#pragma once
// The suite edition's stock work on order lines: reading the account, the
// short-stock step, the credit question, the stock and history update, and
// undoing an aborted order's stock changes. The standalone edition keeps no
// stock, so there these do nothing.
namespace kumro {

class Program;

// Short stock (OnHand below Qty). Returns false when the line is cancelled.
bool ShortStockStep(Program& program);
// A credit line (negative Qty). Returns false when the line is cancelled.
bool CreditStep(Program& program);
// After a finished line: stock, back orders, history, audit.
void UpdateStockAndHistory(Program& program);
// An aborted order: the stock changes of its lines are undone.
void UndoOrderStock(Program& program);

}  // namespace kumro
