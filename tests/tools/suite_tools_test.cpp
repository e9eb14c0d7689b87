// kumro-data on suite data sets: init's working date, the accounts as CSV,
// the suite's fields of the system record, the back-order list, the account
// and counter findings of check, and the suite demo.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <sstream>

#include "records/account_record.h"
#include "tool_runner.h"

namespace kumro::testing {
namespace {

// A suite data set from init, on the working date 270104.
std::string SuiteSet(const TempDir& dir, const std::string& name = "set") {
  const std::string set = dir.File(name);
  // A fixed working date keeps the expected output independent of the day the tests run.
  EXPECT_EQ(RunTool({"--suite", "init", set, "--working-date", "270104"}).status, 0);
  return set;
}

// The suite's lines of show-system, from "date=" on.
std::string SuiteLines(const std::string& show) { return show.substr(show.find("date=")); }

TEST(ToolSuiteInit, StoresTheDateTheFirstMonthAndTheAuditTrailAsked) {
  TempDir dir;
  const std::string set = dir.File("set");
  // First month 4 differs from the date's month 11, so mixing up the two would show in the output
  // below.
  const ToolRun run =
      RunTool({"--suite", "init", set, "--working-date", "261130", "--first-month", "4", "--audit-trail"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "made an empty suite data set in " + set +
                         "\nworking date 261130 (30NOV26), first month 4, audit trail on; import-accounts and "
                         "import-products add accounts and products\n");
  EXPECT_EQ(SuiteLines(RunTool({"--dir", set, "--suite", "show-system"}).out),
            "date=261130\nmonth=11\nfirst_month=4\naudit_trail=yes\noptions=     Y\noption_bits=0\n"
            "backorder_count=0\nsaved_order_count=0\naudit_count=0\nreturns_count=0\n");
  EXPECT_TRUE(std::filesystem::exists(set + "/AUDTRL.FLE"));
}

TEST(ToolSuiteInit, TakesTodayWhenNoDateIsGiven) {
  TempDir dir;
  // The date in local time as YYMMDD. tm_year counts from 1900 and tm_mon from 0, so the year 2027
  // is 127, printed as 27, and January is 0, printed as 01.
  auto today = [] {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[40];
    std::snprintf(text, sizeof text, "%02d%02d%02d", local.tm_year % 100, local.tm_mon + 1, local.tm_mday);
    return std::string(text);
  };
  // The date is read on both sides of init, because midnight may pass between; either value is
  // then right.
  const std::string before = today();
  ASSERT_EQ(RunTool({"--suite", "init", dir.File("set")}).status, 0);
  const std::string after = today();
  const std::string show = RunTool({"--dir", dir.File("set"), "--suite", "show-system"}).out;
  EXPECT_TRUE(show.find("date=" + before + "\n") != std::string::npos ||
              show.find("date=" + after + "\n") != std::string::npos)
      << show;
  // Without the options the year starts in month 1 and the audit trail is off.
  EXPECT_NE(show.find("first_month=1\naudit_trail=no\n"), std::string::npos) << show;
}

TEST(ToolSuiteInit, RefusesADateOrMonthThatIsNoneAndTheSuiteOptionsWithoutSuite) {
  TempDir dir;
  // The first two dates fail for different reasons: "271301" has month 13, "2701" is too short.
  // The last case is a good date whose only fault is the lacking --suite.
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--suite", "init", dir.File("a"), "--working-date", "271301"},
       "--working-date: \"271301\" is not a date YYMMDD with a month from 01 to 12 and a day from 01 to 31"},
      {{"--suite", "init", dir.File("b"), "--working-date", "2701"},
       "--working-date: \"2701\" is not a date YYMMDD with a month from 01 to 12 and a day from 01 to 31"},
      {{"--suite", "init", dir.File("c"), "--first-month", "13"}, "--first-month: \"13\" is not a month from 1 to 12"},
      {{"init", dir.File("d"), "--working-date", "270104"},
       "--working-date and --first-month belong to the suite layout (add --suite)"},
  };
  for (const auto& c : cases) {
    const ToolRun run = RunTool(c.args);
    // A wrong command line ends with status 2, while data that is refused ends with status 1, as
    // in the import test below.
    EXPECT_EQ(run.status, 2) << c.error;
    EXPECT_EQ(run.err, std::string("kumro-data: ") + c.error + " (kumro-data --help tells more)\n");
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("a") + "/DSYS.FLE"));
}

