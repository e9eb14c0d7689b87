// The suite edition's completion on a small data set: the posting of the
// finished order to the account, saved-order, audit and system files, F7's
// back orders and the release of earlier ones onto the invoice. Every
// expected figure is worked out from the order below by hand.
#include "suite/posting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "frame/signal_end.h"
#include "records/account_record.h"
#include "records/audit_record.h"
#include "records/backorder_record.h"
#include "records/product_record.h"
#include "records/saved_order_record.h"
#include "records/system_record.h"
#include "suite/completion_backorders.h"
#include "support/fixtures.h"
#include "support/order_fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::KeyLine;
using testing::Scenario;

// The working date 30DEC26 as the number 261230.
constexpr float kDate = 261230;

// DSYS.FLE: the Illinois distributor (rates .0625, .01, .0625, .01), last
// invoice 100, the working date, month 12 with first month 1, the audit
// trail on or off.
void SuiteSystem(Scenario& s, bool audit, const std::function<void(SystemRecord&)>& more = nullptr) {
  testing::WriteSystemFile(s.dir.path(), [&](SystemRecord& sys) {
    testing::TypicalDistributor(sys);
    sys.sys_date = kDate;
    sys.sys_date_text = "30DEC26";
    sys.sys_month = 12;
    sys.sys_first_month = 1;
    sys.sys_options = audit ? "     Y    " : "          ";
    if (more) more(sys);
  });
  // Record 1, B2: 3 P.V., 2.5 B.V., 1.2301 cost, 4.00 retail, vitamins.
  testing::AppendProduct(s.dir.path(), ProductLayout::kSuite, [](ProductRecord& p) {
    p.prod_stock_no = "B2";
    p.SetDescriptionText("VITAMIN PACK");
    p.prod_pv = 3;
    p.prod_bv = 2.5f;
    p.prod_wholesale = 1.2301f;
    p.prod_srp = 4;
    p.prod_case_qty = 1;
    p.prod_tax_category = "2";
    p.prod_status = "A";
    p.prod_on_hand = 100;
  });
}

// A retail account of Illinois (status 8, tax code N, no handling).
AccountRecord Retail(const char* name, int sponsor = 0, float balance = 0) {
  AccountRecord a = AccountRecord::Blank();
  a.acct_status = "8";
  a.acct_tax_code = "N";
  a.acct_name = name;
  a.acct_street = "1 ELM ST";
  a.acct_city = "PEORIA";
  a.acct_state = "IL";
  a.acct_zip = 61602;
  a.acct_sponsor = sponsor;
  a.acct_order_count = 4;
  a.acct_balance = balance;
  a.acct_pv_total = 100;
  a.acct_bv_total = 50;
  a.acct_mtd_pv = 10;
  a.acct_mtd_bv = 5;
  return a;
}

// One retail order of B2 x 1 for `account`, the completion keys, no copies.
// B2 x 1: 3 P.V., 2.5 B.V., 1.23 cost, 4.00 retail; tax 4.00 x .0625 = .25;
// the order total 4.25.
std::string OrderOfB2(const std::string& account, const std::string& completion) {
  return "1{Enter}" + account + "{Enter}{F2}" + KeyLine("B2", "1") + "{Enter}" + completion + "0{Enter}";
}

AccountRecord AccountOnFile(const Scenario& s, int number) {
  RandomFile file(s.dir.File(kAccountFileName), AccountRecord::kLength);
  return AccountRecord::Read(file, number);
}

SystemRecord SystemOnFile(const Scenario& s) {
  RandomFile file(s.dir.File(kSystemFileName), SystemRecord::kLength);
  return SystemRecord::Read(file, 1);
}

// `width` cells of screen row `row` from column `col`, as the bytes shown.
std::string RowCells(const Scenario& s, int row, int col, int width) {
  std::string cells;
  for (int c = col; c < col + width; ++c) cells += static_cast<char>(s.console.screen().At(row, c).ch);
  return cells;
}

// Row `row` of the info box: columns 2 to 37.
std::string InfoBoxRow(const Scenario& s, int row) { return RowCells(s, row, 2, 36); }

std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out += static_cast<char>(b);
  return out;
}

