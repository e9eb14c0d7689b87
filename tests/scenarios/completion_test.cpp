// Whole-program runs of an order's completion: credits, vouchers, payment and
// message keyed after the last line, the invoice in ORDER.FLE compared byte
// for byte, the copies at the printer, the tax log and the invoice number.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "journal/sales_journal.h"
#include "records/account_record.h"
#include "records/product_record.h"
#include "records/random_file.h"
#include "records/system_record.h"
#include "support/fixtures.h"
#include "support/order_fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::KeyLine;
using testing::ReadOrderFile;
using testing::RetailLine;
using testing::Scenario;
using testing::StartOrder;
using testing::TotalsRow;
using testing::WholesaleLine;

constexpr const char* kAccountMessage = "ENTER A NUMERIC ACCOUNT NUMBER <PRESS ENTER OR 0 FOR ORDER ENTRY MENU>";
constexpr const char* kTexas = "AUSTIN, TX 78701";

std::string Pad(int n) { return std::string(static_cast<size_t>(n), ' '); }
std::string L(const std::string& text) { return text + "\r\n"; }

// The page header of the Illinois distributor's invoice 101, page 1, for the
// customer keyed by StartOrder. Centred in 80 columns: "JANE DOE DISTRIBUTING"
// (21) from column 30, "12 MAIN ST" (10) from 36, "SPRINGFIELD IL 62701"
// (20) from 31, "217 555-0100" (12) from 35; PAGE at 70. A customer keyed at
// the order has SHIP TO at column 40 and empty ship-to lines, so each customer
// line is blank-filled to column 39.
std::string Header(bool retail, const std::string& city_line = "PEORIA, IL 61602", const std::string& page = " 1 ") {
  std::string h = L(Pad(28) + "JANE DOE DISTRIBUTING" + Pad(20) + "PAGE " + page) + L(Pad(34) + "12 MAIN ST") +
                  L(Pad(29) + "SPRINGFIELD IL 62701") + L(Pad(33) + "217 555-0100") + L(" ") +
                  L("30DEC26 INVOICE   101") + L(" ");
  h += retail ? L("SOLD TO: ACCOUNT  5 " + Pad(19) + "SHIP TO:")
              : L("SOLD TO: ACCOUNT  7    ORDER #  1 " + Pad(5) + "SHIP TO:");
  h += L(Pad(9) + "JOHN SMITH" + Pad(20)) + L(Pad(9) + "12 OAK ST" + Pad(21)) + L(Pad(9) + city_line + Pad(14)) +
       L(Pad(9) + "309-555-0199" + Pad(18));
  h += L(" ") + L("TERMS    CASH  ") + L(" ");
  if (retail) {
    h += L("  QTY    STOCK# DESCRIPTION" + Pad(39) + "UNIT" + Pad(4) + "TOTAL") +
         L(Pad(65) + "PRICE" + Pad(4) + "PRICE");
  } else {
    h += L(Pad(2) + "QTY STOCK #  DESCRIPTION" + Pad(25) + "P.V." + Pad(4) + "B.V." + Pad(4) + "COST" + Pad(5) + "SRP");
  }
  return h;
}

// A closing-block line: the label at 36, the amount (9 characters) at 71 on a
// retail invoice, at 63 on a wholesale one.
std::string Charge(bool retail, const std::string& label, const std::string& amount) {
  std::string line = Pad(35) + label;
  line.resize(retail ? 70 : 62, ' ');
  return L(line + amount);
}

std::string RetailSubTotal(const std::string& amount) { return L(Pad(35) + "SUB-TOTAL" + Pad(27) + amount); }
std::string WholesaleSubTotal(const std::string& values) { return L(Pad(35) + "SUB-TOTAL" + Pad(3) + values); }

float LastInvoiceOnFile(const Scenario& s) {
  RandomFile file(s.dir.File("DSYS.FLE"), SystemRecord::kLength);
  return SystemRecord::Read(file, 1).sys_last_invoice;
}