// Record 1 by hand: status "9", tax code "Y", the reserved 2-8 blank, name,
// street, city, state, zip 62704 (0xF4F0 = 1.111010011110000b x 2^15, MBF
// exponent 15 + 129 = 0x90: 00 F0 74 90), area code 217 (D9 00), exchange 555
// (2B 02), line 123 (7B 00), sponsor 0, handling rate 525 (0D 02), order
// count 2, P.V. total 12.5 (1.5625 x 2^3: 00 00 48 84), balance 25 (1.5625 x
// 2^4: 00 00 48 85), every other number 0.
std::string HandMadeAccount() {
  // Starting from zero bytes leaves every number not set below at 0. The text fields must
  // therefore be written at full width with trailing blanks, or zero bytes would stay in them.
  std::string r(128, '\0');
  Put(r, 0, "9Y       ");
  Put(r, 9, "MORGAN, ELLEN       ");
  Put(r, 29, "88 ORCHARD LANE     ");
  Put(r, 49, "SPRINGFIELD  ");
  Put(r, 62, "IL");
  // Numbers are stored low byte first. In the four-byte singles the exponent is the last byte, and
  // the top bit of the byte before it is the sign, in place of the mantissa's leading 1.
  Put(r, 64, Bytes({0x00, 0xF0, 0x74, 0x90}));
  Put(r, 68, Bytes({0xD9, 0x00, 0x2B, 0x02, 0x7B, 0x00}));
  // Two adjacent 16-bit numbers: 0x020D = 525, then 2.
  Put(r, 84, Bytes({0x0D, 0x02, 0x02, 0x00}));
  Put(r, 92, Bytes({0x00, 0x00, 0x48, 0x84}));
  Put(r, 124, Bytes({0x00, 0x00, 0x48, 0x85}));
  return r;
}

