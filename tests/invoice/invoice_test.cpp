#include "invoice/invoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/file_set.h"
#include "app/program.h"
#include "frame/startup.h"
#include "invoice/printing.h"
#include "platform/memory_console.h"
#include "platform/program_error.h"
#include "records/random_file.h"
#include "support/fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::Scenario;

std::string Pad(int n) { return std::string(static_cast<size_t>(n), ' '); }
std::string L(const std::string& text) { return text + "\r\n"; }

// A quarter of a text-block record: 64 characters.
std::string Quarter(const std::string& text) { return text + Pad(64 - static_cast<int>(text.size())); }

// The distributor lines of page n, centred in 80 columns:
//   "NORTH STAR SUPPLY" 17 -> INT(63 / 2) = 31, "1 LAKE RD" 9 -> 35,
//   "DULUTH MN 55802" 15 -> 32, "218 555-0199" 12 -> 34;
// PAGE at column 70 (the first line ends at 47, 22 blanks follow).
std::string DistributorLines(const std::string& page_number_text) {
  return L(Pad(30) + "NORTH STAR SUPPLY" + Pad(22) + "PAGE " + page_number_text) + L(Pad(34) + "1 LAKE RD") +
         L(Pad(31) + "DULUTH MN 55802") + L(Pad(33) + "218 555-0199");
}

// Customer lines at column 10, ship-to lines at column 40.
const std::string kCustomerWithShipTo =
    L(Pad(9) + "PAT SMITH" + Pad(21) + "ACME DEPOT") + L(Pad(9) + "4 ELM ST" + Pad(22) + "9 DOCK RD") +
    L(Pad(9) + "AUSTIN, TX 78701" + Pad(14) + "AUSTIN, TX 78702") + L(Pad(9) + "512 555-0142" + Pad(18));
const std::string kCustomerAlone =
    L(Pad(9) + "PAT SMITH ") + L(Pad(9) + "4 ELM ST ") + L(Pad(9) + "AUSTIN, TX 78701 ") + L(Pad(9) + "512 555-0142 ");

// "QTY STOCK #  DESCRIPTION" (24) from column 3 ends at 26; P.V. at 52, B.V. at
// 60, COST at 68, SRP at 77.
const std::string kWholesaleHeadings =
    L(Pad(2) + "QTY STOCK #  DESCRIPTION" + Pad(25) + "P.V." + Pad(4) + "B.V." + Pad(4) + "COST" + Pad(5) + "SRP");
// "  QTY    STOCK# DESCRIPTION" (27): UNIT at 67, TOTAL at 75; PRICE at 66 and 75.
const std::string kRetailHeadings =
    L("  QTY    STOCK# DESCRIPTION" + Pad(39) + "UNIT" + Pad(4) + "TOTAL") + L(Pad(65) + "PRICE" + Pad(4) + "PRICE");

const std::string kInvoiceLine = L(" ") + L("30DEC26 INVOICE   101") + L(" ");
const std::string kTermsCash = L(" ") + L("TERMS    CASH  ");

class InvoiceTest : public ::testing::Test {
 protected:
  // Starts the program on a system file (with text blocks when asked) and
  // sets up a wholesale order with a ship-to address by hand.
  void Start(bool text_blocks = false) {
    testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
    if (text_blocks) {
      RandomFile system(s.dir.File("DSYS.FLE"), SystemRecord::kLength);
      system.Write(2,
                   Quarter("THANK YOU FOR YOUR ORDER") + Quarter("") + Quarter("WHOLESALE TERMS APPLY") + Quarter(""));
      system.Write(3, Pad(256));
      system.Write(4, Quarter("RETURNS WITHIN 30 DAYS") + Quarter("") + Quarter("") + Quarter("WITH RECEIPT"));
    }
    StartUp(p);
    p.tables.HeaderLines[1] = "NORTH STAR SUPPLY";
    p.tables.HeaderLines[2] = "1 LAKE RD";
    p.tables.HeaderLines[3] = "DULUTH MN 55802";
    p.tables.HeaderLines[4] = "218 555-0199";
    p.sys.sys_date_text = "30DEC26";
    p.defaults.terms = Terms::kCash;

    OrderHeader& h = p.order.header;
    h.AccountNumber = 7;
    h.AccountOrderCount = 1;
    h.AddressTarget = false;
    h.CustomerLines = {"", "PAT SMITH", "4 ELM ST", "AUSTIN, TX 78701", "512 555-0142"};
    h.ShipToLines = {"", "ACME DEPOT", "9 DOCK RD", "AUSTIN, TX 78702", ""};
    h.CustomerState = "TX";
    h.InvoiceNumber = 101;
    Wholesale();

    p.invoice.file.Create(kOrderFileName);
    p.invoice.PrintLineCount = 99;
    p.invoice.PageNumber = 0;
  }