// Rates keyed for an out-of-state customer: after the warning, GENERAL .05
// and the other three as they stand (.0100, .0625, .0100).
constexpr const char* kTexasRates = "{Enter}{C-X}.05{Enter}{Enter}{Enter}{Enter}";
// All four rates keyed as 0.
constexpr const char* kNoRates = "{Enter}{C-X}{Enter}{C-X}{Enter}{C-X}{Enter}{C-X}{Enter}";

// A retail order: B2 x 2 (vitamins, 8.00) and E1 x 2 (general, 5.00). Tax
// 8 x .0625 = .50 and 5 x .0625 = .3125 -> .32: .82; total 13.82. A coupon of
// 2.00 leaves 11.82, paid as suggested.
const std::string kRetailOrder = StartOrder("5") + "{F7}{F2}" + KeyLine("B2", "2") + KeyLine("E1", "2") + "{Enter}" +
                                 "{F3}{F2}2{Enter}" + "{F8}{Enter}";

const std::string kRetailInvoice =
    Header(true) + L(RetailLine("    2", "B2", "VITAMIN PACK", "    4.00", "    8.00")) +
    L(RetailLine("    2", "E1", "ALL PURPOSE CLEANER", "    2.50", "    5.00")) + RetailSubTotal("   13.00") +
    Charge(true, "COUPON", "    -2.00") + RetailSubTotal("   11.00") + Charge(true, "SALES TAX", "     0.82") +
    Charge(true, "*ORDER TOTAL", "   $11.82") + Charge(true, "AMOUNT TENDERED", "   -11.82") +
    Charge(true, "TOTAL AMOUNT DUE", "    $0.00") + L("\f");

TEST(CompletionScenario, RetailInvoiceWithACouponAndAPayment) {
  Scenario s;
  testing::PrepareOrderData(s);
  EXPECT_FALSE(s.Run(kRetailOrder + "1{Enter}"));
  EXPECT_EQ(ReadOrderFile(), kRetailInvoice);
  ASSERT_EQ(s.printer.jobs().size(), 1u);
  EXPECT_EQ(s.printer.jobs()[0], kRetailInvoice);
  // The invoice number is the last one used; the next order shows 102.
  EXPECT_FLOAT_EQ(LastInvoiceOnFile(s), 101);
  EXPECT_EQ(s.Line(25), kAccountMessage);
  EXPECT_NE(s.Row(3).find("INV#   102"), std::string::npos);
  // No tax code: no tax log.
  EXPECT_FALSE(s.dir.Exists("TAX.FLE"));
}

// The rows the credit and the payment add to the totals block, with the
// copies question waiting. Two lines keyed: the rows scroll up from row 12,
// the first empty line row, and the keyed lines stay.
TEST(CompletionScenario, CreditAndPaymentRowsOnTheScreen) {
  Scenario s;
  testing::PrepareOrderData(s);
  EXPECT_FALSE(s.Run(kRetailOrder));
  const std::string blank(7, ' ');
  // Columns 2-37 hold the month-to-date figures, shown for a retail order
  // too; compare the totals from column 38.
  EXPECT_EQ(s.Row(20).substr(3, 9), "P.V. MTD ");
  auto right = [](const std::string& row) { return row.substr(3 + 36); };
  EXPECT_EQ(right(s.Row(20)), right(TotalsRow("   COUPON", blank, blank, blank, "  -2.00")));
  EXPECT_EQ(right(s.Row(21)), right(TotalsRow("    TOTAL", "  10.00", "   8.00", blank, "  11.82")));
  EXPECT_EQ(right(s.Row(22)), right(TotalsRow(" AMT PAID", blank, blank, blank, "  11.82")));
  EXPECT_EQ(right(s.Row(23)), right(TotalsRow("  AMT DUE", blank, blank, blank, "   0.00")));
  EXPECT_EQ(s.Row(10).substr(0, 13), " 1│B2      ");
  EXPECT_EQ(s.Row(11).substr(0, 13), " 2│E1      ");
  EXPECT_EQ(s.Line(25), "HOW MANY COPIES SHOULD BE PRINTED (0-9)? 1");
}

