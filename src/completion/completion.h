#pragma once
// Order completion: from the last line through vouchers, credits, taxes,
// payment and message to the printed invoice and the next order.
namespace kumro {

class Program;

// Returns when the next order is to begin.
void CompleteOrder(Program& program);

}  // namespace kumro
