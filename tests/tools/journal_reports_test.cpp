// The journal's reports on a small journal whose sums are worked out by hand:
//   101 of 261230, account 5, retail: P.V. 10.00, B.V. 8.00, cost 7.00,
//       S.R.P. 13.00, tax .82 (general 5.00 -> .32, vitamins 8.00 -> .50),
//       a coupon of 2.00, 11.82 paid, total 11.82; lines B2 x 2, E1 x 2
//   102 of 261230, account 7, wholesale: 3.00, 2.50, 1.23, 4.00, tax .25
//       (vitamins 4.00), tax difference -.15, total 1.48; line B2 x 1
//   103 of 270105, account 5, tax-exempt retail: 24.00, 18.00, 14.77,
//       30.00, a discount of 1.50, 28.50 paid, total 28.50; line E1 x 1C (12)
//   104 of 270106, added from ORDER.FLE: no figures
#include <gtest/gtest.h>

#include <string>

#include "journal/sales_journal.h"
#include "tool_runner.h"

namespace kumro {
namespace {

using testing::RunTool;
using testing::TempDir;

// Sets what tells one entry from another: number, working date as YYMMDD, account and text. The
// figures keep their defaults, so a test fills in just the ones its sums use.
JournalInvoice Invoice(int number, const char* date, int account) {
  JournalInvoice in;
  in.number = number;
  in.working_date = date;
  in.date_text = "-";
  in.account = account;
  in.text = "invoice " + std::to_string(number);
  return in;
}

// Each test gets a directory of its own with the same four entries, so a test may add an invoice
// without changing what another one sees.
class JournalReports : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running. The journal is a local variable, gone
  // before the body runs the tool on the same file.
  void SetUp() override {
    ASSERT_EQ(RunTool({"init", dir_.path().string()}).status, 0);
    auto journal = SalesJournal::Open(dir_.File(kJournalFileName), SalesJournal::Mode::kWrite);
    JournalInvoice a = Invoice(101, "261230", 5);
    // Amounts are whole cents. The totals are the sums of the two lines below: P.V. 600 + 400 =
    // 1000, B.V. 500 + 300 = 800, cost 246 + 454 = 700, S.R.P. 800 + 500 = 1300.
    a.total_pv = 1000, a.total_bv = 800, a.total_cost = 700, a.total_srp = 1300, a.sales_tax = 82;
    // Retail owes S.R.P. plus tax less credits: 1300 + 82 - 200 = 1182. All of it is paid, so
    // amount_due keeps its default.
    a.credit_total = 200, a.paid = 1182, a.order_total = 1182;
    a.credits = {{"COUPON", 200}};
    // Tax category, rate, taxed base, cost of those goods, tax. 500 x 0.0625 is 31.25 and stands
    // as 32; 800 x 0.0625 is 50; together they are the sales_tax of 82.
    a.taxes = {{0, 0.0625, 500, 454, 32}, {2, 0.0625, 800, 246, 50}};
    // The values come in the order of the columns of invoice_lines.csv, from line_no to
    // backordered.
    a.lines = {{1, "B2", "VITAMIN PACK", "2", 2, 400, 600, 500, 246, 800, "2", 0},
               {2, "E1", "ALL PURPOSE CLEANER", "2", 2, 250, 400, 300, 454, 500, "0", 0}};
    journal->RecordInvoice(a);
    JournalInvoice b = Invoice(102, "261230", 7);
    b.total_pv = 300, b.total_bv = 250, b.total_cost = 123, b.total_srp = 400, b.sales_tax = 25;
    // Wholesale owes cost plus tax: 123 + 25 = 148. Nothing is paid, so the whole total is left
    // due.
    b.tax_difference = -15, b.order_total = 148, b.amount_due = 148;
    // The tax is on the S.R.P., not on the cost charged: 400 x 0.0625 = 25.
    b.taxes = {{2, 0.0625, 400, 123, 25}};
    b.lines = {{1, "B2", "VITAMIN PACK", "1", 1, 400, 300, 250, 123, 400, "2", 0}};
    journal->RecordInvoice(b);
    JournalInvoice c = Invoice(103, "270105", 5);
    c.tax_exempt = true, c.total_pv = 2400, c.total_bv = 1800, c.total_cost = 1477, c.total_srp = 3000;
    // The discount is a negative handling: 3000 - 150 = 2850. Being exempt, this invoice gets no
    // tax rows.
    c.handling = -150, c.paid = 2850, c.order_total = 2850;
    // One case counts as 12 units, while the unit price of 3000 is for the case: it equals the
    // S.R.P. of the whole line.
    c.lines = {{1, "E1", "ALL PURPOSE CLEANER", "1C", 12, 3000, 2400, 1800, 1477, 3000, "0", 0}};
    journal->RecordInvoice(c);
    // This entry has a number, a date and its text, but no account, lines or figures. It shows in
    // each report how a missing figure differs from a zero.
    journal->RecordFromOrderFile(104, "270106", "06JAN27", "06JAN27 INVOICE   104\r\n\f\r\n");
  }

