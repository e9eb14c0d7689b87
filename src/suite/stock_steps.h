#pragma once
// The suite's stock steps while an order is keyed: the stock test of a line
// (short stock becomes a back order), the credit question (unsaleable goods
// become a return), the stock and history update of a finished line, the audit
// record of a credit keyed at completion, and the undoing of an order that is
// given up. The record work is in suite/stock_records.h.
namespace kumro {

class Program;

// The stock test of a line that is not a credit. When OnHand is below Qty
// (and the product is not marked "*") the quantity shipped is asked on the
// SHIP column: Esc cancels the line, Enter writes the back-order record for
// the rest; any other key beeps and asks again. A line whose values would not
// fit the files is refused with a message. False when the line is cancelled
// or refused; nothing is written then.
bool SuiteStockTest(Program& program);
// A credit line: are the goods still saleable? "N" writes a returns record.
// False when the line is refused (nothing written).
bool SuiteCreditQuestion(Program& program);
// After a finished line (LineNumber is still the line's): the product's
// stock, month quantity, second count and last date, the line's entries of
// the order's tables, and its audit record.
void SuiteUpdateStock(Program& program);
// The stock changes of the order's lines reversed, its back orders made to
// owe nothing; the counters stay, as the records they counted stay written.
// Nothing is done once the order's posting has begun.
void SuiteUndoStock(Program& program);

// Whether a credit keyed at completion has room for its audit record; shows
// why not when it has none (the credit is not taken then).
bool CreditAuditHasRoom(Program& program);
// The audit record of a credit keyed at completion (type -8), when the trail
// is kept.
void WriteCreditAudit(Program& program, float amount);

}  // namespace kumro
