#include "ui/popups.h"

#include <gtest/gtest.h>

#include <string>

#include "app/program.h"
#include "frame/startup.h"
#include "support/fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::Scenario;

// Yellow on blue, so the info box is blue on yellow.
constexpr uint8_t kNormalFg = 14;
constexpr uint8_t kNormalBg = 1;

void Distributor(SystemRecord& sys, int month) {
  testing::TypicalDistributor(sys);
  sys.sys_colors = {kNormalFg, kNormalBg};
  sys.sys_month = static_cast<int16_t>(month);
}

// A started program whose info box and its two neighbouring columns hold "X",
// so that the tests see what the box clears and what it leaves alone.
class PopupsTest : public ::testing::Test {
 protected:
  explicit PopupsTest(Edition edition = Edition::kStandalone, int month = 0) : s(edition) {
    testing::WriteSystemFile(s.dir.path(), [month](SystemRecord& sys) { Distributor(sys, month); });
    StartUp(s.program);
    Screen& screen = s.console.screen();
    for (int row = 20; row <= 23; ++row) {
      for (int col = 1; col <= 38; ++col) screen.Put(row, col, 'X');
    }
  }

  // Columns 2 to 37 of a box row.
  std::string Box(int row) const { return s.console.screen().RowBytes(row).substr(1, 36); }

  void ExpectBox(const char* const (&rows)[4]) const {
    for (int i = 0; i < 4; ++i) {
      const int row = 20 + i;
      EXPECT_EQ(Box(row), rows[i]) << "row " << row;
      EXPECT_EQ(s.console.screen().At(row, 1).ch, 'X') << "row " << row;
      EXPECT_EQ(s.console.screen().At(row, 38).ch, 'X') << "row " << row;
      for (int col = 2; col <= 37; ++col) {
        const Cell& cell = s.console.screen().At(row, col);
        ASSERT_EQ(cell.fg, kNormalBg) << row << "," << col;
        ASSERT_EQ(cell.bg, kNormalFg) << row << "," << col;
      }
    }
  }

  bool ColorsRestored() const {
    return s.console.screen().Foreground() == kNormalFg && s.console.screen().Background() == kNormalBg;
  }

  Scenario s;
};

struct ProductInfoCase {
  const char* status;
  float case_qty;
  const char* tax;
  int eaches_pct;
  int handling;
  int on_hand;
  const char* rows[4];
};

TEST_F(PopupsTest, ProductInfoRows) {
  const ProductInfoCase cases[] = {
      {"A",
       12,
       "1",
       250,
       150,
       17,
       {"STATUS ACTIVE         CASE QTY 12   ", "TAX RATE FOOD         ON ORDER 0    ",
        "EACHES PERCENT  2.500  ON HAND 17   ", "PRODUCT HANDLING 1.50               "}},
      {"Y",
       1,
       "9",
       0,
       0,
       -3,
       {"STATUS NLA            CASE QTY 1    ", "TAX RATE NO TAX       ON ORDER 0    ",
        "EACHES PERCENT  0.000  ON HAND-3    ", "PRODUCT HANDLING 0.00               "}},
      {"I",
       24,
       "0",
       1234,
       1999,
       0,
       {"STATUS IMPRINT        CASE QTY 24   ", "TAX RATE GENERAL      ON ORDER 0    ",
        "EACHES PERCENT 12.340  ON HAND 0    ", "PRODUCT HANDLING19.99               "}},
  };
  for (const ProductInfoCase& c : cases) {
    SCOPED_TRACE(c.status);
    OrderLine& line = s.program.order.line;
    line.product.prod_status = c.status;
    line.product.prod_tax_category = c.tax;
    line.product.prod_eaches_pct = c.eaches_pct;
    line.product.prod_handling = c.handling;
    line.CaseQty = c.case_qty;
    line.OnHand = c.on_hand;
    ShowProductInfo(s.program);
    ExpectBox(c.rows);
    // The quantity entry that follows restores the colours with its message.
    EXPECT_EQ(s.console.screen().Foreground(), kNormalBg);
    EXPECT_EQ(s.console.screen().Background(), kNormalFg);
  }
}

struct MonthToDateCase {
  float pv;
  float bv;
  const char* rows[4];
};