// Wholesale, out of state at a keyed GENERAL rate of .05: D4 x 4 (12.00
// retail, 8.80 cost) and B2 x 2 (8.00, 2.46). Tax 12 x .05 = .60 and
// 8 x .0625 = .50: 1.10; the home rates give .75 + .50 = 1.25, a difference
// of -.15. Tax on the cost: .44 + .15375 -> .16 = .60. A voucher of 1, 1, 2
// counts as -1, -1, -2: total 11.26 + 1.10 - 2 = 10.36. The message keeps its
// small letters.
TEST(CompletionScenario, WholesaleInvoiceWithAVoucherMonthToDateAndTaxDifference) {
  Scenario s;
  testing::PrepareOrderData(s);
  const std::string keys = StartOrder("7", kTexas) + kTexasRates + "{F2}" + KeyLine("D4", "4") + KeyLine("B2", "2") +
                           "{Enter}" + "{F2}1{Enter}1{Enter}2{Enter}" + "{F9}{F9}{F10}" +
                           "Thank you, Pat{Enter}{Enter}" + "1{Enter}";
  EXPECT_FALSE(s.Run(keys));
  const std::string invoice =
      Header(false, kTexas) +
      L(WholesaleLine("    4", "D4", "HAND CREAM", "    4.00", "    4.00", "    8.80", "   12.00")) +
      L(WholesaleLine("    2", "B2", "VITAMIN PACK", "    6.00", "    5.00", "    2.46", "    8.00")) +
      WholesaleSubTotal("   10.00    9.00   11.26   20.00") +
      L(Pad(35) + "VOUCHERS" + Pad(4) + "   -1.00   -1.00   -2.00") +
      WholesaleSubTotal("    9.00    8.00    9.26   20.00") + Charge(false, "SALES TAX", "     1.10") +
      Charge(false, "*ORDER TOTAL", "   $10.36") + Charge(false, "TOTAL AMOUNT DUE", "   $10.36") +
      L("P.V. MONTH TO DATE" + Pad(3) + "     9.00") + L("B.V. MONTH TO DATE" + Pad(3) + "     8.00") +
      L("ESTIMATED BONUS" + Pad(6) + "     0.00") +
      L("NEXT BRACKET" + Pad(9) + "   100.00" + Pad(4) + "POINTS NEEDED" + "    91.00") +
      L("TAX ON WHOLESALE" + Pad(5) + "     0.60") +
      L("TAX DIFFERENCE - STATE=TX "
        "    -0.15") +
      L(" ") + L(Pad(4) + "Thank you, Pat") + L("\f");
  EXPECT_EQ(ReadOrderFile(), invoice);
  ASSERT_EQ(s.printer.jobs().size(), 1u);
  EXPECT_EQ(s.printer.jobs()[0], invoice);
  EXPECT_EQ(s.Line(25), kAccountMessage);
  // Keyed rates mark no tax code: no tax log.
  EXPECT_FALSE(s.dir.Exists("TAX.FLE"));
}

// Retail at no tax: 41 cases of E1 (1230.00) and B2 (4.00); a coupon keyed as
// -.50 raises the total to 1234.50; 1300 paid leaves 65.50 to the account.
TEST(CompletionScenario, OverpaymentIsAppliedToTheAccount) {
  Scenario s;
  testing::PrepareOrderData(s);
  const std::string keys = StartOrder("5", kTexas) + kNoRates + "{F7}{F2}" + KeyLine("E1", "41C") + KeyLine("B2", "1") +
                           "{Enter}" + "{F3}{F2}-.5{Enter}" + "{F8}{C-X}1300{Enter}" + "1{Enter}";
  EXPECT_FALSE(s.Run(keys));
  const std::string invoice =
      Header(true, kTexas) + L(RetailLine("  41C", "E1", "ALL PURPOSE CLEANER", "   30.00", " 1230.00")) +
      L(RetailLine("    1", "B2", "VITAMIN PACK", "    4.00", "    4.00")) + RetailSubTotal(" 1234.00") +
      Charge(true, "COUPON", "     0.50") + RetailSubTotal(" 1234.50") + Charge(true, "*ORDER TOTAL", " $1234.50") +
      Charge(true, "AMOUNT TENDERED", " -1300.00") + Charge(true, "APPLIED TO ACCOUNT", "  -$65.50") + L("\f");
  EXPECT_EQ(ReadOrderFile(), invoice);
  EXPECT_EQ(s.printer.jobs().size(), 1u);
}