  void Retail() { p.order.header.PriceType = 8; }
  void Wholesale() { p.order.header.PriceType = 9; }

  // A page already begun, so that the page check writes nothing.
  void PageBegun(int count = 20) {
    p.invoice.PrintLineCount = count;
    p.invoice.PageNumber = 1;
  }

  void SetLine(const char* qty, const char* stock, const char* description, float pv, float bv, float cost, float srp,
               float unit_price) {
    OrderLine& line = p.order.line;
    line.QtyText = qty;
    line.PrintedStockNumber = stock;
    line.LineDescription = description;
    line.PV = pv;
    line.BV = bv;
    line.Cost = cost;
    line.SRP = srp;
    line.UnitPrice = unit_price;
  }

  // Every ended line is in the file at once.
  std::string Written() const { return s.dir.Read(kOrderFileName); }

  Scenario s;
  Program& p = s.program;
};

// ---------------------------------------------------------------- page header

TEST_F(InvoiceTest, WholesaleHeaderWithShipToWithoutTextBlocks) {
  Start();
  PageCheck(InvoiceFormOf(p));
  // SOLD TO: "SOLD TO: ACCOUNT " 17 + " 7 " + "   ORDER # " 11 + " 1 " ends at 34;
  // SHIP TO: at column 40.
  const std::string expected = DistributorLines(" 1 ") + kInvoiceLine +
                               L("SOLD TO: ACCOUNT  7    ORDER #  1 " + Pad(5) + "SHIP TO:") + kCustomerWithShipTo +
                               kTermsCash + L(" ") + kWholesaleHeadings;
  EXPECT_EQ(Written(), expected);  // page 1 starts without a form feed
  EXPECT_EQ(p.invoice.PrintLineCount, 16);
  EXPECT_EQ(p.invoice.PageNumber, 1);
}

TEST_F(InvoiceTest, RetailHeaderWithoutShipToWithTextBlocks) {
  Start(true);
  Retail();
  p.order.header.AddressTarget = true;
  PageCheck(InvoiceFormOf(p));
  // Retail: no order number, one blank instead of SHIP TO; block 2 (record 4)
  // with its two non-empty lines at column 15.
  const std::string expected = DistributorLines(" 1 ") + kInvoiceLine + L("SOLD TO: ACCOUNT  7  ") + kCustomerAlone +
                               kTermsCash + L(" ") + L(Pad(14) + "RETURNS WITHIN 30 DAYS") +
                               L(Pad(14) + "WITH RECEIPT") + L(" ") + kRetailHeadings;
  EXPECT_EQ(Written(), expected);
  EXPECT_EQ(p.invoice.PrintLineCount, 2 + 1 + 2 + 15);
}

TEST_F(InvoiceTest, WholesaleHeaderWithTextBlocksWithoutShipTo) {
  Start(true);
  p.order.header.AddressTarget = true;
  PageCheck(InvoiceFormOf(p));
  const std::string expected = DistributorLines(" 1 ") + kInvoiceLine + L("SOLD TO: ACCOUNT  7    ORDER #  1  ") +
                               kCustomerAlone + kTermsCash + L(" ") + L(Pad(14) + "THANK YOU FOR YOUR ORDER") +
                               L(Pad(14) + "WHOLESALE TERMS APPLY") + L(" ") + kWholesaleHeadings;
  EXPECT_EQ(Written(), expected);
  EXPECT_EQ(p.invoice.PrintLineCount, 2 + 1 + 2 + 14);
}

