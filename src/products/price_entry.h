#pragma once
// Keying the four values of a line by hand on its row: P.V., B.V., COST and,
// on a product row, S.R.P.
namespace kumro {

class Program;

// Runs PriceEntry only when all four values of the line are 0.
void PriceEntryIfEmpty(Program& program);
// The entry on row LineRow for program.order.line's PV, BV, Cost and SRP.
// Above row 18 (vouchers) three values with reversed signs.
void PriceEntry(Program& program);

}  // namespace kumro
