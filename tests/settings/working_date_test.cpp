#include "settings/working_date.h"

#include <gtest/gtest.h>

#include "app/program.h"
#include "frame/startup.h"
#include "records/random_file.h"
#include "support/fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

TEST(WorkingDateTest, Checks) {
  struct Case {
    const char* text;
    bool accepted;
    bool sound;
    double number;
  } cases[] = {
      {"270230", true, false, 270230},   // a 30th of February passes
      {"0101", false, true, 0},          // too short
      {"271301", false, true, 0},        // month 13
      {"270100", false, true, 0},        // day 00
      {"000101", true, false, 101},      // the smallest date
      {"2701011", false, false, 0},      // seven digits: range, silently
      {"270101 ", true, false, 270101},  // a trailing blank is read past
      {"991231", true, false, 991231},
  };
  for (const Case& c : cases) {
    bool sound = false;
    const auto date = CheckDateText(c.text, sound);
    EXPECT_EQ(date.has_value(), c.accepted) << c.text;
    if (date)
      EXPECT_EQ(date->number, c.number) << c.text;
    else
      EXPECT_EQ(sound, c.sound) << c.text;
  }
}

TEST(WorkingDateTest, ChangeDateStoresEveryForm) {
  testing::Scenario s;
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  StartUp(s.program);
  s.console.Type("0101{Enter}000101{Enter}");
  ChangeDate(s.program);
  EXPECT_EQ(s.console.BeepCount(), 1);
  const SystemRecord stored = SystemRecord::Read(s.program.files.system, 1);
  EXPECT_EQ(stored.sys_date_text, "01JAN00");
  EXPECT_EQ(stored.sys_date, 101);
  EXPECT_EQ(stored.sys_month, 1);
  // 1 January 1900: 365 x 1900 + INT(1899 / 4) + 1.
  EXPECT_EQ(stored.sys_day_number, 693975);
  EXPECT_EQ(s.program.sys.sys_day_number, 693975);
}

TEST(WorkingDateTest, AskedAgainOnTheNextLine) {
  testing::Scenario s;
  StartUp(s.program);
  s.program.screen.Clear();
  s.program.screen.Locate(1, 1);
  s.console.Type("13{Enter}270315{Enter}");
  ChangeDate(s.program);
  EXPECT_EQ(s.Line(3), "DATE YYMMDD FORMAT? 13");
  EXPECT_EQ(s.Line(4), "DATE YYMMDD FORMAT? 270315");
  EXPECT_EQ(s.program.sys.sys_date_text, "15MAR27");
}

// Through the menu choice: each malformed date is asked for again on the next
// line, with a sound but for the range check.
TEST(WorkingDateTest, RefusalsThroughTheMenu) {
  testing::Scenario s;
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  s.console.ClearSounds();
  EXPECT_FALSE(s.Run("3{Enter}2701{Enter}271301{Enter}270100{Enter}2701011{Enter}270230"));
  EXPECT_EQ(s.Line(14), "DATE YYMMDD FORMAT? 2701");
  EXPECT_EQ(s.Line(17), "DATE YYMMDD FORMAT? 2701011");
  EXPECT_EQ(s.Line(18), "DATE YYMMDD FORMAT? 270230");
  EXPECT_EQ(s.console.BeepCount(), 3);
}

// The stored forms of 000101, byte for byte: the day number 693975 of
// 1 January 1900 is 1.0100001011011010111 x 2^19, MBF exponent 19 + 129.
TEST(WorkingDateTest, StoredBytesOfTheSmallestDate) {
  testing::Scenario s;
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  EXPECT_FALSE(s.Run("3{Enter}000101{Enter}"));
  const std::string record = s.dir.Read("DSYS.FLE").substr(0, 256);
  EXPECT_EQ(record.substr(128, 4), std::string("\x70\x6D\x29\x94", 4));  // sys_day_number
  EXPECT_EQ(record.substr(134, 2), std::string("\x01\x00", 2));          // sys_month
  EXPECT_EQ(record.substr(159, 7), "01JAN00");                           // sys_date_text
  EXPECT_EQ(record.substr(166, 4), std::string("\x00\x00\x4A\x87", 4));  // sys_date 101
}

SystemRecord StoredSystemRecord(const testing::Scenario& s) {
  RandomFile file(s.dir.File("DSYS.FLE"), SystemRecord::kLength);
  return SystemRecord::Read(file, 1);
}

