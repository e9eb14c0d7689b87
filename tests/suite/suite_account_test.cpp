/*
 * Checks how an account record becomes the customer part of an order header, first by calling
 * ReadSuiteAccount directly and then by keying an account number into the whole program. Each
 * scenario has its own data directory, and the system and account files are written there before
 * the program starts. An account number is a record's place in the list given to WriteAccounts, so
 * the tests pick an active, an inactive and an absent account by position.
 */
#include "suite/suite_account.h"

#include <gtest/gtest.h>

#include "app/program.h"
#include "frame/startup.h"
#include "records/account_record.h"
#include "support/fixtures.h"
#include "support/order_fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::Scenario;
using testing::WriteAccounts;

AccountRecord Account(const char* status, int area_code, int handling_rate) {
  AccountRecord a = AccountRecord::Blank();
  a.acct_status = status;
  a.acct_tax_code = "N";
  a.acct_name = "SMITH, JOHN";
  a.acct_street = "12 OAK ST";
  a.acct_city = "PEORIA";
  a.acct_state = "IL";
  a.acct_zip = 1602;
  a.acct_area_code = area_code;
  a.acct_exchange = 55;
  a.acct_line = 199;
  a.acct_handling_rate = handling_rate;
  a.acct_order_count = 4;
  a.acct_balance = 12.5f;
  return a;
}

TEST(SuiteAccountTest, ReadAccountFillsTheHeader) {
  struct Case {
    // Area code 999 means no phone: the whole phone line becomes one blank.
    int area_code;
    int handling_rate;
    const char* phone;
    float rate;
  } cases[] = {
      {309, 5, "(309) 055-0199", 0.05f},
      {999, 250, " ", 0.025f},  // above 100: hundredths of a percent
      {7, -100, "(007) 055-0199", -1.0f},
  };
  for (const Case& c : cases) {
    Scenario s(Edition::kSuite);
    testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
    // Record 1 differs in area code and rate, so reading it instead of record 2 fails the checks.
    WriteAccounts(s, {Account("9", 1, 0), Account("8", c.area_code, c.handling_rate)});
    StartUp(s.program);
    ReadSuiteAccount(s.program.order.header, s.program.files.accounts, 2);
    const OrderHeader& header = s.program.order.header;
    EXPECT_EQ(header.CustomerLines[1], "JOHN SMITH");
    EXPECT_EQ(header.CustomerLines[2], "12 OAK ST           ");
    EXPECT_EQ(header.CustomerLines[3], "PEORIA, IL 01602");
    EXPECT_EQ(header.CustomerLines[4], c.phone);
    EXPECT_EQ(header.CustomerState, "IL");
    EXPECT_EQ(header.AccountTaxCode, "N");
    EXPECT_FLOAT_EQ(header.HandlingRate, c.rate);
    EXPECT_FLOAT_EQ(header.PreviousBalance, 12.5f);
    EXPECT_EQ(header.account.acct_order_count, 4);
  }
}

TEST(SuiteAccountTest, TheAccountComesFromTheAccountFile) {
  Scenario s(Edition::kSuite);
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  WriteAccounts(s, {Account("9", 309, 5), Account("8", 309, 5), Account("5", 309, 5)});
  // Run returns no outcome when the program stops to wait for a key, so false means it has not
  // ended.
  EXPECT_FALSE(s.Run("1{Enter}2{Enter}"));
  // No address is keyed: the header key loop waits at once.
  EXPECT_EQ(s.Line(25), "Esc=NO ORDER  F2=BEGIN  F3=SHIP TO  F4=TAX RATE  F7=TYPE  F8=HANDLING");
  // Invoice 101 follows the sys_last_invoice of 100 that TypicalDistributor sets.
  EXPECT_EQ(s.Row(3), testing::FormRow(3, {{11, "JOHN SMITH"}, {62, ".0625"}, {73, "  101"}}));
  EXPECT_EQ(s.Row(4), testing::FormRow(4, {{11, "12 OAK ST"}, {62, ".0100"}, {73, "RETAIL "}}));
  EXPECT_EQ(s.Row(6), testing::FormRow(6, {{11, "(309) 055-0199"}, {62, ".0100"}}));
  // The stored count of 4 goes up by one for the order being started.
  EXPECT_EQ(s.program.order.header.AccountOrderCount, 5);

  // The three scenarios live until the test ends and are destroyed in reverse order, so each finds
  // the directory it must return to.
  Scenario t(Edition::kSuite);
  testing::WriteSystemFile(t.dir.path(), testing::TypicalDistributor);
  WriteAccounts(t, {Account("9", 309, 5), Account("8", 309, 5), Account("5", 309, 5)});
  EXPECT_FALSE(t.Run("1{Enter}3{Enter}"));
  EXPECT_EQ(t.Line(25), "ACCOUNT NOT ACTIVE - PRESS ANY KEY TO CONTINUE");

  Scenario u(Edition::kSuite);
  testing::WriteSystemFile(u.dir.path(), testing::TypicalDistributor);
  WriteAccounts(u, {Account("9", 309, 5), Account("8", 309, 5), Account("5", 309, 5)});
  EXPECT_FALSE(u.Run("1{Enter}4{Enter}"));
  EXPECT_EQ(u.Line(25), "ACCOUNT NOT ON FILE - PRESS ANY KEY TO CONTINUE");
}

}  // namespace
}  // namespace kumro
