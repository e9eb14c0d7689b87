#pragma once
// The product lines of an order: choosing the line row, the stock-number
// entry and its keys, the look-up with the eaches translation, the product
// read and its unit pricing, the status question and the abort question.
#include <string>
#include <string_view>

namespace kumro {

class Program;

enum class StockOutcome {
  kProduct,   // a product stands on the line, ready for its quantity
  kEndOrder,  // an empty stock number (or a full order): on to completion
  kAbort,     // the order was given up: a new order begins
};

// Stock-number entry for the line LineNumber, until a product is taken, the
// lines end or the order is aborted.
StockOutcome EnterStockNumber(Program& program);

// The next (PgDn and the other browse keys) or previous (PgUp) product in
// stock-number order; returns its record number or kNotFound. The line's eaches
// request is dropped: a browsed product is priced by the unit.
int BrowseProduct(Program& program, int exit_key);

// Reads product `record` onto the line and runs the status question. True
// when the product stands on the line for its quantity; false when the line
// was dropped (not on file, or "N" to the status question) and its row blanked.
bool TakeProduct(Program& program, int record);

// Reads the line's product (ProductRecord) again and redraws the line; false
// when it no longer counts as on file.
bool ReadLineProduct(Program& program);

// Question "ABORT ORDER?"; on "Y" ORDER.FLE is left empty, the suite's stock
// changes are undone and true is returned.
bool AskAbortOrder(Program& program);

}  // namespace kumro
