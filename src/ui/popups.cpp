/*
 * Writes figures of the current order into the four rows of the info box. Each display clears the
 * box first, which also sets its colours, and then places labels and formatted numbers at fixed
 * columns through PrintAt. ShowMonthToDate and ShowTaxSummary end in the normal colours, while
 * ShowProductInfo leaves the box colours in force. ShowMonthToDate is a calculation as well: it
 * replaces program.order.month, whereas the other two only read the order.
 */
#include "ui/popups.h"

#include <string>

#include "app/program.h"
#include "order/bonus.h"
#include "order/month_column.h"
#include "text/format_rules.h"
#include "text/number_text.h"
#include "ui/message_line.h"
#include "ui/order_screen.h"

namespace kumro {
namespace {

// A label-table entry; an entry past the table reads as empty.
const std::string& Label(const Program& program, LabelId entry) {
  // The function returns a reference, so the empty text has to outlive the call.
  static const std::string kEmpty;
  if (entry < 0 || entry >= static_cast<int>(program.tables.Labels.size())) return kEmpty;
  return program.tables.Labels[entry];
}

// The columns of the displays' second figures in a row of the info box.
constexpr int kProductInfoRightCol = 24;  // CASE QTY, ON ORDER; ON HAND one further, aligned to them
// The left figure is a label of 9 and a number of 8 from column 2, ending at 18. The right one,
// equally long, runs from 20 to 36, just inside the box edge at 37.
constexpr int kMonthToDateRightCol = 20;  // B.V. MTD, EST BONUS
constexpr int kTaxSumCol = 11;            // a category's retail sum and tax, after its label

}  // namespace

void ShowProductInfo(Program& program) {
  const OrderLine& line = program.order.line;
  const ProductRecord& product = line.product;
  constexpr int kLeft = InfoBox::kLeft;
  ClearInfoBox(program);
  const LabelId status = LabelAt(kLabelFirstStatus, StatusIndex(product.prod_status));
  PrintAt(program, InfoBox::Row(0), kLeft, "STATUS " + Label(program, status));
  PrintAt(program, InfoBox::Row(0), kProductInfoRightCol, "CASE QTY" + NumberText(line.CaseQty));
  // The category is stored as text and serves as an offset into the labels. Label checks the
  // result only against the whole table, not against the number of categories.
  const int category = static_cast<int>(ValText(product.prod_tax_category));
  PrintAt(program, InfoBox::Row(1), kLeft, "TAX RATE " + Label(program, LabelAt(kLabelFirstCategory, category)));
  // No quantity on order is recorded anywhere.
  PrintAt(program, InfoBox::Row(1), kProductInfoRightCol, "ON ORDER" + NumberText(0));
  // The percentage is stored in hundredths: 250 on file shows as 2.500. The handling below is
  // scaled the same way.
  PrintAt(program, InfoBox::Row(2), kLeft,
          "EACHES PERCENT" + FormatInColumn("###.###", product.prod_eaches_pct / 100.0f));
  PrintAt(program, InfoBox::Row(2), kProductInfoRightCol + 1, "ON HAND" + NumberText(line.OnHand));
  PrintAt(program, InfoBox::Row(3), kLeft,
          "PRODUCT HANDLING" + FormatInColumn("##.##", product.prod_handling / 100.0f));
}

void ShowMonthToDate(Program& program) {
  MonthToDate& month = program.order.month;
  // The reference makes this assignment update the order itself, before anything is drawn. The
  // column of the stored month and the working month's column go into the decision whether this
  // order is counted in.
  month = OrderMonthToDate(
      program.order,
      MonthToDateIncludesOrder(program.Suite(), MonthColumnFor(program.date.StoredMonth, program.sys.sys_first_month),
                               program.date.MonthColumn));

  constexpr int kLeft = InfoBox::kLeft;
  constexpr int kRight = kMonthToDateRightCol;
  ClearInfoBox(program);
  PrintAt(program, InfoBox::Row(0), kLeft, "P.V. MTD " + FormatInColumn("#####.##", month.MonthPV));
  PrintAt(program, InfoBox::Row(0), kRight, "B.V. MTD " + FormatInColumn("#####.##", month.MonthBV));
  PrintAt(program, InfoBox::Row(1), kRight, "EST BONUS" + FormatInColumn("#####.##", month.EstimatedBonus));
  PrintAt(program, InfoBox::Row(2), kLeft, FormatInColumn("#####.##", month.NextBracket) + " P.V. is the next bracket");
  PrintAt(program, InfoBox::Row(3), kLeft, FormatInColumn("#####.##", month.PointsNeeded) + " POINTS NEEDED");
  RestoreColors(program);
}

void ShowTaxSummary(Program& program) {
  const OrderTotals& totals = program.order.totals;
  ClearInfoBox(program);
  for (int i = 0; i <= 3; ++i) {
    const float sum = totals.CategorySum[i];
    // Only the displayed tax is rounded and nothing is stored: a sum of 100.00 at a rate of .0625
    // shows TAX= 6.25.
    const float tax = program.tables.TaxRate[i] * sum;
    PrintAt(program, InfoBox::Row(i), InfoBox::kLeft, Label(program, LabelAt(kLabelFirstCategory, i)));
    PrintAt(program, InfoBox::Row(i), kTaxSumCol,
            FormatInColumn("#####.##", sum) + "  TAX=" + FormatInColumn("####.##", RoundUpCents(tax)));
  }
  RestoreColors(program);
}

}  // namespace kumro
