// Whole-program runs of the payment at completion: the amount owed proposed
// at F8 and paid by Enter, from a trade-in larger than the order to orders of
// more than 10,000.00. The screen's AMT PAID and AMT DUE rows and the lines of
// ORDER.FLE are compared to the character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "support/fixtures.h"
#include "support/order_fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::KeyLine;
using testing::RetailLine;
using testing::Scenario;
using testing::StartOrder;
using testing::TotalsRow;

std::string Pad(int n) { return std::string(static_cast<size_t>(n), ' '); }

// A closing-block line of a retail invoice: the label at 36, the amount (9
// characters) at 71.
std::string Charge(const std::string& label, const std::string& amount) {
  std::string line = Pad(35) + label;
  line.resize(70, ' ');
  return line + amount;
}
// The sub-total of a retail invoice: the amount (8 characters) at 72.
std::string SubTotal(const std::string& amount) { return Pad(35) + "SUB-TOTAL" + Pad(27) + amount; }

// The fixture products and five more, each one to a case and of tax
// category 9, so that a retail order of them carries no tax (and, with the
// distributor's handling rate of 0, no handling either).
void PrepareData(Scenario& s) {
  testing::PrepareOrderData(s);
  const testing::FixtureProduct products[] = {
      {"N1", "TRIAL SIZE", 0, 0, 0, 4.00f, 1, "9"},       {"N2", "DISPLAY STAND", 0, 0, 0, 9999.99f, 1, "9"},
      {"N3", "SAMPLE", 0, 0, 0, 0.01f, 1, "9"},           {"N4", "STARTER LOT A", 0, 0, 0, 16384.03f, 1, "9"},
      {"N5", "STARTER LOT B", 0, 0, 0, 8960.52f, 1, "9"},
  };
  for (const auto& p : products) testing::AppendFixtureProduct(s.dir.path(), p);
}

struct PaymentCase {
  const char* owed;                // the amount owed, as the case is named
  std::string keys;                // the lines and the credit, after F2
  const char* paid_shown;          // AMT PAID in the 7-cell column ("####.##")
  std::vector<std::string> lines;  // ORDER.FLE after the column headings
};

// Retail orders for the customer of account 5 in Illinois, each paid by F8
// and Enter on the amount proposed. The figures by hand:
//
// -4.49   N1 (4.00) less a trade-in of 8.49. The sub-total after the credit is
//         4.00 - 8.49 = -4.49; the proposal "-4.49" is paid out, so AMOUNT
//         TENDERED prints -(-4.49) = 4.49, and -4.49 + 4.49 leaves 0.00.
// -0.01   N1 less a trade-in of 4.01: -0.01, paid as "-.01".
// 0.00    N1 less a trade-in of 4.00: nothing is proposed but "0", nothing
//         tendered, so there is no AMOUNT TENDERED line.
// 9999.99 N2: the proposal "9999.99" fills the old 7-cell field exactly.
// 10000.00 N2 and N3 (0.01): proposed as "10000".
// 25344.55 N4 (16384.03) and N5 (8960.52). Above 16384 a single steps by
//         1/512: the sum 25344.548828125 is one step below the single nearest
//         25344.55 (25344.55078125), yet prints as 25344.55. The proposal
//         "25344.55" needs 8 cells; it is paid as the single 25344.55078125,
//         and the total, taken as the 25344.55 it prints as, is settled.
//         Amounts of 10,000.00 or more overflow the 7-cell column: "%10000.00"
//         and "%25344.55" keep the "%" and their first digits, " %10000".
// Pictures: "#####.##" (8) for the lines and sub-totals, "######.##" (9) for
// the credit and the tendered amount, "$$####.##" (9) for the order total
// and the amount due.
std::vector<PaymentCase> Cases() {
  const std::string trial = RetailLine("    1", "N1", "TRIAL SIZE", "    4.00", "    4.00");
  const std::string stand = RetailLine("    1", "N2", "DISPLAY STAND", " 9999.99", " 9999.99");
  const std::string due = Charge("TOTAL AMOUNT DUE", "    $0.00");
  return {
      {"-4.49",
       KeyLine("N1", "1") + "{Enter}{F3}{F4}8.49{Enter}",
       "  -4.49",
       {trial, SubTotal("    4.00"), Charge("TRADE-IN", "    -8.49"), SubTotal("   -4.49"),
        Charge("*ORDER TOTAL", "   -$4.49"), Charge("AMOUNT TENDERED", "     4.49"), due, "\f"}},
      {"-0.01",
       KeyLine("N1", "1") + "{Enter}{F3}{F4}4.01{Enter}",
       "  -0.01",
       {trial, SubTotal("    4.00"), Charge("TRADE-IN", "    -4.01"), SubTotal("   -0.01"),
        Charge("*ORDER TOTAL", "   -$0.01"), Charge("AMOUNT TENDERED", "     0.01"), due, "\f"}},
      {"0.00",
       KeyLine("N1", "1") + "{Enter}{F3}{F4}4{Enter}",
       "   0.00",
       {trial, SubTotal("    4.00"), Charge("TRADE-IN", "    -4.00"), SubTotal("    0.00"),
        Charge("*ORDER TOTAL", "    $0.00"), due, "\f"}},
      {"9999.99",
       KeyLine("N2", "1") + "{Enter}",
       "9999.99",
       {stand, SubTotal(" 9999.99"), Charge("*ORDER TOTAL", " $9999.99"), Charge("AMOUNT TENDERED", " -9999.99"), due,
        "\f"}},
      {"10000.00",
       KeyLine("N2", "1") + KeyLine("N3", "1") + "{Enter}",
       " %10000",
       {stand, RetailLine("    1", "N3", "SAMPLE", "    0.01", "    0.01"), SubTotal("10000.00"),
        Charge("*ORDER TOTAL", "$10000.00"), Charge("AMOUNT TENDERED", "-10000.00"), due, "\f"}},
      {"25344.55",
       KeyLine("N4", "1") + KeyLine("N5", "1") + "{Enter}",
       " %25344",
       {RetailLine("    1", "N4", "STARTER LOT A", "16384.03", "16384.03"),
        RetailLine("    1", "N5", "STARTER LOT B", " 8960.52", " 8960.52"), SubTotal("25344.55"),
        Charge("*ORDER TOTAL", "$25344.55"), Charge("AMOUNT TENDERED", "-25344.55"), due, "\f"}},
  };
}

