#include "ui/popups.h"

#include <string>

#include "app/program.h"
#include "input/common.h"
#include "input/number_text.h"
#include "ui/message_line.h"
#include "ui/order_screen.h"

namespace kumro {
namespace {

constexpr int kStatusLabels = 50;
constexpr int kCategoryLabels = 60;

// A label-table entry; an entry past the table reads as empty.
const std::string& Label(const Program& program, int entry) {
  static const std::string kEmpty;
  if (entry < 0 || entry >= static_cast<int>(program.Labels.size())) return kEmpty;
  return program.Labels[entry];
}

struct BonusBracket {
  float below;  // the bracket holds while MonthPV is below this
  float rate;
  int next;
};

// Tested from the top down; the last line holds for everything above.
constexpr BonusBracket kBrackets[] = {
    {99.995f, 0.0f, 100},     {299.995f, 0.03f, 300},   {599.995f, 0.06f, 600},
    {999.995f, 0.09f, 1000},  {1499.995f, 0.12f, 1500}, {2499.995f, 0.15f, 2500},
    {3999.995f, 0.18f, 4000}, {5999.995f, 0.21f, 6000}, {7499.995f, 0.23f, 7500},
};
constexpr BonusBracket kTopBracket{0.0f, 0.25f, 15000};

const BonusBracket& BracketFor(float month_pv) {
  for (const BonusBracket& bracket : kBrackets) {
    if (month_pv < bracket.below) return bracket;
  }
  return kTopBracket;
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
  PrintAt(program, 22, 2, "EACHES PERCENT" + FormatUsing("###.###", product.prod_eaches_pct / 100.0f));
  PrintAt(program, 22, 25, "ON HAND" + NumberText(line.OnHand));
  PrintAt(program, 23, 2, "PRODUCT HANDLING" + FormatUsing("##.##", product.prod_handling / 100.0f));
}

bool MonthToDateIncludesOrder(const Program& program) {
  return !program.Suite() || program.StoredMonth == program.MonthColumn;
}

void ShowMonthToDate(Program& program) {
  const AccountRecord& account = program.order.header.account;
  const OrderTotals& totals = program.order.totals;
  MonthToDate& month = program.order.month;
  month.MonthPV = account.acct_mtd_pv;
  month.MonthBV = account.acct_mtd_bv;
  if (MonthToDateIncludesOrder(program)) {
    month.MonthPV += totals.TotalPV;
    month.MonthBV += totals.TotalBV;
  }
  const BonusBracket& bracket = BracketFor(month.MonthPV);
  month.BonusRate = bracket.rate;
  month.NextBracket = bracket.next;
  month.EstimatedBonus = month.BonusRate * month.MonthBV;
  month.PointsNeeded = static_cast<float>(month.NextBracket) - month.MonthPV;

  ClearInfoBox(program);
  PrintAt(program, 20, 2, "P.V. MTD " + FormatUsing("#####.##", month.MonthPV));
  PrintAt(program, 20, 20, "B.V. MTD " + FormatUsing("#####.##", month.MonthBV));
  PrintAt(program, 21, 20, "EST BONUS" + FormatUsing("#####.##", month.EstimatedBonus));
  PrintAt(program, 22, 2, FormatUsing("#####.##", month.NextBracket) + " P.V. is the next bracket");
  PrintAt(program, 23, 2, FormatUsing("#####.##", month.PointsNeeded) + " POINTS NEEDED");
  RestoreColors(program);
}

void ShowTaxSummary(Program& program) {
  const OrderTotals& totals = program.order.totals;
  ClearInfoBox(program);
  for (int i = 0; i <= 3; ++i) {
    const float sum = totals.CategorySum[i];
    const float tax = program.TaxRate[i] * sum;
    PrintAt(program, 20 + i, 2, Label(program, kCategoryLabels + i));
    PrintAt(program, 20 + i, 11,
            FormatUsing("#####.##", sum) + "  TAX=" + FormatUsing("####.##", RoundUpCents(tax)));
  }
  RestoreColors(program);
}

}  // namespace kumro