// One wholesale line of B2 (3.00, 2.50, 1.23, 4.00; tax 4 x .0625 = .25).
const std::string kSmallOrder = StartOrder("7") + "{F2}" + KeyLine("B2", "1") + "{Enter}{F10}";

std::string SmallInvoice() {
  return Header(false) +
         L(WholesaleLine("    1", "B2", "VITAMIN PACK", "    3.00", "    2.50", "    1.23", "    4.00")) +
         WholesaleSubTotal("    3.00    2.50    1.23    4.00") + Charge(false, "SALES TAX", "     0.25") +
         Charge(false, "*ORDER TOTAL", "    $1.48") + Charge(false, "TOTAL AMOUNT DUE", "    $1.48") +
         L("P.V. MONTH TO DATE" + Pad(3) + "     3.00") + L("B.V. MONTH TO DATE" + Pad(3) + "     2.50") +
         L("ESTIMATED BONUS" + Pad(6) + "     0.00") +
         L("NEXT BRACKET" + Pad(9) + "   100.00" + Pad(4) + "POINTS NEEDED" + "    97.00") +
         L("TAX ON WHOLESALE" + Pad(5) + "     0.08") + L("\f");
}

TEST(CompletionScenario, NoCopiesLeaveTheInvoiceForAReprint) {
  Scenario s;
  testing::PrepareOrderData(s);
  // No copies; then back to the menu and choice 2 with one copy.
  EXPECT_FALSE(s.Run(kSmallOrder + "0{Enter}" + "{Enter}" + "2{Enter}{Enter}"));
  EXPECT_EQ(ReadOrderFile(), SmallInvoice());
  ASSERT_EQ(s.printer.jobs().size(), 1u);
  EXPECT_EQ(s.printer.jobs()[0], SmallInvoice());
  EXPECT_FLOAT_EQ(LastInvoiceOnFile(s), 101);
}

TEST(CompletionScenario, ThreeCopiesEachEndWithTheFormFeed) {
  Scenario s;
  testing::PrepareOrderData(s);
  s.printer.UseDestination(s.dir.File("LPT1.PRN"));
  EXPECT_FALSE(s.Run(kSmallOrder + "3{Enter}"));
  EXPECT_EQ(s.dir.Read("LPT1.PRN"), SmallInvoice() + SmallInvoice() + SmallInvoice());
}

// A printer command that fails once (its script notes the failure, as a
// printer switched on after the question would be ready): the question shows
// the command and its exit status; "Y" prints the copy from its beginning.
TEST(CompletionScenario, PrinterFaultAskedWithItsReasonAndYesPrintsAgain) {
  const std::string script = "if [ -e FIXED ]; then cat >> OUT.PRN; else cat > /dev/null; touch FIXED; exit 1; fi\n";
  {
    Scenario s;
    testing::PrepareOrderData(s);
    s.dir.Write("prn", script);
    s.printer.UseDestination("|sh prn");
    EXPECT_FALSE(s.Run(kSmallOrder + "1{Enter}"));
    EXPECT_EQ(s.Line(25), "IS PRINTER READY (Y/N)?  N");
    EXPECT_EQ(s.Row(20).substr(3, 21), "sh prn: exit status 1");
  }
  Scenario s;
  testing::PrepareOrderData(s);
  s.dir.Write("prn", script);
  s.printer.UseDestination("|sh prn");
  EXPECT_FALSE(s.Run(kSmallOrder + "1{Enter}Y{Enter}"));
  EXPECT_EQ(s.dir.Read("OUT.PRN"), SmallInvoice());
  EXPECT_EQ(s.Line(25), kAccountMessage);
}

