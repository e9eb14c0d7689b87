#pragma once
// The quantity of an order line: the keys of the quantity field, its small
// language (read in order/quantity.h), and the finished line's extension,
// order-file line and totals.
#include "order/quantity.h"

namespace kumro {

class Program;

enum class QuantityOutcome {
  kFinished,  // the line is written and counted; LineNumber is raised
  kDropped,   // the line row is blank; the same line is keyed again
  kAbort,     // the order was given up: a new order begins
};

// The quantity entry for the product standing on the line.
QuantityOutcome EnterQuantity(Program& program);

}  // namespace kumro