TEST_F(InvoiceTest, RetailHeaderWithShipToAndNetTerms) {
  Start();
  Retail();
  p.defaults.terms = Terms::kNet30;
  PageCheck(InvoiceFormOf(p));
  // "SOLD TO: ACCOUNT  7 " ends at 20; SHIP TO: at 40.
  const std::string expected = DistributorLines(" 1 ") + kInvoiceLine +
                               L("SOLD TO: ACCOUNT  7 " + Pad(19) + "SHIP TO:") + kCustomerWithShipTo + L(" ") +
                               L("TERMS    NET 30") + L(" ") + kRetailHeadings;
  EXPECT_EQ(Written(), expected);
  EXPECT_EQ(p.invoice.PrintLineCount, 17);
}

struct ShipToCase {
  int account;
  int order_count;
  std::string sold_to;  // the SOLD TO line(s) as written
};

// The SHIP TO label goes to column 40, on the next line once the account and
// order count have taken the line past column 40.
const ShipToCase kShipToCases[] = {
    // 17 + 7 + 11 + 3 = 38 characters: one blank to column 40.
    {12345, 1, L("SOLD TO: ACCOUNT  12345    ORDER #  1  SHIP TO:")},
    // 39 characters: the label follows at column 40 itself.
    {12345, 12, L("SOLD TO: ACCOUNT  12345    ORDER #  12 SHIP TO:")},
    // 40 characters: past column 40, so the next line.
    {12345, 123, L("SOLD TO: ACCOUNT  12345    ORDER #  123 ") + L(Pad(39) + "SHIP TO:")},
    // 42 characters: both five digits.
    {12345, 12345, L("SOLD TO: ACCOUNT  12345    ORDER #  12345 ") + L(Pad(39) + "SHIP TO:")},
};

TEST_F(InvoiceTest, LongAccountAndOrderCountPushShipToDown) {
  Start();
  for (const ShipToCase& c : kShipToCases) {
    SCOPED_TRACE(c.order_count);
    p.order.header.AccountNumber = c.account;
    p.order.header.AccountOrderCount = c.order_count;
    p.invoice.file.Create(kOrderFileName);
    p.invoice.PrintLineCount = 99;
    p.invoice.PageNumber = 0;
    PageCheck(InvoiceFormOf(p));
    const std::string written = Written();
    const std::string before = DistributorLines(" 1 ") + kInvoiceLine;
    ASSERT_EQ(written.substr(0, before.size()), before);
    EXPECT_EQ(written.substr(before.size(), c.sold_to.size() + kCustomerWithShipTo.size()),
              c.sold_to + kCustomerWithShipTo);
    // The extra physical line is not counted.
    EXPECT_EQ(p.invoice.PrintLineCount, 16);
  }
}

TEST_F(InvoiceTest, FortyThreeLinesFitAfterAWholesaleHeaderThenPageTwo) {
  Start();
  SetLine("1", "A1", "SOAP", 1, 1, 2, 3, 3);
  const std::string product =
      L("    1 "
        "A1" +
        Pad(6) + " SOAP" + Pad(28) + "    1.00    1.00    2.00    3.00");
  for (int i = 0; i < 43; ++i) WriteProductLine(InvoiceFormOf(p));
  EXPECT_EQ(p.invoice.PrintLineCount, 59);
  std::string written = Written();
  EXPECT_EQ(written.find('\f'), std::string::npos);
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 16 + 43);

  // The columns are figured once per run: page 2 keeps page 1's.
  p.tables.HeaderLines[1] = "X";
  const size_t page_one_size = written.size();
  WriteProductLine(InvoiceFormOf(p));
  written = Written();
  const std::string page_two = L("\f") + L(Pad(30) + "X" + Pad(38) + "PAGE  2 ") + L(Pad(34) + "1 LAKE RD") +
                               L(Pad(31) + "DULUTH MN 55802") + L(Pad(33) + "218 555-0199") + kInvoiceLine +
                               L("SOLD TO: ACCOUNT  7    ORDER #  1 " + Pad(5) + "SHIP TO:") + kCustomerWithShipTo +
                               kTermsCash + L(" ") + kWholesaleHeadings + product;
  EXPECT_EQ(written.substr(page_one_size), page_two);
  EXPECT_EQ(p.invoice.PageNumber, 2);
  EXPECT_EQ(p.invoice.PrintLineCount, 17);
}