// Any other answer stops printing; the finished invoice stays whole in
// ORDER.FLE for choice 2, and the order is completed all the same. After the
// warning that the invoice was not printed, "Y" to the question of the next
// order begins it.
TEST(CompletionScenario, PrinterGivenUpKeepsTheInvoiceAndCompletesTheOrder) {
  Scenario s;
  testing::PrepareOrderData(s);
  s.printer.UseDestination(s.dir.File("no-such-dir/LPT1.PRN"));
  EXPECT_FALSE(s.Run(kSmallOrder + "2{Enter}N{Enter}" + "{Enter}Y{Enter}"));
  EXPECT_EQ(ReadOrderFile(), SmallInvoice());
  EXPECT_TRUE(s.printer.jobs().empty());
  EXPECT_FLOAT_EQ(LastInvoiceOnFile(s), 101);
  EXPECT_EQ(s.Line(25), kAccountMessage);
  EXPECT_NE(s.Row(3).find("INV#   102"), std::string::npos);

  // At a reprint the same answer goes back to the main menu.
  Scenario t;
  testing::PrepareOrderData(t);
  t.printer.UseDestination(t.dir.File("no-such-dir/LPT1.PRN"));
  t.dir.Write("ORDER.FLE", SmallInvoice());
  EXPECT_FALSE(t.Run("2{Enter}{Enter}N{Enter}"));
  EXPECT_EQ(t.Line(12), "ENTER OPTION  0");
  EXPECT_EQ(ReadOrderFile(), SmallInvoice());
}

TEST(CompletionScenario, PrinterFaultOnAPathNamesTheSystemReason) {
  Scenario s;
  testing::PrepareOrderData(s);
  const std::string destination = s.dir.File("x/P");
  s.printer.UseDestination(destination);
  EXPECT_FALSE(s.Run(kSmallOrder + "1{Enter}"));
  // The info box holds 36 characters a row.
  const std::string reason = destination + ": No such file or directory";
  std::string shown;
  for (int row = 20; row <= 23; ++row) shown += s.Row(row).substr(3, 36);
  EXPECT_EQ(shown.substr(0, reason.size()), reason);
}

// The distributor's retail text block holds a rule of code-page-437 double
// lines (205); a UTF-8 printer gets it as U+2550 (E2 95 90), ORDER.FLE keeps
// the single bytes.
TEST(CompletionScenario, Utf8PrinterGetsTheRuleCharactersAsUtf8) {
  Scenario s;
  testing::PrepareOrderData(s);
  {
    RandomFile system(s.dir.File("DSYS.FLE"), SystemRecord::kLength);
    system.Write(2, Pad(256));
    system.Write(3, Pad(256));
    std::string block = std::string(20, '\xCD');
    block.resize(256, ' ');
    system.Write(4, block);
  }
  s.printer.UseDestination(s.dir.File("LPT1.PRN"), PrinterCharset::kUtf8);
  EXPECT_FALSE(s.Run(StartOrder("5") + "{F7}{F2}" + KeyLine("B2", "1") + "{Enter}{F10}1{Enter}"));
  const std::string order_file = ReadOrderFile();
  const std::string rule_437 = Pad(14) + std::string(20, '\xCD') + "\r\n";
  ASSERT_NE(order_file.find(rule_437), std::string::npos);
  std::string utf8_rule;
  for (int i = 0; i < 20; ++i) utf8_rule += "\xE2\x95\x90";
  std::string expected = order_file;
  expected.replace(expected.find(rule_437), rule_437.size(), Pad(14) + utf8_rule + "\r\n");
  EXPECT_EQ(s.dir.Read("LPT1.PRN"), expected);
}

TEST(CompletionScenario, InvoiceNumberAfter32767IsOne) {
  Scenario s;
  testing::WriteSystemFile(s.dir.path(), [](SystemRecord& sys) {
    testing::TypicalDistributor(sys);
    sys.sys_last_invoice = 32766;
  });
  testing::AppendOrderProducts(s.dir.path());
  EXPECT_FALSE(s.Run(kSmallOrder + "1{Enter}" +
                     "7{Enter}JOHN SMITH{Enter}12 OAK ST{Enter}PEORIA, IL 61602{Enter}"
                     "309-555-0199{Enter}{F2}" +
                     KeyLine("B2", "1") + "{Enter}{F10}1{Enter}"));
  ASSERT_EQ(s.printer.jobs().size(), 2u);
  EXPECT_NE(s.printer.jobs()[0].find("30DEC26 INVOICE 32767\r\n"), std::string::npos);
  EXPECT_NE(s.printer.jobs()[1].find("30DEC26 INVOICE     1\r\n"), std::string::npos);
  EXPECT_FLOAT_EQ(LastInvoiceOnFile(s), 1);
}

