/*
 * Puts the order's running sums on the screen as the totals block. RecomputeTotals figures the
 * charges, draws the upper rows and leaves the last row to ShowTotalsRow, which EnterCredit also
 * calls by itself after a credit. The two share the cursor position kept in program.message.
 */
#include "completion/totals_block.h"

#include <string>

#include "app/program.h"
#include "order/totals.h"
#include "text/number_text.h"
#include "ui/order_screen.h"

namespace kumro {

void RecomputeTotals(Program& program) {
  OrderTotals& totals = program.order.totals;
  const OrderHeader& header = program.order.header;
  Screen& screen = program.screen;
  program.message.SavedCursorRow = screen.CursorRow();
  program.message.SavedCursorCol = screen.CursorCol();
  program.SetColors(program.editor.NormalColors);

  ShowAmountAt(program, kSubTotalRow, kPVColumn, totals.TotalPV);
  ShowAmountAt(program, kSubTotalRow, kBVColumn, totals.TotalBV);
  ShowAmountAt(program, kSubTotalRow, kCostColumn, totals.TotalCost);
  ShowAmountAt(program, kSubTotalRow, kSRPColumn, totals.TotalSRP);

  // Must come before the charge column is drawn: tax, handling and the order total are read from
  // totals only after this call has figured them.
  const bool handling_shown = FigureOrderTotal(totals, header, program.defaults.terms);
  ShowAmountAt(program, kSalesTaxRow, header.ChargeColumn(), totals.SalesTax);
  if (handling_shown) {
    ShowAmountAt(program, kTotalsHandlingRow, header.ChargeColumn(), totals.HandlingAmount);
  } else {
    // Not shown: blank the cell, so that an amount shown after an earlier
    // line does not stay on the screen without being in the total.
    screen.Locate(kTotalsHandlingRow, header.ChargeColumn());
    screen.Print(std::string(kAmountWidth, ' '));
  }
  ShowTotalsRow(program);
}

void ShowTotalsRow(Program& program) {
  const OrderTotals& totals = program.order.totals;
  const OrderHeader& header = program.order.header;
  program.SetColors(program.editor.NormalColors);
  ShowAmountAt(program, kTotalRow, kPVColumn, totals.TotalPV);
  ShowAmountAt(program, kTotalRow, kBVColumn, totals.TotalBV);
  // The balance is added for display only: 50.00 with a balance of 12.50 shows 62.50 while
  // OrderTotal stays 50.00, so redrawing never adds it twice.
  const float charged = header.BalanceShown ? totals.OrderTotal + header.PreviousBalance : totals.OrderTotal;
  ShowAmountAt(program, kTotalRow, header.ChargeColumn(), charged);
  program.screen.Locate(program.message.SavedCursorRow, program.message.SavedCursorCol);
}

}  // namespace kumro