// ---------------------------------------------------------------- product lines

TEST_F(InvoiceTest, RetailProductLine) {
  Start();
  Retail();
  PageBegun();
  SetLine("2", "A1234   ", "VITAMIN C 100 TABLETS    ", 0, 0, 0, 25, 12.5f);
  WriteProductLine(InvoiceFormOf(p));
  // Quantity in 5, stock number in 8, description in 32: 47 characters; the
  // unit price at column 64 and the total right behind it.
  EXPECT_EQ(Written(), L("    2 "
                         "A1234   "
                         " VITAMIN C 100 TABLETS" +
                         Pad(11) + Pad(16) + "   12.50   25.00"));
  EXPECT_EQ(p.invoice.PrintLineCount, 21);
}

TEST_F(InvoiceTest, WholesaleProductLines) {
  Start();
  PageBegun();
  SetLine("   1C", "X-200", "PROTEIN SHAKE  CHOCOLATE", 10.25f, 8.5f, 30, 45.99f, 45.99f);
  WriteProductLine(InvoiceFormOf(p));
  SetLine("-3", "B7", "ABCDEFGHIJKLMNOPQRSTUVWXY", -7.5f, -6, -12.75f, -18, 6);
  WriteProductLine(InvoiceFormOf(p));
  // The description is cut at its double blank; P.V., B.V., COST and S.R.P.
  // from column 48.
  EXPECT_EQ(Written(), L("   1C "
                         "X-200" +
                         Pad(3) + " PROTEIN SHAKE" + Pad(19) + "   10.25    8.50   30.00   45.99") +
                           L("   -3 "
                             "B7" +
                             Pad(6) + " ABCDEFGHIJKLMNOPQRSTUVWXY" + Pad(7) + "   -7.50   -6.00  -12.75  -18.00"));
  EXPECT_EQ(p.invoice.PrintLineCount, 22);
}

TEST_F(InvoiceTest, BackOrderedQuantityAddsALine) {
  Start();
  PageBegun();
  SetLine("5", "C9", "LOTION", 1, 1, 1, 1, 1);
  p.order.line.QtyBackordered = 2;
  WriteProductLine(InvoiceFormOf(p));
  EXPECT_EQ(Written(), L("    5 "
                         "C9" +
                         Pad(6) + " LOTION" + Pad(26) + "    1.00    1.00    1.00    1.00") +
                           L(Pad(8) + "*** 2  BACKORDERED ***"));
  EXPECT_EQ(p.invoice.PrintLineCount, 22);
}

TEST_F(InvoiceTest, BackOrderLineHasItsOwnPageCheck) {
  Start();
  PageBegun(58);
  SetLine("5", "C9", "LOTION", 1, 1, 1, 1, 1);
  p.order.line.QtyBackordered = 2;
  WriteProductLine(InvoiceFormOf(p));
  const std::string written = Written();
  const std::string product =
      L("    5 "
        "C9" +
        Pad(6) + " LOTION" + Pad(26) + "    1.00    1.00    1.00    1.00");
  ASSERT_EQ(written.substr(0, product.size() + 3), product + L("\f"));
  EXPECT_NE(written.find("PAGE  2 "), std::string::npos);
  const std::string back_order = L(Pad(8) + "*** 2  BACKORDERED ***");
  EXPECT_EQ(written.substr(written.size() - back_order.size()), back_order);
  EXPECT_EQ(p.invoice.PrintLineCount, 17);
}

// ---------------------------------------------------------------- sub-totals

TEST_F(InvoiceTest, RetailSubTotalLessCredits) {
  Start();
  Retail();
  PageBegun();
  p.order.totals.TotalSRP = 37.5f;
  p.order.totals.CreditTotal = 5;
  WriteSubTotal(InvoiceFormOf(p));
  // SUB-TOTAL at 36 (ends at 44), TAB(48), 24 blanks: the amount at 72-79.
  EXPECT_EQ(Written(), L(Pad(35) + "SUB-TOTAL" + Pad(3) + Pad(24) + "   32.50"));
  EXPECT_EQ(p.invoice.PrintLineCount, 21);
}

