#include "ui/popups.h"

#include <string>

#include "app/program.h"
#include "text/format_rules.h"
#include "text/number_text.h"
#include "order/bonus.h"
#include "ui/message_line.h"
#include "ui/order_screen.h"

namespace kumro {
namespace {

constexpr int kStatusLabels = 50;
constexpr int kCategoryLabels = 60;

// A label-table entry; an entry past the table reads as empty.
const std::string& Label(const Program& program, int entry) {
  static const std::string kEmpty;
  if (entry < 0 || entry >= static_cast<int>(program.tables.Labels.size())) return kEmpty;
  return program.tables.Labels[entry];
}

}  // namespace

void ShowProductInfo(Program& program) {
  const OrderLine& line = program.order.line;
  const ProductRecord& product = line.product;
  ClearInfoBox(program);
  PrintAt(program, 20, 2, "STATUS " + Label(program, kStatusLabels + StatusIndex(product.prod_status)));
  PrintAt(program, 20, 24, "CASE QTY" + NumberText(line.CaseQty));
  const int category = static_cast<int>(ValText(product.prod_tax_category));
  PrintAt(program, 21, 2, "TAX RATE " + Label(program, kCategoryLabels + category));
  // No quantity on order is recorded anywhere.
  PrintAt(program, 21, 24, "ON ORDER" + NumberText(0));
  PrintAt(program, 22, 2, "EACHES PERCENT" + FormatInColumn("###.###", product.prod_eaches_pct / 100.0f));
  PrintAt(program, 22, 25, "ON HAND" + NumberText(line.OnHand));
  PrintAt(program, 23, 2, "PRODUCT HANDLING" + FormatInColumn("##.##", product.prod_handling / 100.0f));
}

void ShowMonthToDate(Program& program) {
  MonthToDate& month = program.order.month;
  month = OrderMonthToDate(program.order,
                           MonthToDateIncludesOrder(program.Suite(), program.date.StoredMonth, program.date.MonthColumn));

  ClearInfoBox(program);
  PrintAt(program, 20, 2, "P.V. MTD " + FormatInColumn("#####.##", month.MonthPV));
  PrintAt(program, 20, 20, "B.V. MTD " + FormatInColumn("#####.##", month.MonthBV));
  PrintAt(program, 21, 20, "EST BONUS" + FormatInColumn("#####.##", month.EstimatedBonus));
  PrintAt(program, 22, 2, FormatInColumn("#####.##", month.NextBracket) + " P.V. is the next bracket");
  PrintAt(program, 23, 2, FormatInColumn("#####.##", month.PointsNeeded) + " POINTS NEEDED");
  RestoreColors(program);
}

void ShowTaxSummary(Program& program) {
  const OrderTotals& totals = program.order.totals;
  ClearInfoBox(program);
  for (int i = 0; i <= 3; ++i) {
    const float sum = totals.CategorySum[i];
    const float tax = program.tables.TaxRate[i] * sum;
    PrintAt(program, 20 + i, 2, Label(program, kCategoryLabels + i));
    PrintAt(program, 20 + i, 11,
            FormatInColumn("#####.##", sum) + "  TAX=" + FormatInColumn("####.##", RoundUpCents(tax)));
  }
  RestoreColors(program);
}

}  // namespace kumro