  // Puts the data set and "report" before the arguments and returns what the tool printed. The
  // status is checked with EXPECT because ASSERT cannot be used in a function that returns a
  // value.
  std::string Report(std::initializer_list<std::string> args) {
    std::vector<std::string> all = {"--dir", dir_.path().string(), "report"};
    all.insert(all.end(), args);
    const auto run = RunTool(all);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
  }

  TempDir dir_;
};

// Follows a table or chart whose range takes in 104. The CSV forms leave it out, so that they hold
// nothing but rows.
constexpr const char* kOneWithoutFigures =
    "1 invoice added from ORDER.FLE carries no figures: it counts as an invoice only\n";

TEST_F(JournalReports, SalesByDay) {
  // 261230 adds 101 and 102: P.V. 10.00 + 3.00 = 13.00, total 11.82 + 1.48 = 13.30. 104 is counted
  // among the 4 invoices, but its row stops after the count instead of showing zeros.
  EXPECT_EQ(Report({"sales", "--by", "day"}),
            std::string("YYMMDD  INVOICES   P.V.   B.V.   COST  S.R.P.   TAX  HANDLING  CREDITS   PAID  TOTAL\n"
                        "261230         2  13.00  10.50   8.23   17.00  1.07      0.00     2.00  11.82  13.30\n"
                        "270105         1  24.00  18.00  14.77   30.00  0.00     -1.50     0.00  28.50  28.50\n"
                        "270106         1\n"
                        "TOTAL          4  37.00  28.50  23.00   47.00  1.07     -1.50     2.00  40.32  41.80\n") +
                kOneWithoutFigures);
  // The limits take both ends; each column is as wide as what it holds.
  EXPECT_EQ(Report({"sales", "--by", "day", "--from", "261230", "--to", "261230"}),
            "YYMMDD  INVOICES   P.V.   B.V.  COST  S.R.P.   TAX  HANDLING  CREDITS   PAID  TOTAL\n"
            "261230         2  13.00  10.50  8.23   17.00  1.07      0.00     2.00  11.82  13.30\n"
            "TOTAL          2  13.00  10.50  8.23   17.00  1.07      0.00     2.00  11.82  13.30\n");
  // A range without invoices still ends with status 0, which Report checks, and prints neither
  // heading nor total.
  EXPECT_EQ(Report({"sales", "--by", "day", "--from", "270201"}), "no invoices\n");
}

TEST_F(JournalReports, SalesByMonthAndAccountAsCsv) {
  // The CSV has no total row. 2701 counts two invoices, 103 and 104, yet its sums are those of 103
  // alone.
  EXPECT_EQ(Report({"sales", "--by", "month", "--csv"}),
            "month,invoices,pv,bv,cost,srp,tax,handling,credits,paid,total\r\n"
            "2612,2,13.00,10.50,8.23,17.00,1.07,0.00,2.00,11.82,13.30\r\n"
            "2701,2,24.00,18.00,14.77,30.00,0.00,-1.50,0.00,28.50,28.50\r\n");
  // Account 5 joins 101 and 103 across two months: paid 11.82 + 28.50 = 40.32. 104 has no account,
  // so its key is empty and its row comes last.
  EXPECT_EQ(Report({"sales", "--by", "account", "--csv"}),
            "account,invoices,pv,bv,cost,srp,tax,handling,credits,paid,total\r\n"
            "5,2,34.00,26.00,21.77,43.00,0.82,-1.50,2.00,40.32,40.32\r\n"
            "7,1,3.00,2.50,1.23,4.00,0.25,0.00,0.00,0.00,1.48\r\n"
            ",1,,,,,,,,,\r\n");
}

TEST_F(JournalReports, SalesByProduct) {
  // Sums are taken from the lines, not the invoice totals: E1 is 2 + 12 = 14 units with P.V. 4.00
  // + 24.00 = 28.00. The total row leaves INVOICES and UNITS blank; adding the rows' invoice
  // counts would count 101 twice, as it holds both products.
  EXPECT_EQ(Report({"sales", "--by", "product"}),
            "STOCK#  DESCRIPTION" + std::string(10, ' ') + "INVOICES  UNITS   P.V.   B.V.   COST  S.R.P.\n" +
                "B2      VITAMIN PACK" + std::string(9, ' ') + "       2      3   9.00   7.50   3.69   12.00\n" +
                "E1      ALL PURPOSE CLEANER         2     14  28.00  21.00  19.31   35.00\n" + "TOTAL" +
                std::string(39, ' ') + "  37.00  28.50  23.00   47.00\n" + kOneWithoutFigures);
}

// 40 columns: labels of 6, amounts of 5, so 26 for the bars; 13.30 of the
// largest 28.50 is 12.1 of them.
TEST_F(JournalReports, SalesChartBarsScaledToTheWidth) {
  ::setenv("COLUMNS", "40", 1);
  // The tool takes the width from COLUMNS. The variable is unset right after the run so that it
  // does not reach later tests.
  const std::string chart = Report({"sales", "--by", "day", "--chart"});
  ::unsetenv("COLUMNS");
  // A full row is 6 + 1 + 26 + 1 + 5 = 39 characters, which stays inside the 40. 270106 has no
  // amount, so its row is the bare label with no blanks after it.
  EXPECT_EQ(chart, "261230 " + std::string(12, '#') + std::string(14, ' ') + " 13.30\n" + "270105 " +
                       std::string(26, '#') + " 28.50\n" + "270106\n" + kOneWithoutFigures);
}

TEST_F(JournalReports, TaxByMonthAndRate) {
  // A cell is empty where no sale falls under the heading, while tax and tax_difference print
  // 0.00. The exempt 30.00 is the S.R.P. of 103, before its discount.
  EXPECT_EQ(Report({"tax", "--by", "month", "--csv"}),
            "month,invoices,base_general,base_food,base_vitamins,base_medicine,tax,untaxed,exempt,tax_difference\r\n"
            "2612,2,5.00,,12.00,,1.07,,,-0.15\r\n"
            "2701,2,,,,,0.00,,30.00,0.00\r\n");
  // The vitamins row joins the bases 8.00 + 4.00 and the taxes .50 + .25. The exempt 103 has no
  // row here, and the invoice count is not totalled, since 101 stands in both rows.
  EXPECT_EQ(Report({"tax", "--by", "rate"}),
            "CATEGORY    RATE  INVOICES   BASE   TAX\n"
            "GENERAL   0.0625         1   5.00  0.32\n"
            "VITAMINS  0.0625         2  12.00  0.75\n"
            "TOTAL" +
                std::string(21, ' ') + "  17.00  1.07\n" + std::string(kOneWithoutFigures));
}

// The closing of 261230 with a third invoice, 105, tax-exempt: S.R.P. 10.00,
// total 10.00, 5.00 paid, 5.00 left due. The day: 101 to 105, three
// invoices; general 5.00 taxed .32, vitamins 8.00 + 4.00 taxed .50 + .25;
// the coupon of 101; paid 11.82 + 5.00; left due 1.48 + 5.00; the day's
// total 11.82 + 1.48 + 10.00 = 23.30; the grand total adds 103's 28.50
// (104 has no figures): 51.80.
TEST_F(JournalReports, DayClosing) {
  {
    // The inner block ends the journal's life before the tool is run on the same file.
    auto journal = SalesJournal::Open(dir_.File(kJournalFileName), SalesJournal::Mode::kWrite);
    JournalInvoice e = Invoice(105, "261230", 9);
    // Dated 261230 but recorded after the entries of January 2027, so the closing has to pick its
    // invoices by date and not by their place in the journal.
    e.tax_exempt = true, e.total_srp = 1000, e.order_total = 1000, e.paid = 500, e.amount_due = 500;
    journal->RecordInvoice(e);
  }
  const std::string closing =
      "DAY CLOSING                       261230\n"
      "FIRST INVOICE                        101\n"
      "LAST INVOICE                         105\n"
      "INVOICES                               3\n"
      "TAXABLE BASE AND TAX BY CATEGORY, RATE\n"
      "GENERAL   0.0625        5.00        0.32\n"
      "VITAMINS  0.0625       12.00        0.75\n"
      "TAX                                 1.07\n"
      "NO TAX CATEGORY                     0.00\n"
      "EXEMPT SALES                       10.00\n"
      "CREDITS\n"
      "  COUPON                            2.00\n"
      "VOUCHERS P.V.                       0.00\n"
      "VOUCHERS B.V.                       0.00\n"
      "VOUCHERS COST                       0.00\n"
      "PAYMENTS RECEIVED                  16.82\n"
      "LEFT DUE                            6.48\n"
      "DAY TOTAL                          23.30\n"
      "GRAND TOTAL (NEVER RESET)          51.80\n";
  // The second call, without a day, must give the same text: 105 was recorded last, so its day is
  // taken, although 270106 is the later date.
  EXPECT_EQ(Report({"day", "261230"}), closing);
  // The latest invoice's day, when none is given.
  EXPECT_EQ(Report({"day"}), closing);

  // Printed as an invoice is, and kept.
  dir_.Write("PRINTED", "");
  ::setenv("KUMRO_PRINTER", dir_.File("PRINTED").c_str(), 1);
  // KUMRO_PRINTER names a file here, so the printed bytes can be read back. What goes to standard
  // output is the same with --print as without.
  EXPECT_EQ(Report({"day", "261230", "--print"}), closing);
  ::unsetenv("KUMRO_PRINTER");
  std::string job;
  // The print job is the closing with each line feed turned into CR LF, followed by a form feed
  // and a last CR LF.
  for (const char c : closing) job += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(dir_.Read("PRINTED"), job + "\f\r\n");
  auto journal = SalesJournal::Open(dir_.File(kJournalFileName), SalesJournal::Mode::kRead);
  // Three closings were reported above and one was printed; the single row shows that a report
  // without --print keeps nothing.
  const auto kept = journal->Select(
      "SELECT working_date, first_number, last_number, invoices, day_total, grand_total, printed, text "
      "FROM closings",
      {});
  // ASSERT, because the checks below index row 0.
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0][0].text, "261230");
  EXPECT_EQ(kept[0][1].integer, 101);
  EXPECT_EQ(kept[0][2].integer, 105);
  EXPECT_EQ(kept[0][3].integer, 3);
  // Totals are kept in cents: 23.30 is 2330 and 51.80 is 5180.
  EXPECT_EQ(kept[0][4].integer, 2330);
  EXPECT_EQ(kept[0][5].integer, 5180);
  EXPECT_EQ(kept[0][6].integer, 1);
  EXPECT_EQ(kept[0][7].text, job + "\f\r\n");
}