TEST_F(InvoiceTest, WholesaleSubTotalWithCreditAndVoucher) {
  Start();
  PageBegun();
  OrderTotals& t = p.order.totals;
  t.TotalPV = 10.25f;
  t.TotalBV = 8.5f;
  t.TotalCost = 30;
  t.TotalSRP = 45.99f;
  t.CreditTotal = 2;
  t.VoucherCost = -5;
  WriteSubTotal(InvoiceFormOf(p));
  // COST less the credit plus the (negative) voucher: 30 - 2 - 5 = 23.
  EXPECT_EQ(Written(), L(Pad(35) + "SUB-TOTAL" + Pad(3) + "   10.25    8.50   23.00   45.99"));
}

// ---------------------------------------------------------------- closing block

TEST_F(InvoiceTest, RetailClosingBlockWithTaxAndHandling) {
  Start();
  Retail();
  PageBegun();
  OrderTotals& t = p.order.totals;
  t.SalesTax = 2.5f;
  t.HandlingAmount = 1.25f;
  t.OrderTotal = 1234.5f;
  WriteClosingBlock(InvoiceFormOf(p));
  // Labels at 36, amounts at 71.
  EXPECT_EQ(Written(), L(Pad(35) + "SALES TAX" + Pad(26) + "     2.50") +
                           L(Pad(35) + "HANDLING CHARGE" + Pad(20) + "     1.25") +
                           L(Pad(35) + "*ORDER TOTAL" + Pad(23) + " $1234.50") +
                           L(Pad(35) + "TOTAL AMOUNT DUE" + Pad(19) + " $1234.50"));
  EXPECT_EQ(p.invoice.PrintLineCount, 24);
}

TEST_F(InvoiceTest, DiscountOnNetTermsPaymentAndPreviousBalance) {
  Start();
  PageBegun();
  p.defaults.terms = Terms::kNet10;  // the discount was kept out of the order total
  OrderTotals& t = p.order.totals;
  t.HandlingAmount = -2.5f;
  t.OrderTotal = 100;
  t.AmountPaid = 150;
  p.order.header.BalanceShown = true;
  p.order.header.PreviousBalance = 20.25f;
  WriteClosingBlock(InvoiceFormOf(p));
  // Amounts at 63. Left owing: 100 - 150 = -50; with the balance -29.75.
  EXPECT_EQ(Written(), L(Pad(35) + "DISCOUNT" + Pad(19) + "    -2.50") +
                           L(Pad(35) + "*ORDER TOTAL" + Pad(15) + "  $100.00") +
                           L(Pad(35) + "PREVIOUS BALANCE" + Pad(11) + "    20.25") +
                           L(Pad(35) + "AMOUNT TENDERED" + Pad(12) + "  -150.00") +
                           L(Pad(35) + "APPLIED TO ACCOUNT" + Pad(9) + "  -$29.75"));
  EXPECT_EQ(p.order.totals.OrderTotal, -50);
  EXPECT_EQ(p.invoice.PrintLineCount, 25);
}

TEST_F(InvoiceTest, OrderTotalLineHasNoPageCheck) {
  Start();
  Retail();
  PageBegun(59);
  p.order.totals.OrderTotal = 10;
  WriteClosingBlock(InvoiceFormOf(p));
  const std::string total = L(Pad(35) + "*ORDER TOTAL" + Pad(23) + "   $10.00");
  const std::string due = L(Pad(35) + "TOTAL AMOUNT DUE" + Pad(19) + "   $10.00");
  const std::string written = Written();
  // The total goes on the full page; the amount due starts page 2.
  ASSERT_EQ(written.substr(0, total.size() + 3), total + L("\f"));
  const std::string page_two = L(Pad(30) + "NORTH STAR SUPPLY" + Pad(22) + "PAGE  2 ");
  EXPECT_EQ(written.substr(total.size() + 3, page_two.size()), page_two);
  EXPECT_EQ(written.substr(written.size() - due.size()), due);
  EXPECT_EQ(p.invoice.PageNumber, 2);
  EXPECT_EQ(p.invoice.PrintLineCount, 17 + 1);
}

// ---------------------------------------------------------------- month to date