TEST(PaymentScenario, TheProposalPaidByEnterLeavesNothingOwed) {
  for (const PaymentCase& c : Cases()) {
    SCOPED_TRACE(c.owed);
    const std::string keys = StartOrder("5") + "{F7}{F2}" + c.keys + "{F8}{Enter}";

    // The rows the payment added, with the copies question waiting.
    Scenario s;
    PrepareData(s);
    EXPECT_FALSE(s.Run(keys));
    EXPECT_EQ(s.Line(25), "HOW MANY COPIES SHOULD BE PRINTED (0-9)? 1");
    const std::string blank(7, ' ');
    // Columns 2-37 hold the month-to-date figures; compare from column 38.
    auto right = [](const std::string& row) { return row.substr(3 + 36); };
    EXPECT_EQ(right(s.Row(22)), right(TotalsRow(" AMT PAID", blank, blank, blank, c.paid_shown)));
    EXPECT_EQ(right(s.Row(23)), right(TotalsRow("  AMT DUE", blank, blank, blank, "   0.00")));

    // One copy: the invoice as ORDER.FLE holds it.
    Scenario t;
    PrepareData(t);
    EXPECT_FALSE(t.Run(keys + "1{Enter}"));
    EXPECT_EQ(testing::ProductLines(testing::OrderFileLines(), 2), c.lines);
    EXPECT_EQ(t.program.order.totals.OrderTotal, 0.0f);
  }
}

// The sign of a refund is kept in the field, and only then may a minus sign
// be keyed; an ordinary payment refuses it. The field is 9 cells, ending with
// the amount column: it starts two cells to the left, over the column's rule,
// which is drawn again once the amount is keyed.
TEST(PaymentScenario, TheFieldAndItsMinusSign) {
  Scenario s;
  PrepareData(s);
  EXPECT_FALSE(s.Run(StartOrder("5") + "{F7}{F2}" + KeyLine("N1", "1") + "{Enter}{F3}{F4}8.49{Enter}{F8}"));
  // Row 23 from column 70: the proposal in the field from column 71, the
  // fill after it, the rule of column 80.
  std::string cells;
  for (int col = 70; col <= 80; ++col) cells += static_cast<char>(s.console.screen().At(23, col).ch);
  EXPECT_EQ(cells, Cp437(" -4.49░░░░│"));

  // "-" refused in an ordinary payment: Ctrl-X, "-5", Enter pays 5.
  Scenario t;
  PrepareData(t);
  EXPECT_FALSE(t.Run(StartOrder("5") + "{F7}{F2}" + KeyLine("N2", "1") + "{Enter}{F8}{C-X}-5{Enter}"));
  auto right = [](const std::string& row) { return row.substr(3 + 36); };
  const std::string blank(7, ' ');
  EXPECT_EQ(right(t.Row(22)), right(TotalsRow(" AMT PAID", blank, blank, blank, "   5.00")));
  EXPECT_EQ(right(t.Row(23)), right(TotalsRow("  AMT DUE", blank, blank, blank, "9994.99")));

  // A refund keyed again with its sign after Ctrl-X.
  Scenario u;
  PrepareData(u);
  EXPECT_FALSE(
      u.Run(StartOrder("5") + "{F7}{F2}" + KeyLine("N1", "1") + "{Enter}{F3}{F4}8.49{Enter}{F8}{C-X}-4{Enter}"));
  EXPECT_EQ(right(u.Row(22)), right(TotalsRow(" AMT PAID", blank, blank, blank, "  -4.00")));
  EXPECT_EQ(right(u.Row(23)), right(TotalsRow("  AMT DUE", blank, blank, blank, "  -0.49")));
}

}  // namespace
}  // namespace kumro