// F2 on a retail order does nothing; Esc at the credit choice adds no row;
// F7 in the standalone edition leaves the screen as it was.
TEST(CompletionScenario, KeysThatAddNothing) {
  Scenario s;
  testing::PrepareOrderData(s);
  EXPECT_FALSE(s.Run(StartOrder("5") + "{F7}{F2}" + KeyLine("B2", "1") + "{Enter}"));
  const std::string before = s.Screen();
  Scenario t;
  testing::PrepareOrderData(t);
  EXPECT_FALSE(t.Run(StartOrder("5") + "{F7}{F2}" + KeyLine("B2", "1") + "{Enter}{F2}{F3}{Esc}{F7}"));
  EXPECT_EQ(t.Screen(), before);
  EXPECT_FLOAT_EQ(t.program.order.totals.CreditTotal, 0);
}

}  // namespace
}  // namespace kumro

namespace kumro {
namespace {

// The suite's products: B2 (vitamins, 4.00 retail, 1.23 cost) and E1
// (general, 30.00 a case of 12: 2.50 retail and 1.24 cost a unit).
void SuiteProducts(Scenario& s) {
  for (const auto& [stock, description, pv, bv, cost, srp, case_qty, category] :
       {std::tuple{"B2", "VITAMIN PACK", 3.0f, 2.5f, 1.2301f, 4.0f, 1, "2"},
        std::tuple{"E1", "ALL PURPOSE CLEANER", 24.0f, 18.0f, 14.772f, 30.0f, 12, "0"}}) {
    testing::AppendProduct(s.dir.path(), ProductLayout::kSuite, [&](ProductRecord& p) {
      p.prod_stock_no = stock;
      p.SetDescriptionText(description);
      p.prod_pv = pv;
      p.prod_bv = bv;
      p.prod_wholesale = cost;
      p.prod_srp = srp;
      p.prod_case_qty = case_qty;
      p.prod_tax_category = category;
      p.prod_status = "A";
      p.prod_on_hand = 100;
    });
  }
}

AccountRecord SuiteAccount(const char* status, const char* tax_code) {
  AccountRecord a = AccountRecord::Blank();
  a.acct_status = status;
  a.acct_tax_code = tax_code;
  a.acct_name = "SMITH, JOHN";
  a.acct_city = "PEORIA";
  a.acct_state = "IL";
  return a;
}

// Two retail orders of B2 x 1 and E1 x 2 in a row: account 1 with code "Z"
// (rates of the home state), account 2 with code "0", the tenth entry of the
// tax-code table (placeholder rates 0). Each appends its line: the code's
// number, a blank, the retail bases GENERAL 5, FOOD 0, VITAMINS 4, MEDICINE 0
// and no-tax 0, then for "Z" the wholesale bases 2.48, 0, 1.23, 0 and for "0"
// its four rates.
TEST(CompletionScenario, TaxLogLinesForCodesZAndZero) {
  Scenario s(Edition::kSuite);
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  SuiteProducts(s);
  testing::WriteAccounts(s, {SuiteAccount("8", "Z"), SuiteAccount("8", "0")});
  s.dir.Write("TAX.FLE", "EARLIER\r\n");
  const std::string order = "{F2}" + KeyLine("B2", "1") + KeyLine("E1", "2") + "{Enter}{F10}0{Enter}";
  EXPECT_FALSE(s.Run("1{Enter}1{Enter}" + order + "2{Enter}" + order));
  EXPECT_EQ(s.dir.Read("TAX.FLE"),
            "EARLIER\r\n"
            " 0   5  0  4  0  0  2.48  0  1.23  0 \r\n"
            " 10   5  0  4  0  0  0  0  0  0 \r\n");
  EXPECT_FLOAT_EQ(LastInvoiceOnFile(s), 102);
  // The sales journal has the same bases, the codes and what each charged:
  // code Z at the home rates, 5 x .0625 = .3125 -> .32 and 4 x .0625 = .25;
  // code 0 at its placeholder rates, nothing.
  auto journal = SalesJournal::Open(s.dir.File(kJournalFileName), SalesJournal::Mode::kRead);
  const auto rows = journal->Select(
      "SELECT i.number || ' ' || i.edition || ' ' || i.account || ' ' || i.tax_code || ' ' || i.sales_tax || ': ' || "
      "group_concat(t.category || ' ' || t.rate || ' ' || t.retail_base || ' ' || t.tax, ', ') "
      "FROM invoices i JOIN invoice_taxes t ON t.invoice_id = i.id GROUP BY i.id ORDER BY i.id",
      {});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0].text, "101 suite 1 Z 57: 0 0.0625 500 32, 2 0.0625 400 25");
  EXPECT_EQ(rows[1][0].text, "102 suite 2 0 0: 0 0.0 500 0, 2 0.0 400 0");
}