TEST_F(PopupsTest, MonthToDateRows) {
  const MonthToDateCase cases[] = {
      // 0.01 points short of the first bracket.
      {99.99f,
       50,
       {"P.V. MTD    99.99 B.V. MTD    50.00 ", "                  EST BONUS    0.00 ",
        "  100.00 P.V. is the next bracket   ", "    0.01 POINTS NEEDED              "}},
      // 99.995 is in the 3 % bracket, though it shows rounded to 100.00;
      // 300 - 99.995 = 200.005 shows as 200.01.
      {99.995f,
       200,
       {"P.V. MTD   100.00 B.V. MTD   200.00 ", "                  EST BONUS    6.00 ",
        "  300.00 P.V. is the next bracket   ", "  200.01 POINTS NEEDED              "}},
      // Above the top bracket the points needed are negative.
      {20000,
       16000,
       {"P.V. MTD 20000.00 B.V. MTD 16000.00 ", "                  EST BONUS 4000.00 ",
        "15000.00 P.V. is the next bracket   ", "-5000.00 POINTS NEEDED              "}},
  };
  for (const MonthToDateCase& c : cases) {
    SCOPED_TRACE(c.pv);
    s.program.order.totals.TotalPV = c.pv;
    s.program.order.totals.TotalBV = c.bv;
    ShowMonthToDate(s.program);
    ExpectBox(c.rows);
    EXPECT_TRUE(ColorsRestored());
  }
}

// The standalone edition shows exactly the order's totals, also when the
// stored month is not a month (a fresh system record) and so differs from the
// month column.
class PopupsStandaloneMonthTest : public PopupsTest, public ::testing::WithParamInterface<int> {
 protected:
  PopupsStandaloneMonthTest() : PopupsTest(Edition::kStandalone, GetParam()) {}
};

TEST_P(PopupsStandaloneMonthTest, ShowsTheOrderTotals) {
  // The premise: a stored month of 0 is read as month column 1.
  EXPECT_EQ(s.program.date.StoredMonth == s.program.date.MonthColumn, GetParam() != 0);
  s.program.order.totals.TotalPV = 123.45f;
  s.program.order.totals.TotalBV = 98.76f;
  ShowMonthToDate(s.program);
  EXPECT_EQ(s.program.order.month.MonthPV, 123.45f);
  EXPECT_EQ(s.program.order.month.MonthBV, 98.76f);
  EXPECT_EQ(Box(20), "P.V. MTD   123.45 B.V. MTD    98.76 ");
  EXPECT_EQ(Box(23), "  176.55 POINTS NEEDED              ");
}

INSTANTIATE_TEST_SUITE_P(StoredMonths, PopupsStandaloneMonthTest, ::testing::Values(0, 11));

struct SuiteMonthCase {
  int stored_month;
  int month_column;
  float month_pv;
  float month_bv;
  float rate;
  int next;
  const char* row20;
};

// The suite adds the order to the account's figures only while the stored
// month is the current month column.
TEST(PopupsSuiteTest, AccountFiguresAndTheOrder) {
  const SuiteMonthCase cases[] = {
      {3, 3, 350, 270, 0.06f, 600, "P.V. MTD   350.00 B.V. MTD   270.00 "},
      {3, 4, 250, 180, 0.03f, 300, "P.V. MTD   250.00 B.V. MTD   180.00 "},
  };
  for (const SuiteMonthCase& c : cases) {
    Scenario s(Edition::kSuite);
    s.program.order.header.account.acct_mtd_pv = 250;
    s.program.order.header.account.acct_mtd_bv = 180;
    s.program.order.totals.TotalPV = 100;
    s.program.order.totals.TotalBV = 90;
    s.program.date.StoredMonth = c.stored_month;
    s.program.date.MonthColumn = c.month_column;
    ShowMonthToDate(s.program);
    const MonthToDate& month = s.program.order.month;
    EXPECT_EQ(month.MonthPV, c.month_pv) << c.month_column;
    EXPECT_EQ(month.MonthBV, c.month_bv) << c.month_column;
    EXPECT_EQ(month.BonusRate, c.rate) << c.month_column;
    EXPECT_EQ(month.NextBracket, c.next) << c.month_column;
    EXPECT_EQ(month.PointsNeeded, c.next - c.month_pv) << c.month_column;
    EXPECT_EQ(s.console.screen().RowBytes(20).substr(1, 36), c.row20) << c.month_column;
  }
}

// Retail sums per category, not the wholesale base of the same table.
TEST_F(PopupsTest, TaxSummaryRows) {
  Program& program = s.program;
  program.tables.TaxRate[0] = 0.0625f;
  program.tables.TaxRate[1] = 0.01f;
  program.tables.TaxRate[2] = 0.0625f;
  program.tables.TaxRate[3] = 0.01f;
  auto& sums = program.order.totals.CategorySum;
  sums[0] = 100;
  sums[1] = 25.5f;
  sums[2] = 10;
  sums[3] = -12.5f;
  for (int k = 13; k <= 16; ++k) sums[k] = 80;
  ShowTaxSummary(program);
  ExpectBox({"GENERAL    100.00  TAX=   6.25      ", "FOOD        25.50  TAX=   0.26      ",
             "VITAMINS    10.00  TAX=   0.63      ", "MEDICINE   -12.50  TAX=  -0.13      "});
  EXPECT_TRUE(ColorsRestored());
}

}  // namespace
}  // namespace kumro