TEST_F(JournalReports, ExportWritesTwoCsvFiles) {
  TempDir out;
  // The directory x does not exist yet; the export makes it. The 4 lines are two of 101 and one
  // each of 102 and 103.
  const auto run = RunTool({"--dir", dir_.path().string(), "export-journal", out.File("x")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "wrote 4 invoices to " + out.File("x") + "/invoices.csv and 4 lines to " + out.File("x") +
                         "/invoice_lines.csv\n");
  // invoice_id is the entry's place in the journal, counted from 1, and joins this file to the id
  // column of invoices.csv; number is the one on the invoice.
  EXPECT_EQ(out.Read("x/invoice_lines.csv"),
            "invoice_id,number,working_date,line_no,stock_no,description,qty_text,units,unit_price,pv,bv,cost,srp,"
            "tax_category,backordered\r\n"
            "1,101,261230,1,B2,VITAMIN PACK,2,2,4.00,6.00,5.00,2.46,8.00,2,0\r\n"
            "1,101,261230,2,E1,ALL PURPOSE CLEANER,2,2,2.50,4.00,3.00,4.54,5.00,0,0\r\n"
            "2,102,261230,1,B2,VITAMIN PACK,1,1,4.00,3.00,2.50,1.23,4.00,2,0\r\n"
            "3,103,270105,1,E1,ALL PURPOSE CLEANER,1C,12,30.00,24.00,18.00,14.77,30.00,0,0\r\n");
  const std::string invoices = out.Read("x/invoices.csv");
  // Finds the second CR LF by searching from just past the first, and so compares the heading and
  // the first row alone.
  EXPECT_EQ(invoices.substr(0, invoices.find("\r\n", invoices.find("\r\n") + 2) + 2),
            "id,number,working_date,finished_at,source,edition,account,customer_name,city_line,state,price_type,"
            "terms,total_pv,total_bv,total_cost,total_srp,sales_tax,tax_on_cost,tax_difference,tax_code,tax_exempt,"
            "handling,credit_total,voucher_pv,voucher_bv,voucher_cost,previous_balance,order_total,paid,amount_due,"
            "copies_printed\r\n"
            "1,101,261230,,completion,,5,,,,0,,10.00,8.00,7.00,13.00,0.82,0.00,0.00,,0,0.00,2.00,0.00,0.00,0.00,"
            "0.00,11.82,11.82,0.00,0\r\n");
  // The 26 commas lead from source, column 5, to copies_printed, column 31. The 25 cells between
  // are empty, even tax_exempt, which is 0 for 101.
  EXPECT_TRUE(invoices.ends_with("4,104,270106,,order-file" + std::string(26, ',') + "0\r\n")) << invoices;
  // Files there already are kept unless --force.
  const auto again = RunTool({"--dir", dir_.path().string(), "export-journal", out.File("x")});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err, "kumro-data: " + out.File("x") + "/invoices.csv exists; --force writes over it\n");
  EXPECT_EQ(RunTool({"--dir", dir_.path().string(), "export-journal", out.File("x"), "--force"}).status, 0);
}