// A date keyed at choice 3 stays over the restart that leaving the defaults
// menu makes (the clock says 30DEC26); a new start of the program takes the
// clock's date again, whatever DSYS.FLE holds.
TEST(WorkingDateTest, AKeyedDateIsKeptOverTheRestartAfterTheDefaultsMenu) {
  testing::Scenario s;
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  EXPECT_FALSE(s.Run("3{Enter}270315{Enter}4{Enter}0{Enter}"));
  EXPECT_EQ(s.Line(12), "ENTER OPTION  0");  // the main menu after the restart
  EXPECT_EQ(s.program.sys.sys_date_text, "15MAR27");
  EXPECT_EQ(s.program.date.WorkingDate, 270315);
  const SystemRecord kept = StoredSystemRecord(s);
  EXPECT_EQ(kept.sys_date_text, "15MAR27");
  EXPECT_EQ(kept.sys_date, 270315);
  EXPECT_EQ(kept.sys_month, 3);
  // 365 x 1927 + INT(1926 / 4) + 28 x 2 + 3 (March's offset) + 15.
  EXPECT_EQ(kept.sys_day_number, 703355 + 481 + 56 + 3 + 15);

  testing::Scenario fresh;
  testing::WriteSystemFile(fresh.dir.path(), [&](SystemRecord& sys) { sys = kept; });
  EXPECT_FALSE(fresh.Run(""));
  EXPECT_EQ(fresh.program.sys.sys_date_text, "30DEC26");
  EXPECT_EQ(StoredSystemRecord(fresh).sys_date_text, "30DEC26");

  // Without a keyed date the restart takes the clock's.
  testing::Scenario plain;
  testing::WriteSystemFile(plain.dir.path(), [&](SystemRecord& sys) { sys = kept; });
  EXPECT_FALSE(plain.Run("4{Enter}0{Enter}"));
  EXPECT_EQ(StoredSystemRecord(plain).sys_date_text, "30DEC26");
}

// A date that passes the checks but cannot be stored (270101.5 is not a
// whole number) shows "INVALID DATE " on its own line until a key is pressed;
// then the clock's date stands, also over a restart, and the menu is back.
TEST(WorkingDateTest, InvalidDateStaysUntilAKey) {
  testing::Scenario s;
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  EXPECT_FALSE(s.Run("3{Enter}270315{Enter}3{Enter}270101.5{Enter}"));
  EXPECT_TRUE(s.waiting());
  EXPECT_EQ(s.Line(14), "DATE YYMMDD FORMAT? 270101.5");
  EXPECT_EQ(s.Line(15), "INVALID DATE");
  EXPECT_EQ(s.Row(15).substr(0, 13), "INVALID DATE ");

  testing::Scenario t;
  testing::WriteSystemFile(t.dir.path(), testing::TypicalDistributor);
  EXPECT_FALSE(t.Run("3{Enter}270315{Enter}3{Enter}270101.5{Enter}x4{Enter}0{Enter}"));
  EXPECT_EQ(t.Line(15), "");
  EXPECT_EQ(t.Line(12), "ENTER OPTION  0");
  EXPECT_EQ(t.program.sys.sys_date_text, "30DEC26");
  EXPECT_EQ(StoredSystemRecord(t).sys_date_text, "30DEC26");
}

// Suite edition: after a change of date the current-month column is the month
// less the first month of the product year plus 1, plus 12 below 1; it moves
// only when the product file holds a record. A first month that is not 1 to 12
// is taken as 1, so the column is the month itself.
TEST(WorkingDateTest, SuiteMonthColumnAfterAChangeOfDate) {
  struct Case {
    int first_month;
    const char* date;
    int products;
    int column;
  } cases[] = {
      {1, "270715", 1, 7},   // 7 - 1 + 1
      {4, "270215", 1, 11},  // 2 - 4 + 1 = -1, plus 12
      {4, "270415", 1, 1},   // 4 - 4 + 1
      {1, "270715", 0, 11},  // no product: the start-up column (stored month 11) stays
      {0, "271215", 1, 12},  // first month 0 taken as 1: 12 - 1 + 1
      {13, "270315", 1, 3},  // first month 13 taken as 1: 3 - 1 + 1
      {14, "270115", 1, 1},  // first month 14 taken as 1: 1 - 1 + 1
  };
  for (const Case& c : cases) {
    testing::Scenario s(Edition::kSuite);
    testing::WriteSystemFile(s.dir.path(), [&](SystemRecord& sys) {
      testing::TypicalDistributor(sys);
      sys.sys_first_month = c.first_month;
      sys.sys_date = 261115;
      sys.sys_month = 11;
    });
    for (int i = 0; i < c.products; ++i)
      testing::AppendProduct(s.dir.path(), ProductLayout::kSuite, [](ProductRecord& p) {
        p.prod_stock_no = "A100";
        p.prod_status = "A";
      });
    StartUp(s.program);
    s.console.Type(std::string(c.date) + "{Enter}");
    ChangeDate(s.program);
    EXPECT_EQ(s.program.date.MonthColumn, c.column) << c.first_month << " " << c.date;
  }
}

}  // namespace
}  // namespace kumro