// Account 12345 of the suite with its 12345th order, shipped elsewhere: the
// SOLD TO line runs past column 40, so SHIP TO: starts the next line. 43 lines
// fill page 1 after a header counted at 16; the sub-total starts page 2.
TEST(CompletionScenario, LongInvoiceOfAFiveDigitAccount) {
  Scenario s(Edition::kSuite);
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  SuiteProducts(s);
  {
    AccountRecord a = SuiteAccount("9", "N");
    a.acct_order_count = 12344;
    RandomFile file(s.dir.Prefix() + kAccountFileName, AccountRecord::kLength);
    a.Write(file, 12345);
  }
  std::string lines;
  for (int i = 0; i < 43; ++i) lines += KeyLine("B2", "1");
  EXPECT_FALSE(
      s.Run("1{Enter}12345{Enter}{F3}9 DOCK RD{Enter}{Enter}{Enter}{Enter}{F2}" + lines + "{Enter}{F10}1{Enter}"));
  const std::string invoice = ReadOrderFile();
  const std::string sold_to =
      L("SOLD TO: ACCOUNT  12345    ORDER #  12345 ") + L(Pad(39) + "SHIP TO:") + Pad(9) + "JOHN SMITH";
  EXPECT_NE(invoice.find(sold_to), std::string::npos);
  const std::string product =
      L(WholesaleLine("    1", "B2", "VITAMIN PACK", "    3.00", "    2.50", "    1.23", "    4.00"));
  // Page 2: the form feed, the header, then the closing lines. 43 lines of
  // 1.23 cost: 52.89; tax 43 x 4 = 172 x .0625 = 10.75; total 63.64.
  const size_t page_two = invoice.find(L("\f"));
  ASSERT_NE(page_two, std::string::npos);
  EXPECT_EQ(invoice.substr(page_two - product.size(), product.size()), product);
  EXPECT_EQ(invoice.substr(page_two + 3, 79), Pad(28) + "JANE DOE DISTRIBUTING" + Pad(20) + "PAGE  2 \r\n");
  const std::string closing =
      L(Pad(2) + "QTY STOCK #  DESCRIPTION" + Pad(25) + "P.V." + Pad(4) + "B.V." + Pad(4) + "COST" + Pad(5) + "SRP") +
      WholesaleSubTotal("  129.00  107.50   52.89  172.00") + Charge(false, "SALES TAX", "    10.75") +
      Charge(false, "*ORDER TOTAL", "   $63.64") + Charge(false, "TOTAL AMOUNT DUE", "   $63.64");
  EXPECT_NE(invoice.find(closing, page_two), std::string::npos);
  EXPECT_TRUE(invoice.ends_with(L("\f")));
  ASSERT_EQ(s.printer.jobs().size(), 1u);
  EXPECT_EQ(s.printer.jobs()[0], invoice);
}

}  // namespace
}  // namespace kumro