// A day with no invoice closes with zeros; a day holding an entry from
// ORDER.FLE says it has no figures.
TEST_F(JournalReports, DayClosingOfAQuietDay) {
  // Four lines of 40 characters and a line feed are 4 x 41 = 164.
  const std::string quiet = Report({"day", "270101"});
  EXPECT_EQ(quiet.substr(0, 164),
            "DAY CLOSING                       270101\n"
            "FIRST INVOICE                          -\n"
            "LAST INVOICE                           -\n"
            "INVOICES                               0\n");
  // The grand total is a dash on a day without invoices, although the invoices of 261230 already
  // come to 13.30.
  EXPECT_NE(quiet.find("GRAND TOTAL (NEVER RESET)              -\n"), std::string::npos);
  // 104 is counted but adds no money: 13.30 + 28.50 = 41.80, and the last line says why the day
  // has no amounts.
  const std::string bare = Report({"day", "270106"});
  EXPECT_NE(bare.find("INVOICES                               1\n"), std::string::npos);
  EXPECT_TRUE(bare.ends_with("GRAND TOTAL (NEVER RESET)          41.80\n1 FROM ORDER.FLE WITHOUT FIGURES\n")) << bare;
}

}  // namespace
}  // namespace kumro

namespace kumro {
namespace {

// The demo's journal: 36 invoices finished by the program itself, one every
// two or three days from 5 October 2026 (5 + 5i/2 days, so days 5 to 31 of
// October hold 11, November 12, December 13), numbered up to the demo's last
// invoice number 1000, each printed once.
TEST(DemoJournal, ThreeMonthsOfInvoicesUpToTheLastNumber) {
  // The division in 5 + 5i/2 drops the fraction: i = 10 gives day 30, still October, and i = 11
  // gives 32, 1 November. The last, i = 35, gives 5 + 87 = 92, which is 31 December.
  TempDir dir;
  const auto demo = RunTool({"demo", dir.path().string()});
  ASSERT_EQ(demo.status, 0) << demo.err;
  EXPECT_EQ(demo.out,
            "made the standalone demo data set in " + dir.path().string() + "\nwith a sales journal of 36 invoices\n");
  const std::string d = dir.path().string();
  EXPECT_EQ(RunTool({"--dir", d, "verify-journal"}).out, "SALES.DB: 36 invoice entries, the chain is whole\n");
  EXPECT_EQ(RunTool({"--dir", d, "check"}).out, "no problems found\n");
  const std::string months = RunTool({"--dir", d, "report", "sales", "--by", "month", "--csv"}).out;
  // The 8 characters after the heading open the first row, so this also shows that no month comes
  // before October.
  EXPECT_EQ(months.substr(months.find("\r\n") + 2, 8), "2610,11,");
  // The leading CR LF ties the match to the start of a row; without it the digits could match
  // inside another cell.
  EXPECT_NE(months.find("\r\n2611,12,"), std::string::npos);
  EXPECT_NE(months.find("\r\n2612,13,"), std::string::npos);
  auto journal = SalesJournal::Open(dir.File(kJournalFileName), SalesJournal::Mode::kRead);
  const auto rows = journal->Select(
      "SELECT min(number), max(number), count(DISTINCT number), min(working_date), max(working_date), "
      "(SELECT count(*) FROM copies WHERE printed = 1) FROM invoices",
      {});
  // 1000 - 36 + 1 = 965. With 36 distinct numbers between these two ends, there is neither a gap
  // nor a repeat.
  EXPECT_EQ(rows[0][0].integer, 965);
  EXPECT_EQ(rows[0][1].integer, 1000);
  EXPECT_EQ(rows[0][2].integer, 36);
  EXPECT_EQ(rows[0][3].text, "261005");
  EXPECT_EQ(rows[0][4].text, "261231");
  EXPECT_EQ(rows[0][5].integer, 36);
  const std::string last = RunTool({"--dir", d, "invoice", "1000", "--raw"}).out;
  // The number is set to the right in six columns, hence two blanks before 1000 and three before
  // 101 in the fixture above.
  EXPECT_NE(last.find("31DEC26 INVOICE  1000\r\n"), std::string::npos);
}

}  // namespace
}  // namespace kumro
