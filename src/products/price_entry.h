#pragma once
// Keying the four values of a line by hand on its row: P.V., B.V., COST and,
// on a product row, S.R.P.
namespace kumro {

class Program;

// How a field that the user leaves as it started is taken.
enum class UnchangedField {
  // The run's TextChanged latch decides: once any field has changed, every
  // later text is read back; the starting text has no sign.
  kReadOnceChanged,
  // Not read back: the value stays exactly as it was, whatever another field
  // did; the starting text keeps a minus sign. For values taken from a
  // product, whose text would round them.
  kKept,
};

// Runs PriceEntry only when all four values of the line are 0.
void PriceEntryIfEmpty(Program& program);
// The entry on row LineRow for program.order.line's PV, BV, Cost and SRP.
// Above row 18 (vouchers) three values with reversed signs.
void PriceEntry(Program& program, UnchangedField unchanged = UnchangedField::kReadOnceChanged);

}  // namespace kumro