TEST_F(InvoiceTest, WholesaleMonthToDateBlock) {
  Start();
  PageBegun();
  OrderTotals& t = p.order.totals;
  t.TotalPV = 150;
  t.TotalBV = 100;
  t.TaxOnCost = 1.88f;
  p.order.header.CustomerState = "IL";  // the distributor's state: no tax difference
  WriteMonthToDateBlock(InvoiceFormOf(p));
  // P.V. 150 is in the bracket below 299.995: rate .03, next bracket 300.
  EXPECT_EQ(Written(), L("P.V. MONTH TO DATE" + Pad(3) + "   150.00") + L("B.V. MONTH TO DATE" + Pad(3) + "   100.00") +
                           L("ESTIMATED BONUS" + Pad(6) + "     3.00") +
                           L("NEXT BRACKET" + Pad(9) + "   300.00" + Pad(4) + "POINTS NEEDED" + "   150.00") +
                           L("TAX ON WHOLESALE" + Pad(5) + "     1.88"));
  EXPECT_EQ(p.invoice.PrintLineCount, 25);
}

TEST_F(InvoiceTest, RetailInvoiceHasNoMonthToDateLines) {
  Start();
  Retail();
  PageBegun();
  p.order.totals.TotalPV = 150;
  p.order.totals.CategorySum[10] = 6.25f;
  const std::string screen = s.Screen();
  WriteMonthToDateBlock(InvoiceFormOf(p));
  EXPECT_EQ(Written(), "");
  EXPECT_EQ(p.invoice.PrintLineCount, 20);
  // The figures are still figured; the completion screen shows them (the
  // writer never draws).
  EXPECT_FLOAT_EQ(p.order.month.MonthPV, 150);
  EXPECT_EQ(s.Screen(), screen);
}

struct TaxDifferenceCase {
  const char* name;
  const char* state;
  float table_index;
  const char* code;
  float charged;     // CategorySum 10
  float home;        // CategorySum 11
  const char* line;  // the tax-difference line, or "" for none
};

const TaxDifferenceCase kTaxDifferenceCases[] = {
    {"OutOfState", "TX", 0, "", 6.25f, 5,
     "TAX DIFFERENCE - STATE=TX "
     "     1.25"},
    {"FromTaxTable", "IL", 3, "K", 6.25f, 5,
     "TAX DIFFERENCE - KANE COUNTY "
     "     1.25"},
    {"NegativeDifference", "TX", 0, "", 5, 6.25f,
     "TAX DIFFERENCE - STATE=TX "
     "    -1.25"},
    {"HomeStateHomeRates", "IL", 0, "", 6.25f, 5, ""},
    {"CodeZInState", "IL", 1, "Z", 6.25f, 5, ""},
    {"NoDifference", "TX", 0, "", 5, 5, ""},
};

class TaxDifferenceTest : public InvoiceTest, public ::testing::WithParamInterface<TaxDifferenceCase> {};

