#pragma once
// The quantity of an order line: its small language (units, C for cases,
// fractions, negative credits, 0 to drop), the keys of the quantity field,
// and the finished line's extension, order-file line and totals.
#include <string>
#include <string_view>

namespace kumro {

class Program;

enum class QuantityOutcome {
  kFinished,  // the line is written and counted; LineNumber is raised
  kDropped,   // the line row is blank; the same line is keyed again
  kAbort,     // the order was given up: a new order begins
};

// The quantity entry for the product standing on the line.
QuantityOutcome EnterQuantity(Program& program);

// A keyed quantity read by the quantity rules.
struct QuantityText {
  bool drop = false;     // 0, a lone C, an empty field
  bool refused = false;  // a fraction over 0: not a quantity at all
  bool cases = false;    // ends in C
  bool fraction = false; // holds a "/" before its end
  float qty = 0;         // units (a case quantity already multiplied out)
  std::string text;      // the text for the order file, right-justified in 5
};
QuantityText ReadQuantityText(std::string_view keyed, float case_qty);

}  // namespace kumro
