#pragma once
// The totals block of the order form, rows 20 to 23.
namespace kumro {

class Program;

// Figures handling, tax and the order total and redraws rows 20 to 23 in the
// normal colours. Saves the cursor in SavedCursorRow/Col first.
void RecomputeTotals(Program& program);
// Rewrites row 23 and puts the cursor back where it was last saved.
void ShowTotalsRow(Program& program);

}  // namespace kumro