TEST_P(TaxDifferenceTest, Line) {
  const TaxDifferenceCase& c = GetParam();
  Start();
  PageBegun();
  OrderHeader& h = p.order.header;
  h.CustomerState = c.state;
  h.TaxTableIndex = c.table_index;
  h.TaxCode = c.code;
  h.TaxName = "KANE COUNTY         ";
  p.order.totals.CategorySum[10] = c.charged;
  p.order.totals.CategorySum[11] = c.home;
  WriteMonthToDateBlock(InvoiceFormOf(p));
  const std::string written = Written();
  const size_t lines = static_cast<size_t>(std::count(written.begin(), written.end(), '\n'));
  EXPECT_FLOAT_EQ(p.order.totals.CategorySum[12], c.charged - c.home);
  if (std::string(c.line).empty()) {
    EXPECT_EQ(lines, 5u);
    EXPECT_EQ(p.invoice.PrintLineCount, 25);
  } else {
    EXPECT_EQ(lines, 6u);
    const std::string last = L(c.line);
    EXPECT_EQ(written.substr(written.size() - last.size()), last);
    EXPECT_EQ(p.invoice.PrintLineCount, 26);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TaxDifferenceTest, ::testing::ValuesIn(kTaxDifferenceCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(InvoiceTest, EndInvoiceWritesTheFormFeed) {
  Start();
  PageBegun();
  EndInvoice(InvoiceFormOf(p));
  EXPECT_EQ(Written(), L("\f"));
}

// ---------------------------------------------------------------- printing

class PrintCopiesTest : public InvoiceTest {
 protected:
  void SetUp() override {
    Start();
    PageBegun();
    p.invoice.file.Text("INVOICE TEXT").EndLine();
    EndInvoice(InvoiceFormOf(p));
  }
  const std::string form = "INVOICE TEXT\r\n\f\r\n";
};

struct CopiesCase {
  const char* keys;
  size_t jobs;
};

TEST_F(PrintCopiesTest, CopiesAsAsked) {
  const CopiesCase cases[] = {{"0{Enter}", 0}, {"{Enter}", 1}, {"3{Enter}", 3}};
  for (const CopiesCase& c : cases) {
    SCOPED_TRACE(c.keys);
    const size_t before = s.printer.jobs().size();
    s.console.Type(c.keys);
    PrintCopies(p);
    EXPECT_EQ(s.console.PendingKeys(), 0u);
    EXPECT_FALSE(p.invoice.file.IsOpen());
    ASSERT_EQ(s.printer.jobs().size(), before + c.jobs);
    for (size_t i = before; i < s.printer.jobs().size(); ++i) EXPECT_EQ(s.printer.jobs()[i], form);
    // The file stays for a later reprint.
    EXPECT_EQ(Written(), form);
  }
}

TEST_F(PrintCopiesTest, AsksOnTheMessageLine) {
  s.console.Type("2{Enter}");
  PrintCopies(p);
  EXPECT_EQ(s.Line(25), "HOW MANY COPIES SHOULD BE PRINTED (0-9)? 2");
  EXPECT_EQ(s.printer.jobs().size(), 2u);
}

TEST_F(PrintCopiesTest, PrinterNotReadyRetriesTheCopyInProgress) {
  // The first attempt fails; after "Y" the same copy is printed again, then the second.
  s.printer.FailNext(1);
  s.console.Type("2{Enter}Y{Enter}");
  PrintCopies(p);
  EXPECT_EQ(s.console.PendingKeys(), 0u);
  ASSERT_EQ(s.printer.jobs().size(), 2u);
  EXPECT_EQ(s.printer.jobs()[0], form);
  EXPECT_EQ(s.printer.jobs()[1], form);
}

TEST_F(PrintCopiesTest, PrinterNotReadyAskedEachTime) {
  s.printer.FailNext(2);
  s.console.Type("1{Enter}Y{Enter}Y{Enter}");
  PrintCopies(p);
  EXPECT_EQ(s.console.PendingKeys(), 0u);
  EXPECT_EQ(s.printer.jobs().size(), 1u);
}

TEST_F(PrintCopiesTest, PrinterNotReadyQuestionShown) {
  s.printer.FailNext(1);
  s.console.Type("1{Enter}");
  EXPECT_THROW(PrintCopies(p), ScriptEnded);
  EXPECT_EQ(s.Line(25).substr(0, 23), "IS PRINTER READY (Y/N)?");
}

// Any answer but "Y" stops printing: the finished invoice stays whole in
// ORDER.FLE for a reprint, and no error goes to the trap (which would empty it).
TEST_F(PrintCopiesTest, AnswerOtherThanYesStopsPrintingAndKeepsTheInvoice) {
  s.printer.FailNext(1);
  s.console.Type("3{Enter}N{Enter}");
  EXPECT_FALSE(PrintCopies(p));
  EXPECT_EQ(s.console.PendingKeys(), 0u);
  EXPECT_TRUE(s.printer.jobs().empty());
  EXPECT_EQ(Written(), form);
}

TEST_F(PrintCopiesTest, PrinterFaultNamesItsReasonInTheInfoBox) {
  s.printer.FailNext(1);
  s.console.Type("1{Enter}");
  EXPECT_THROW(PrintCopies(p), ScriptEnded);
  EXPECT_EQ(s.Row(20).substr(1, 36), "test printer: told to fail          ");
}

// A copy that hangs until Esc: the question comes with the reason, and "Y"
// prints the copy from its beginning.
TEST_F(PrintCopiesTest, EscStopsACopyThatHangs) {
  s.printer.HangNext(1);
  s.console.Type("2{Enter}{Esc}");
  EXPECT_THROW(PrintCopies(p), ScriptEnded);
  EXPECT_EQ(s.Line(25).substr(0, 23), "IS PRINTER READY (Y/N)?");
  EXPECT_EQ(s.Row(20).substr(1, 36), "test printer: the printer command di");
  EXPECT_EQ(s.Row(21).substr(1, 36), "d not finish                        ");
  EXPECT_TRUE(s.printer.jobs().empty());

  s.printer.HangNext(1);
  s.console.Type("2{Enter}{Esc}Y{Enter}");
  EXPECT_TRUE(PrintCopies(p));
  EXPECT_EQ(s.console.PendingKeys(), 0u);
  ASSERT_EQ(s.printer.jobs().size(), 2u);
  EXPECT_EQ(s.printer.jobs()[1], form);
  EXPECT_EQ(Written(), form);
}

// A copy that does not end with a form feed gets one, so copies never run together.
TEST_F(PrintCopiesTest, EveryCopyEndsWithAFormFeed) {
  p.invoice.file.Close();
  s.dir.Write(kOrderFileName, "NO END\r\n");
  s.console.Type("2{Enter}");
  EXPECT_TRUE(PrintCopies(p));
  ASSERT_EQ(s.printer.jobs().size(), 2u);
  EXPECT_EQ(s.printer.jobs()[0], "NO END\r\n\f\r\n");
  EXPECT_EQ(s.printer.jobs()[1], "NO END\r\n\f\r\n");
  EXPECT_EQ(Written(), "NO END\r\n");
}

TEST_F(InvoiceTest, ReprintWithoutOrderFileWarns) {
  Start();
  p.invoice.file.Close();
  std::filesystem::remove(kOrderFileName);
  EXPECT_THROW(ReprintLastOrder(p), ScriptEnded);  // the warning waits for a key
  EXPECT_EQ(s.Line(25), "NO ORDER FOUND - PRESS ANY KEY TO CONTINUE");
  EXPECT_TRUE(s.printer.jobs().empty());
}

TEST_F(InvoiceTest, ReprintWithoutOrderFilePrintsNothing) {
  Start();
  p.invoice.file.Close();
  std::filesystem::remove(kOrderFileName);
  s.console.Type("{Enter}");
  ReprintLastOrder(p);
  EXPECT_EQ(s.console.PendingKeys(), 0u);
  EXPECT_TRUE(s.printer.jobs().empty());
  EXPECT_FALSE(std::filesystem::exists(kOrderFileName));
}

// An order killed or hung up before its closing form feed leaves its lines
// behind; they are not a finished invoice and are never printed as one.
TEST_F(InvoiceTest, ReprintOfAnUnfinishedOrderWarns) {
  const char* unfinished[] = {"LAST ORDER\r\n", "LAST ORDER\r\n\f\r\n   NORTH STAR SUPPLY\r\n", ""};
  Start();
  p.invoice.file.Close();
  for (const char* text : unfinished) {
    SCOPED_TRACE(text);
    s.dir.Write(kOrderFileName, text);
    EXPECT_THROW(ReprintLastOrder(p), ScriptEnded);  // the warning waits for a key
    EXPECT_EQ(s.Line(25), "NO ORDER FOUND - PRESS ANY KEY TO CONTINUE");
    EXPECT_TRUE(s.printer.jobs().empty());
  }
}

TEST_F(InvoiceTest, ReprintCopiesTheLastOrder) {
  Start();
  p.invoice.file.Close();
  s.dir.Write(kOrderFileName, "LAST ORDER\r\n\f\r\n");
  s.console.Type("2{Enter}");
  ReprintLastOrder(p);
  ASSERT_EQ(s.printer.jobs().size(), 2u);
  EXPECT_EQ(s.printer.jobs()[0], "LAST ORDER\r\n\f\r\n");
  EXPECT_EQ(s.printer.jobs()[1], "LAST ORDER\r\n\f\r\n");
}

}  // namespace
}  // namespace kumro