// Two lower-case digits a byte, as the raw column has them: 0xD9 gives "d9". The loop variable is
// unsigned because a plain char may be negative from 0x80 up, and the shift would then give a
// negative index.
std::string Hex(const std::string& bytes) {
  std::string hex;
  for (unsigned char b : bytes) {
    const char digits[] = "0123456789abcdef";
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  return hex;
}

TEST(ToolAccounts, ExportThenImportGivesTheFileBackByteForByte) {
  TempDir dir;
  const std::string set = SuiteSet(dir);
  // Record 2 holds what another program may set: reserved bytes 2-8 and
  // 112-115, a lower-case name; record 3 is blank.
  std::string other = HandMadeAccount();
  // Seven characters fill the reserved bytes 2-8 exactly, between the tax code at 1 and the name
  // at 9.
  Put(other, 2, "RESERVD");
  Put(other, 9, "Lee, Ann            ");
  Put(other, 112, Bytes({0x01, 0x02, 0x03, 0x04}));
  // The blank record: its texts (0-63) blank, every number zero.
  std::string blank(128, '\0');
  Put(blank, 0, std::string(64, ' '));
  // The three records cover an ordinary account, one with bytes that no named column shows, and an
  // empty one.
  const std::string file = HandMadeAccount() + other + blank;
  WriteFile(set + "/ACCOUNTS.FLE", file);

  const ToolRun csv = RunTool({"--dir", set, "--suite", "export-accounts"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  // Only account 2 has its raw column filled, with all 128 bytes in hex, since the other columns
  // cannot carry its reserved bytes. Names holding a comma are quoted and rows end in CR LF. The
  // blank record keeps its row, so the account numbers still match the record numbers.
  EXPECT_EQ(csv.out,
            "account,status,tax_code,name,street,city,state,zip,area_code,exchange,line,tax_exempt_no,sponsor,"
            "handling_rate,order_count,last_date,pv_total,bv_total,sales_total,retail_total,tax_total,mtd_pv,mtd_bv,"
            "balance,raw\r\n"
            "1,9,Y,\"MORGAN, ELLEN\",88 ORCHARD LANE,SPRINGFIELD,IL,62704,217,555,123,0,0,525,2,0,12.5,0,0,0,0,0,0,"
            "25,\r\n"
            "2,9,Y,\"Lee, Ann\",88 ORCHARD LANE,SPRINGFIELD,IL,62704,217,555,123,0,0,525,2,0,12.5,0,0,0,0,0,0,25," +
                Hex(other) +
                "\r\n"
                "3,,,,,,,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,\r\n");

  // The import goes into a second set, so the bytes compared at the end can come only from the
  // CSV.
  const std::string copy = SuiteSet(dir, "copy");
  WriteFile(dir.File("accounts.csv"), csv.out);
  const ToolRun import = RunTool({"--dir", copy, "--suite", "import-accounts", dir.File("accounts.csv"), "--replace"});
  ASSERT_EQ(import.status, 0) << import.err;
  EXPECT_EQ(import.out, "imported 3 accounts into " + copy + "/ACCOUNTS.FLE (accounts 1 to 3)\n");
  // Equality here covers the reserved bytes of account 2 too, which reach the copy through the raw
  // column.
  EXPECT_EQ(ReadFile(copy + "/ACCOUNTS.FLE"), file);
}

TEST(ToolAccounts, ARowThatCannotBeStoredExactlyIsRefusedByLineAndColumn) {
  TempDir dir;
  const std::string set = SuiteSet(dir);
  WriteFile(set + "/ACCOUNTS.FLE", HandMadeAccount());
  // Five columns are enough, in an order unlike the export's. The column numbers in the errors
  // count within this file: balance is column 3 here but column 24 in an export.
  const std::string header = "account,name,balance,sponsor,state\n";
  // Account 2, because the set already holds one account and a row must carry the number of the
  // record it will become. 10.25 is a sum of powers of two, so a single holds it exactly.
  const std::string good = "2,\"PATEL, RAVI\",10.25,1,IL\n";
  // Each row has one fault, so each run gives exactly one message. The last row is sound except
  // for its number: after one stored account and the good row, it would be account 3.
  const struct {
    const char* row;
    const char* error;
  } cases[] = {
      {"3,\"WASHINGTON-SMYTHE, ELIZA\",0,0,IL",
       "column 2 (name): \"WASHINGTON-SMYTHE, ELIZA\" is 24 characters; at most 20 fit"},
      // 1234567.89 lies between the singles 1234567.875 and 1234568; the
      // nearer, .875, reads back as 1234567.9.
      {"3,\"OKAFOR, GRACE\",1234567.89,0,IL",
       "column 3 (balance): \"1234567.89\" cannot be stored exactly: a single-precision number holds it as "
       "1234567.9"},
      {"3,\"OKAFOR, GRACE\",0,32768,IL", "column 4 (sponsor): \"32768\" is not a whole number from -32768 to 32767"},
      {"3,\"OKAFOR, GRACE\",0,0,ILL", "column 5 (state): \"ILL\" is 3 characters; at most 2 fit"},
      {"7,\"OKAFOR, GRACE\",0,0,IL",
       "column 1 (account): \"7\" is not this row's account number 3 (the record number it is written to)"},
  };
  for (const auto& c : cases) {
    WriteFile(dir.File("in.csv"), header + good + c.row + "\n");
    const ToolRun run = RunTool({"--dir", set, "--suite", "import-accounts", dir.File("in.csv")});
    EXPECT_EQ(run.status, 1) << c.row;
    EXPECT_EQ(run.err, dir.File("in.csv") + ":3: " + c.error + "\nkumro-data: nothing imported: 1 line has problems\n");
    // The good row ahead of the faulty one must not be stored either: an import goes in whole or
    // not at all.
    EXPECT_EQ(ReadFile(set + "/ACCOUNTS.FLE"), HandMadeAccount()) << c.row;
  }
  // The good row alone is appended as account 2.
  WriteFile(dir.File("in.csv"), header + good);
  ASSERT_EQ(RunTool({"--dir", set, "--suite", "import-accounts", dir.File("in.csv")}).status, 0);
  // Two records of 128 bytes: the old account and the appended one.
  EXPECT_EQ(ReadFile(set + "/ACCOUNTS.FLE").size(), 256u);
  EXPECT_EQ(RunTool({"--dir", set, "import-accounts", dir.File("in.csv")}).status, 2);  // not without --suite
}

// Starts from a blank record and sets just the fields that the check tests vary, so that the
// findings come from these four values.
AccountRecord Account(const char* status, const char* tax_code, const char* name, int sponsor) {
  AccountRecord r = AccountRecord::Blank();
  r.acct_status = status;
  r.acct_tax_code = tax_code;
  r.acct_name = name;
  r.acct_sponsor = sponsor;
  return r;
}

TEST(ToolSuiteCheck, ReportsLoopingAndMissingSponsorsUnknownCodesAndCountersBehindOrNearTheirLimit) {
  TempDir dir;
  const std::string set = SuiteSet(dir);
  // 1 and 2 sponsor each other; 3's sponsor 9 is beyond the four accounts;
  // 4 has a status and a tax code the program does not know.
  WriteFile(set + "/ACCOUNTS.FLE", Account("9", "Y", "A", 2).ToBytes() + Account("8", "N", "B", 1).ToBytes() +
                                       Account("8", "C", "C", 9).ToBytes() + Account("X", "Q", "D", 0).ToBytes());
  // Three saved orders on file but a count of 2 (204: 02 00); a returns
  // count of 31129 = 0x7999 (200: 99 79), the first within 5 % of 32767
  // (32767 x 0.95 = 31128.65).
  std::string sys = ReadFile(set + "/DSYS.FLE");
  // Both counters are 16-bit numbers with the low byte first, so 0x7999 is written as 99 79.
  Put(sys, 204, Bytes({0x02, 0x00}));
  Put(sys, 200, Bytes({0x99, 0x79}));
  WriteFile(set + "/DSYS.FLE", sys);
  // Three records of 32 bytes. With a count of 2 the next entry would go to record 3, which is
  // already there.
  WriteFile(set + "/SORDER.FLE", std::string(3 * 32, '\0'));

  const ToolRun run = RunTool({"--dir", set, "--suite", "check"});
  EXPECT_EQ(run.status, 1);
  // The whole output is compared, so the order counts too: findings on single accounts in file
  // order, then the sponsor loop, then the counters. Accounts 1 and 2 are both in the loop, but it
  // is reported once, from account 1. The room left is 32767 - 31129 = 1638 entries.
  EXPECT_EQ(run.out,
            "ACCOUNTS.FLE account 3 (C): sponsor 9 is not an account (ACCOUNTS.FLE holds 4)\n"
            "ACCOUNTS.FLE account 4 (D): status \"X\" is not a digit (below 7 not active, 8 retail, 7 and 9 "
            "wholesale)\n"
            "ACCOUNTS.FLE account 4 (D): tax code \"Q\" is not one the program knows (Y N L Z, or 1 to 9, 0, A to J "
            "of the tax-code table)\n"
            "ACCOUNTS.FLE account 1 (A): the sponsor chain comes back to it (1 -> 2 -> 1); posting stops the "
            "roll-up there\n"
            "SORDER.FLE holds 3 records, but sys_saved_order_count is 2: the next entry would overwrite record 3\n"
            "DSYS.FLE record 1: sys_returns_count 31129 is within 5 % of 32767, the most it can hold (1638 more "
            "entries fit)\n"
            "6 problems found\n");

  // A chain of three back to its start, and one that runs into a loop it is
  // not part of (4 -> 1): the loop is named once.
  WriteFile(set + "/ACCOUNTS.FLE", Account("9", "Y", "A", 3).ToBytes() + Account("8", "Y", "B", 1).ToBytes() +
                                       Account("8", "Y", "C", 2).ToBytes() + Account("8", "Y", "D", 1).ToBytes());
  // Two records now agree with the count of 2, so this finding must go away.
  WriteFile(set + "/SORDER.FLE", std::string(2 * 32, '\0'));
  Put(sys, 200, Bytes({0x98, 0x79}));  // 31128: below the mark
  WriteFile(set + "/DSYS.FLE", sys);
  // Account 4 leads 4 -> 1 -> 3 -> 2 -> 1 and never comes back to itself, so no line names it.
  // With both counters in order, the loop is the only problem left.
  EXPECT_EQ(RunTool({"--dir", set, "--suite", "check"}).out,
            "ACCOUNTS.FLE account 1 (A): the sponsor chain comes back to it (1 -> 3 -> 2 -> 1); posting stops the "
            "roll-up there\n"
            "1 problem found\n");
}

TEST(ToolSuiteSystem, SetsTheSuitesFieldsAndShowsTheCountersOnly) {
  TempDir dir;
  const std::string set = SuiteSet(dir);
  const ToolRun run = RunTool(
      {"--dir", set, "--suite", "set-system", "date=270215", "first_month=4", "audit_trail=yes", "option_bits=1"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Here show-system runs without --suite and still gives the suite's lines. The month has
  // followed the date to 2, although only the date was set.
  EXPECT_EQ(SuiteLines(RunTool({"--dir", set, "show-system"}).out),
            "date=270215\nmonth=2\nfirst_month=4\naudit_trail=yes\noptions=     Y\noption_bits=1\n"
            "backorder_count=0\nsaved_order_count=0\naudit_count=0\nreturns_count=0\n");
  // The bytes are read from the file itself, so a mistake that set-system and show-system share
  // cannot hide. This copy also serves as the state to compare with after the refused command.
  const std::string sys = ReadFile(set + "/DSYS.FLE");
  // The record holds the date as text too, and setting the date must bring that text along.
  EXPECT_EQ(sys.substr(159, 7), "15FEB27");
  EXPECT_EQ(sys.substr(153, 1), "Y");
  EXPECT_EQ(static_cast<unsigned char>(sys[158]), 1);
  // The set was made without the audit trail; switching it on must leave its file in place.
  EXPECT_TRUE(std::filesystem::exists(set + "/AUDTRL.FLE"));

  // Two bad settings in one command: both are reported, in the order given, and neither is
  // written. The date fails on its day, 32.
  const ToolRun refused = RunTool({"--dir", set, "--suite", "set-system", "backorder_count=5", "date=271232"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "set-system: backorder_count is shown only: it says where the program writes the next record (check "
            "reports one behind its file)\n"
            "set-system: date \"271232\" is not a date YYMMDD with a month from 01 to 12 and a day from 01 to 31\n"
            "kumro-data: nothing written to " +
                set + "/DSYS.FLE\n");
  EXPECT_EQ(ReadFile(set + "/DSYS.FLE"), sys);

  // A standalone data set takes its date from the clock: no suite fields.
  ASSERT_EQ(RunTool({"init", dir.File("plain")}).status, 0);
  // The same date that the suite set took above is refused here.
  const ToolRun plain = RunTool({"--dir", dir.File("plain"), "set-system", "date=270215"});
  EXPECT_EQ(plain.err, "set-system: date belongs to a suite data set (add --suite)\nkumro-data: nothing written to " +
                           dir.File("plain") + "/DSYS.FLE\n");
  EXPECT_EQ(RunTool({"--dir", dir.File("plain"), "show-system"}).out.find("date="), std::string::npos);
}

TEST(ToolSuiteDemo, AccountsStockBackOrdersAuditTrailAndMenuProgram) {
  TempDir dir;
  const std::string set = dir.File("demo");
  ASSERT_EQ(RunTool({"--suite", "demo", set}).status, 0);
  EXPECT_EQ(RunTool({"--dir", set, "--suite", "check"}).out, "no problems found\n");

  // status, tax code, name, tax-exempt number, sponsor and balance of the five.
  const ToolRun accounts = RunTool({"--dir", set, "--suite", "export-accounts"});
  std::vector<std::string> rows;
  // getline splits at the LF and leaves the CR on each line, which is why the expected rows end in
  // \r. This holds as long as no field contains a line break.
  std::istringstream lines(accounts.out);
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  // The header and five accounts. A shorter list must stop the test here, because the loop below
  // reads up to rows[5].
  ASSERT_EQ(rows.size(), 6u) << accounts.out;
  // Whole rows are compared, so a change to any field of the demo accounts needs a change here as
  // well. Account 3 is the one with earlier business: two orders, a last date of 261230 and a
  // balance of 25, which matches its back orders below.
  const char* expected[] = {
      "1,9,Y,\"MORGAN, ELLEN\",88 ORCHARD LANE,SPRINGFIELD,IL,62704,217,555,123,0,0,5,0,0,0,0,0,0,0,0,0,0,\r",
      "2,8,Y,\"PATEL, RAVI\",17 BIRCH CT,CHATHAM,IL,62629,217,555,188,0,1,5,0,0,0,0,0,0,0,0,0,0,\r",
      "3,8,Y,\"OKAFOR, GRACE\",402 W MONROE ST,SPRINGFIELD,IL,62701,217,555,1964,0,2,525,2,261230,0,0,0,0,0,0,0,25,"
      "\r",
      "4,8,Y,\"NGUYEN, LINDA\",9 LAKE SHORE DR,SPRINGFIELD,IL,62712,217,555,2210,4471,1,5,0,0,0,0,0,0,0,0,0,0,\r",
      "5,5,Y,\"BROOKS, HAROLD\",310 ELM ST,PETERSBURG,IL,62675,217,555,3471,0,0,5,0,0,0,0,0,0,0,0,0,0,\r",
  };
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(rows[i + 1], expected[i]);

  // Account 3's two back orders from earlier invoices (records 17 and 18; the
  // products' records: 5001 is 22, 4001 is 17, after the price-file record).
  EXPECT_EQ(RunTool({"--dir", set, "--suite", "backorders"}).out,
            "RECORD  DATE   ACCOUNT  NAME                 INVOICE PRODUCT  STOCK NO  DESCRIPTION                 QTY\n"
            "    17  261221       3  OKAFOR, GRACE            995      22  5001      MULTIVITAMIN 90 TABLETS       2\n"
            "    18  261230       3  OKAFOR, GRACE            999      17  4001      PROTEIN SHAKE VANILLA         1\n"
            "2 open back orders\n");
  // Account 1 exists but has no back orders, so the filter must give the message for an empty list
  // rather than the table.
  EXPECT_EQ(RunTool({"--dir", set, "--suite", "backorders", "--account", "1"}).out,
            "no open back orders for account 1\n");
  // Records are 16 bytes long. The system record counts 2 back orders while they stand in records
  // 17 and 18, so 16 records lie ahead of the first entry: (16 + 2) x 16 = 288 bytes.
  EXPECT_EQ(ReadFile(set + "/BACKORDR.FLE").size(), 18u * 16);

  const std::string show = RunTool({"--dir", set, "--suite", "show-system"}).out;
  EXPECT_EQ(SuiteLines(show),
            "date=270104\nmonth=1\nfirst_month=1\naudit_trail=yes\noptions=     Y\noption_bits=0\n"
            "backorder_count=2\nsaved_order_count=0\naudit_count=0\nreturns_count=0\n");
  EXPECT_TRUE(std::filesystem::exists(set + "/AUDTRL.FLE"));

  // 1001 has 12 on hand (an order of 15 goes short), 2010 has 2.
  const std::string products = RunTool({"--dir", set, "--suite", "export-products"}).out;
  // The leading line break ties the match to the start of a row, and the comma after the quantity
  // keeps 12 from matching 120.
  EXPECT_NE(products.find("\r\n1001,ALL-PURPOSE CLEANER 1 L,A,12,"), std::string::npos);
  EXPECT_NE(products.find("\r\n2010,HAND CREAM 100 ML,A,2,"), std::string::npos);

  // The menu program runs and says how to start again.
  struct stat st {};
  // The file must exist before its mode is worth testing, hence ASSERT.
  ASSERT_EQ(::stat((set + "/ZE000010").c_str(), &st), 0);
  // The owner's execute bit, without which the script could not be started by its path.
  EXPECT_TRUE(st.st_mode & S_IXUSR);
  const std::string said = ReadFile(set + "/ZE000010");
  // rfind with position 0 can match only at the very start, so this tests that the file begins
  // with the interpreter line.
  EXPECT_EQ(said.rfind("#!/bin/sh\n", 0), 0u);
  EXPECT_NE(said.find("bash scripts/demo --suite"), std::string::npos);
}

}  // namespace
}  // namespace kumro::testing