// MBF singles worked out by hand: 3 = .11b x 2^2, 2.5 = .101b x 2^2,
// 4.25 = .10001b x 2^3, 261230 = 0x3FC6E, 18 bits.
const std::string kMbf3 = Bytes({0x00, 0x00, 0x40, 0x82});
const std::string kMbf2_5 = Bytes({0x00, 0x00, 0x20, 0x82});
const std::string kMbf4_25 = Bytes({0x00, 0x00, 0x08, 0x83});
const std::string kMbfDate = Bytes({0x80, 0x1B, 0x7F, 0x92});
const std::string kSponsorZero = Bytes({0x00, 0x00, 0x20, 0x20});

// The account's balance after the order and what its saved-order entry
// holds. Paid in full, nothing is left owing; 9.25 tendered is 5.00 paid
// beyond; a COUPON of 1.00 lowers the total to 3.25 but not the net amount;
// a SENIOR credit of 1.00 lowers both.
TEST(SuitePosting, BalanceAndSavedOrderOfEachWayOfPaying) {
  struct Case {
    const char* name;
    std::string completion;
    float balance;
    float net;
    float total;
  };
  const std::vector<Case> cases = {
      {"nothing paid", "{F10}", 14.25f, 4.25f, 4.25f},
      {"paid in full", "{F8}{Enter}", 10.0f, 4.25f, 0.0f},
      {"overpaid by 5.00", "{F8}{C-X}9.25{Enter}", 5.0f, 4.25f, -5.0f},
      {"coupon", "{F3}{F2}1{Enter}{F10}", 13.25f, 4.25f, 3.25f},
      {"senior", "{F3}{F3}1{Enter}{F10}", 13.25f, 3.25f, 3.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s(Edition::kSuite);
    SuiteSystem(s, false);
    testing::WriteAccounts(s, {Retail("SMITH, JOHN", 0, 10)});
    // The previous balance is not printed.
    EXPECT_FALSE(s.Run(OrderOfB2("1", "N{Enter}" + c.completion)));

    const AccountRecord a = AccountOnFile(s, 1);
    EXPECT_FLOAT_EQ(a.acct_balance, c.balance);
    EXPECT_FLOAT_EQ(a.acct_sales_total, c.net);
    EXPECT_FLOAT_EQ(a.acct_tax_total, 0.25f);
    EXPECT_FLOAT_EQ(a.acct_retail_total, 4.0f);
    EXPECT_EQ(a.acct_order_count, 5);
    EXPECT_FLOAT_EQ(a.acct_last_date, kDate);
    // Month 12 is the current column: the month to date is the order's
    // with the account's, 10 + 3 and 5 + 2.5.
    EXPECT_FLOAT_EQ(a.acct_mtd_pv, 13.0f);
    EXPECT_FLOAT_EQ(a.acct_mtd_bv, 7.5f);
    EXPECT_FLOAT_EQ(a.acct_pv_total, 103.0f);
    EXPECT_FLOAT_EQ(a.acct_bv_total, 52.5f);
    EXPECT_EQ(a.acct_name, FixedText("SMITH, JOHN", 20));

    RandomFile file(s.dir.File(kSavedOrderFileName), SavedOrderRecord::kLength);
    ASSERT_EQ(file.RecordCount(), 1);
    const SavedOrderRecord e = SavedOrderRecord::Read(file, 1);
    EXPECT_EQ(e.so_account, 1);
    EXPECT_EQ(e.so_invoice, 101);
    EXPECT_FLOAT_EQ(e.so_date, kDate);
    EXPECT_FLOAT_EQ(e.so_pv, 3.0f);
    EXPECT_FLOAT_EQ(e.so_bv, 2.5f);
    EXPECT_FLOAT_EQ(e.so_cost_and_tax, 1.48f);  // 1.23 + .25
    EXPECT_FLOAT_EQ(e.so_net_amount, c.net);
    EXPECT_FLOAT_EQ(e.so_total, c.total);
    EXPECT_FLOAT_EQ(e.so_reference, 5.0f);

    const SystemRecord sys = SystemOnFile(s);
    EXPECT_EQ(sys.sys_saved_order_count, 1);
    EXPECT_FLOAT_EQ(sys.sys_last_invoice, 101);
    EXPECT_FLOAT_EQ(sys.sys_taxable_sales, 4.0f);
    EXPECT_FLOAT_EQ(sys.sys_sales_tax_total, 0.25f);
    EXPECT_FLOAT_EQ(sys.sys_exempt_sales, 0.0f);
    // Audit trail off: no record of the totals, no file.
    EXPECT_EQ(sys.sys_audit_count, 0);
    EXPECT_FALSE(s.dir.Exists(kAuditFileName));
  }
}

// Account 3 is sponsored by 2, 2 by 1: the order's own entry and one for
// each sponsor, each sponsor's volume raised by 3 and 2.5 (no month test),
// and nothing else of theirs changed. The order file names account 3.
TEST(SuitePosting, TwoLevelsOfSponsorsGiveThreeEntries) {
  Scenario s(Edition::kSuite);
  SuiteSystem(s, false);
  testing::WriteAccounts(s, {Retail("ONE, ANN"), Retail("TWO, BEN", 1), Retail("THREE, CY", 2)});
  EXPECT_FALSE(s.Run(OrderOfB2("3", "{F10}")));

  // The order's entry: a 4.25 total, first; the sponsors' entries byte for
  // byte: account, invoice -8, the date, 3 P.V., 2.5 B.V., the three money
  // fields as a 16-bit zero and two blanks, and the ordering account 3.
  const std::string saved = s.dir.Read(kSavedOrderFileName);
  ASSERT_EQ(saved.size(), 3u * 32);
  EXPECT_EQ(saved.substr(0, 8), Bytes({3, 0, 101, 0}) + kMbfDate);
  EXPECT_EQ(saved.substr(24, 4), kMbf4_25);
  const std::string sponsor_tail = kMbfDate + kMbf3 + kMbf2_5 + kSponsorZero + kSponsorZero + kSponsorZero + kMbf3;
  EXPECT_EQ(saved.substr(32), Bytes({2, 0, 0xF8, 0xFF}) + sponsor_tail + Bytes({1, 0, 0xF8, 0xFF}) + sponsor_tail);

  for (int sponsor : {1, 2}) {
    SCOPED_TRACE(sponsor);
    const AccountRecord a = AccountOnFile(s, sponsor);
    EXPECT_FLOAT_EQ(a.acct_mtd_pv, 13.0f);
    EXPECT_FLOAT_EQ(a.acct_mtd_bv, 7.5f);
    EXPECT_FLOAT_EQ(a.acct_pv_total, 103.0f);
    EXPECT_FLOAT_EQ(a.acct_bv_total, 52.5f);
    EXPECT_FLOAT_EQ(a.acct_balance, 0.0f);
    EXPECT_EQ(a.acct_order_count, 4);
    EXPECT_FLOAT_EQ(a.acct_sales_total, 0.0f);
  }
  const AccountRecord ordering = AccountOnFile(s, 3);
  EXPECT_EQ(ordering.acct_name, FixedText("THREE, CY", 20));
  EXPECT_FLOAT_EQ(ordering.acct_balance, 4.25f);
  EXPECT_EQ(ordering.acct_order_count, 5);
  EXPECT_EQ(SystemOnFile(s).sys_saved_order_count, 3);
  EXPECT_NE(testing::ReadOrderFile().find("CY THREE"), std::string::npos);
}

// Chains that end early: a loop back to the ordering account or to a
// sponsor already credited stops there; a sponsor beyond the account count
// stops the walk, and no account is made for it.
TEST(SuitePosting, SponsorChainsThatLoopOrLeaveTheFileStop) {
  struct Case {
    const char* name;
    std::vector<int> sponsors;  // of accounts 1, 2, 3
    std::vector<int> credited;  // the accounts of the sponsor entries
  };
  const std::vector<Case> cases = {
      {"its own sponsor", {1, 0, 0}, {}},     {"back to the ordering account", {2, 1, 0}, {2}},
      {"a loop above it", {2, 3, 2}, {2, 3}}, {"a sponsor beyond the file", {2, 7, 0}, {2}},
      {"a sponsor below 1", {-4, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s(Edition::kSuite);
    SuiteSystem(s, false);
    testing::WriteAccounts(
        s, {Retail("ONE, ANN", c.sponsors[0]), Retail("TWO, BEN", c.sponsors[1]), Retail("THREE, CY", c.sponsors[2])});
    EXPECT_FALSE(s.Run(OrderOfB2("1", "{F10}")));
    RandomFile saved(s.dir.File(kSavedOrderFileName), SavedOrderRecord::kLength);
    ASSERT_EQ(saved.RecordCount(), static_cast<long>(c.credited.size()) + 1);
    for (size_t i = 0; i < c.credited.size(); ++i) {
      const SavedOrderRecord e = SavedOrderRecord::Read(saved, static_cast<long>(i) + 2);
      EXPECT_EQ(e.so_account, c.credited[i]);
      EXPECT_EQ(e.so_invoice, -8);
      EXPECT_FLOAT_EQ(e.so_reference, 1.0f);
    }
    RandomFile accounts(s.dir.File(kAccountFileName), AccountRecord::kLength);
    EXPECT_EQ(accounts.RecordCount(), 3);
    // Each account is credited once at most.
    for (int n = 2; n <= 3; ++n) {
      const bool credited = std::find(c.credited.begin(), c.credited.end(), n) != c.credited.end();
      EXPECT_FLOAT_EQ(AccountRecord::Read(accounts, n).acct_pv_total, credited ? 103.0f : 100.0f) << n;
    }
  }
}

// With the audit trail on, the totals after the counted records already
// there (the count 2) and the line's record: sales tax .25 (-4), the net amount 4.25 (-1) and the
// amount paid 4.25 (-2), each amount twice, the account, the stock number
// that ended the lines (empty) and the last line's quantity 1.
TEST(SuitePosting, AuditTrailReceivesTheTotals) {
  Scenario s(Edition::kSuite);
  SuiteSystem(s, true, [](SystemRecord& sys) { sys.sys_audit_count = 2; });
  testing::WriteAccounts(s, {Retail("SMITH, JOHN")});
  s.dir.Write(kAuditFileName, std::string(56, 'A'));
  EXPECT_FALSE(s.Run(OrderOfB2("1", "{F8}{Enter}")));

  const std::string audit = s.dir.Read(kAuditFileName);
  // The two records there, the line's own record (its account, stock number
  // and quantity), then the three totals.
  ASSERT_EQ(audit.size(), 6u * 28);
  EXPECT_EQ(audit.substr(0, 56), std::string(56, 'A'));
  EXPECT_EQ(audit.substr(56 + 16), Bytes({1, 0}) + "B2      " + Bytes({1, 0}) + audit.substr(84));
  const std::string totals = audit.substr(84);
  // .25 = .1b x 2^-1: exponent 127.
  const std::string quarter = Bytes({0x00, 0x00, 0x00, 0x7F});
  const std::string head = kMbfDate + Bytes({101, 0});
  const std::string tail = Bytes({1, 0}) + "        " + Bytes({1, 0});
  EXPECT_EQ(totals, head + Bytes({0xFC, 0xFF}) + quarter + quarter + tail +        //
                        head + Bytes({0xFF, 0xFF}) + kMbf4_25 + kMbf4_25 + tail +  //
                        head + Bytes({0xFE, 0xFF}) + kMbf4_25 + kMbf4_25 + tail);
  EXPECT_EQ(SystemOnFile(s).sys_audit_count, 6);
}

// A tax-exempt retail account (exempt number 4471): no tax, and its retail
// value goes to the exempt sales.
TEST(SuitePosting, TaxExemptOrderAddsToTheExemptSales) {
  Scenario s(Edition::kSuite);
  SuiteSystem(s, false, [](SystemRecord& sys) {
    sys.sys_exempt_sales = 10;
    sys.sys_taxable_sales = 20;
    sys.sys_sales_tax_total = 1;
  });
  AccountRecord exempt = Retail("SMITH, JOHN");
  exempt.acct_tax_exempt_no = 4471;
  testing::WriteAccounts(s, {exempt});
  EXPECT_FALSE(s.Run(OrderOfB2("1", "{F10}")));
  const SystemRecord sys = SystemOnFile(s);
  EXPECT_FLOAT_EQ(sys.sys_exempt_sales, 14.0f);
  EXPECT_FLOAT_EQ(sys.sys_taxable_sales, 20.0f);
  EXPECT_FLOAT_EQ(sys.sys_sales_tax_total, 1.0f);
  EXPECT_FLOAT_EQ(AccountOnFile(s, 1).acct_balance, 4.0f);
}

// No room for the order's entry and its sponsor's: said plainly, nothing
// posted, the invoice finished and numbered all the same.
TEST(SuitePosting, AFullSavedOrderFileIsSaidAndNothingPosted) {
  struct Case {
    int count;
    int sponsor;
    bool posted;
  };
  for (const Case c : {Case{32767, 0, false}, Case{32766, 2, false}, Case{32765, 2, true}}) {
    SCOPED_TRACE(c.count);
    const std::string order = "1{Enter}1{Enter}{F2}" + KeyLine("B2", "1") + "{Enter}{F10}";
    auto prepare = [&](Scenario& s) {
      SuiteSystem(s, true, [&](SystemRecord& sys) { sys.sys_saved_order_count = c.count; });
      testing::WriteAccounts(s, {Retail("SMITH, JOHN", c.sponsor), Retail("TWO, BEN")});
    };
    if (c.posted) {
      Scenario s(Edition::kSuite);
      prepare(s);
      EXPECT_FALSE(s.Run(order + "0{Enter}"));
      EXPECT_EQ(SystemOnFile(s).sys_saved_order_count, 32767);
      continue;
    }
    {
      Scenario s(Edition::kSuite);
      prepare(s);
      EXPECT_FALSE(s.Run(order));
      EXPECT_EQ(s.Line(25), "SORDER.FLE IS FULL (" + std::to_string(c.count) + " ENTRIES) - ORDER NOT POSTED");
    }
    Scenario s(Edition::kSuite);
    prepare(s);
    const std::string accounts_before = s.dir.Read(kAccountFileName);
    EXPECT_FALSE(s.Run(order + "{Enter}0{Enter}"));
    EXPECT_EQ(s.dir.Read(kAccountFileName), accounts_before);
    EXPECT_FALSE(s.dir.Exists(kSavedOrderFileName) && !s.dir.Read(kSavedOrderFileName).empty());
    // Only the line's own record, written as it was keyed: the posting wrote
    // none of its totals.
    EXPECT_EQ(s.dir.Read(kAuditFileName).size(), 28u);
    const SystemRecord sys = SystemOnFile(s);
    EXPECT_EQ(sys.sys_saved_order_count, c.count);
    EXPECT_FLOAT_EQ(sys.sys_taxable_sales, 0.0f);
    EXPECT_FLOAT_EQ(sys.sys_last_invoice, 101);
    EXPECT_TRUE(testing::ReadOrderFile().ends_with("\f\r\n"));
  }
}

// An account at the highest order count an int16 holds takes no order
// posting: its next order would be number 32768.
TEST(SuitePosting, AnOrderCountThatWouldOverflowIsSaid) {
  const std::string order = "1{Enter}1{Enter}{F2}" + KeyLine("B2", "1") + "{Enter}{F10}";
  auto prepare = [](Scenario& s) {
    SuiteSystem(s, false);
    AccountRecord a = Retail("SMITH, JOHN");
    a.acct_order_count = 32767;
    testing::WriteAccounts(s, {a});
  };
  Scenario s(Edition::kSuite);
  prepare(s);
  EXPECT_FALSE(s.Run(order));
  EXPECT_EQ(s.Line(25), "ACCOUNT 1 HAS 32767 ORDERS - ORDER NOT POSTED");
  Scenario t(Edition::kSuite);
  prepare(t);
  EXPECT_FALSE(t.Run(order + "{Enter}0{Enter}"));
  EXPECT_EQ(AccountOnFile(t, 1).acct_order_count, 32767);
  EXPECT_EQ(SystemOnFile(t).sys_saved_order_count, 0);
  EXPECT_FLOAT_EQ(SystemOnFile(t).sys_last_invoice, 101);
}

// The month-to-date figures become the order's only when the stored month
// is the current column; otherwise they stay, while the totals still grow.
TEST(SuitePosting, MonthToDateOnlyInTheCurrentMonth) {
  for (const bool current : {true, false}) {
    SCOPED_TRACE(current);
    testing::TempDir dir;
    FileSet files;
    files.accounts.Open(dir.File(kAccountFileName), AccountRecord::kLength);
    files.saved_orders.Open(dir.File(kSavedOrderFileName), SavedOrderRecord::kLength);
    Order order;
    order.header.AccountNumber = 1;
    order.header.AccountOrderCount = 5;
    order.header.account = Retail("SMITH, JOHN");
    order.totals.TotalPV = 3;
    order.totals.TotalBV = 2.5f;
    order.month.MonthPV = 13;
    order.month.MonthBV = 7.5f;
    SystemRecord sys = SystemRecord::Blank();
    WritePosting(files, sys, order, current, {}, {});
    const AccountRecord a = AccountRecord::Read(files.accounts, 1);
    EXPECT_FLOAT_EQ(a.acct_mtd_pv, current ? 13.0f : 10.0f);
    EXPECT_FLOAT_EQ(a.acct_mtd_bv, current ? 7.5f : 5.0f);
    EXPECT_FLOAT_EQ(a.acct_pv_total, 103.0f);
    EXPECT_EQ(sys.sys_saved_order_count, 1);
  }
}

// BACKORDR.FLE with six back orders (records 17 to 22): of account 1 on
// invoice 90 (2 of B2), of the current invoice 101, marked "V", of account
// 2, of product 9 (not on file) and of account 1 owing 0.
void BackordersOfAccountOne(Scenario& s) {
  SuiteSystem(s, false, [](SystemRecord& sys) { sys.sys_backorder_count = 6; });
  testing::WriteAccounts(s, {Retail("SMITH, JOHN"), Retail("TWO, BEN")});
  {
    RandomFile file(s.dir.File(kBackorderFileName), BackorderRecord::kLength);
    file.Write(1, std::string(16, 'x'));
    const BackorderRecord records[] = {
        NewBackorder(261220, 1, 90, 1, 2), NewBackorder(261230, 1, 101, 1, 4), NewBackorder(261220, 1, 90, 1, 3),
        NewBackorder(261220, 2, 90, 1, 5), NewBackorder(261220, 1, 90, 9, 6),  NewBackorder(261220, 1, 90, 1, 0),
    };
    long n = 17;
    for (BackorderRecord r : records) {
      if (n == 19) r.bo_flag = "V ";
      r.Write(file, n++);
    }
  }
}

// Of the six back orders, only the first is offered. Released, it is
// printed with " RELEASED" and owes 0; kept, its line ends with a blank and
// the file keeps every byte.
TEST(SuiteBackorders, OnlyAnEarlierBackOrderIsOfferedAndReleased) {
  const auto prepare = BackordersOfAccountOne;
  const std::string order = "1{Enter}1{Enter}{F2}" + KeyLine("B2", "1") + "{Enter}{F10}";
  const std::string description = "VITAMIN PACK" + std::string(13, ' ');
  {
    Scenario s(Edition::kSuite);
    prepare(s);
    EXPECT_FALSE(s.Run(order));
    EXPECT_EQ(s.Line(25).substr(0, 18), "RELEASE BACKORDERS");
    Scenario t(Edition::kSuite);
    prepare(t);
    EXPECT_FALSE(t.Run(order + "Y{Enter}"));
    // The offered back order in the info box from column 2, and question 32.
    EXPECT_EQ(InfoBoxRow(t, 20).substr(0, 21), "20DEC26 INVOICE  90  ");
    EXPECT_EQ(InfoBoxRow(t, 21).substr(0, 35), "B2       " + description + " ");
    EXPECT_EQ(InfoBoxRow(t, 22).substr(0, 25), "QUANTITY BACKORDERED  2  ");
    EXPECT_EQ(t.Line(25).substr(0, 12), "B/O RELEASED");
  }
  for (const bool release : {true, false}) {
    SCOPED_TRACE(release);
    Scenario s(Edition::kSuite);
    prepare(s);
    const std::string before = s.dir.Read(kBackorderFileName);
    EXPECT_FALSE(s.Run(order + "Y{Enter}" + (release ? "Y{Enter}" : "N{Enter}") + "0{Enter}"));

    const std::vector<std::string> lines = testing::OrderFileLines();
    const std::string offered =
        "20DEC26" + std::string("    2") + " " + "B2      " + " " + description + (release ? " RELEASED" : " ");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "*** BACKORDERS ***");
    EXPECT_EQ(lines[lines.size() - 2], offered);
    EXPECT_EQ(lines[lines.size() - 1], "\f");
    std::string after = before;
    if (release) after.replace(16 * 16 + 10, 2, Bytes({0, 0}));
    EXPECT_EQ(s.dir.Read(kBackorderFileName), after);
  }
}

// A hang-up while the invoice message is typed, after an F7 back order of
// 3 and a back order released onto the invoice: the unfinished order is
// thrown away, BACKORDR.FLE gets no back order and the released one still
// owes its 2.
TEST(SuiteBackorders, AnOrderThatNeverFinishesReleasesNothing) {
  Scenario s(Edition::kSuite);
  BackordersOfAccountOne(s);
  const std::string before = s.dir.Read(kBackorderFileName);
  EXPECT_FALSE(s.Run("1{Enter}1{Enter}{F2}" + KeyLine("B2", "1") +
                     "{Enter}{F7}B2{Enter}3{Enter}0{Enter}{F9}{F10}Y{Enter}Y{Enter}NOTE"));
  ASSERT_TRUE(s.waiting());
  CloseOnSignal(s.program);
  EXPECT_EQ(s.dir.Read(kOrderFileName), "");
  EXPECT_EQ(s.dir.Read(kBackorderFileName), before);
  EXPECT_EQ(s.dir.Read(kSavedOrderFileName), "");
  EXPECT_EQ(SystemOnFile(s).sys_backorder_count, 6);
}

// F7 on the order's third line: B2 x 3 back-ordered becomes back order 1,
// record 17, of invoice 101, never offered on the same invoice; "0" ends.
TEST(SuiteBackorders, UnexpectedBackOrderIsWrittenAndNotOfferedAgain) {
  const std::string keys = "1{Enter}1{Enter}{F2}" + KeyLine("B2", "1") + KeyLine("B2", "2") + "{Enter}{F7}B2{Enter}";
  {
    Scenario s(Edition::kSuite);
    SuiteSystem(s, false);
    testing::WriteAccounts(s, {Retail("SMITH, JOHN")});
    EXPECT_FALSE(s.Run(keys));
    // Line 3's row: the stock number keyed at column 4, the description at 13.
    EXPECT_EQ(RowCells(s, 12, 4, 8), "B2      ");
    EXPECT_EQ(RowCells(s, 12, 13, 25), "VITAMIN PACK" + std::string(13, ' '));
    EXPECT_EQ(s.Line(25), "ENTER QUANTITY BACKORDERED");
  }
  Scenario s(Edition::kSuite);
  SuiteSystem(s, false);
  testing::WriteAccounts(s, {Retail("SMITH, JOHN")});
  EXPECT_FALSE(s.Run(keys + "3{Enter}0{Enter}{F10}0{Enter}"));
  const std::string file = s.dir.Read(kBackorderFileName);
  ASSERT_EQ(file.size(), 17u * 16);
  EXPECT_EQ(file.substr(16 * 16), kMbfDate + Bytes({1, 0, 101, 0, 1, 0, 3, 0}) + "  " + Bytes({0, 0}));
  EXPECT_EQ(file.substr(0, 16 * 16), std::string(16 * 16, '\0'));
  EXPECT_EQ(SystemOnFile(s).sys_backorder_count, 1);
  EXPECT_EQ(testing::ReadOrderFile().find("BACKORDERS"), std::string::npos);
}

// F7 with the back-order count at its highest: said, and nothing written.
TEST(SuiteBackorders, AFullBackOrderFileIsSaid) {
  const std::string keys = "1{Enter}1{Enter}{F2}" + KeyLine("B2", "1") + "{Enter}{F7}B2{Enter}3{Enter}";
  auto prepare = [](Scenario& s) {
    SuiteSystem(s, false, [](SystemRecord& sys) { sys.sys_backorder_count = 32767; });
    testing::WriteAccounts(s, {Retail("SMITH, JOHN")});
  };
  Scenario s(Edition::kSuite);
  prepare(s);
  EXPECT_FALSE(s.Run(keys));
  EXPECT_EQ(s.Line(25), "BACKORDR.FLE IS FULL (32767 ENTRIES) - BACK ORDER NOT WRITTEN");
  Scenario t(Edition::kSuite);
  prepare(t);
  EXPECT_FALSE(t.Run(keys + "{Enter}0{Enter}{F10}0{Enter}"));
  EXPECT_EQ(t.dir.Read(kBackorderFileName), "");
  EXPECT_EQ(SystemOnFile(t).sys_backorder_count, 32767);
  EXPECT_EQ(SystemOnFile(t).sys_saved_order_count, 1);
}

}  // namespace
}  // namespace kumro
