// kumro-data's journal commands on their own: journal-repair reading an
// invoice's number and date from ORDER.FLE's page header and refusing what
// is not a finished invoice, and the command lines refused.
#include <gtest/gtest.h>

#include <string>

#include "tool_runner.h"

namespace kumro {
namespace {

using testing::RunTool;
using testing::TempDir;

// Makes a data set without SALES.DB: init does not create the journal, as the last test of
// BadCommandLinesAreRefused relies on. The status is checked with EXPECT because the function
// returns a value.
std::string InitDataSet(const TempDir& dir) {
  const auto init = RunTool({"init", dir.path().string()});
  EXPECT_EQ(init.status, 0) << init.err;
  return dir.path().string();
}

// There is no journal at the start, so the repair has to create SALES.DB as well as add the entry.
// 32767 is the highest number the tool accepts, and it fills the header's number field.
TEST(JournalTool, RepairReadsTheNumberAndDateOfThePageHeader) {
  TempDir dir;
  const std::string d = InitDataSet(dir);
  // The page header's date line comes after the distributor's lines.
  const std::string invoice = "   JANE DOE  PAGE  1\r\n \r\n05JAN27 INVOICE 32767\r\n \r\nTERMS    CASH\r\n\f\r\n";
  // The form feed and CR LF at the end mark the page as finished; the refused order further down
  // has no such ending.
  dir.Write("ORDER.FLE", invoice);
  const auto repair = RunTool({"--dir", d, "journal-repair"});
  EXPECT_EQ(repair.status, 0) << repair.err;
  EXPECT_EQ(repair.out, "added invoice 32767 of 05JAN27 from " + dir.File("ORDER.FLE") +
                            " to SALES.DB (its text, number and date; the figures are not known)\n");
  // The header's 05JAN27 has become the working date 270105, by which the invoice is found again.
  // --raw must return the stored text byte for byte, with its CR LFs and form feed.
  EXPECT_EQ(RunTool({"--dir", d, "invoice", "32767", "--date", "270105", "--raw"}).out, invoice);
  // Account and total are dashes because ORDER.FLE gave no figures, and copies is 0 since nothing
  // was printed through the journal.
  EXPECT_EQ(RunTool({"--dir", d, "invoices", "--from", "270101", "--to", "270131"}).out,
            "INVOICE DATE    YYMMDD ACCOUNT  CUSTOMER                            TOTAL COPIES\n"
            "  32767 05JAN27 270105       -  (from ORDER.FLE)                        -      0\n");
}

TEST(JournalTool, RepairRefusesWhatIsNotAFinishedInvoice) {
  // The second text has a good header but no closing form feed, so it counts as unfinished. The
  // last two are finished pages whose header cannot be read: one has no date line, the other a
  // month XYZ that does not exist.
  struct Case {
    const char* order_file;
    const char* error;
  } cases[] = {
      {"", "holds no invoice"},
      {"05JAN27 INVOICE   101\r\n    2 B2", "holds an order that was never finished; it is not an invoice"},
      {"NO HEADER HERE\r\n\f\r\n", ": no invoice number found in its page header"},
      {"05XYZ27 INVOICE   101\r\n\f\r\n", ": no invoice number found in its page header"},
  };
  for (const Case& c : cases) {
    // A fresh data set for each case, so that no case can see what an earlier one left behind.
    TempDir dir;
    const std::string d = InitDataSet(dir);
    dir.Write("ORDER.FLE", c.order_file);
    const auto repair = RunTool({"--dir", d, "journal-repair"});
    EXPECT_EQ(repair.status, 1) << c.order_file;
    // An error that starts with a colon follows the file name directly; the others are joined to
    // it by a blank.
    EXPECT_EQ(repair.err, "kumro-data: " + dir.File("ORDER.FLE") + (c.error[0] == ':' ? "" : " ") + c.error + "\n")
        << c.order_file;
  }
}

TEST(JournalTool, BadCommandLinesAreRefused) {
  TempDir dir;
  const std::string d = InitDataSet(dir);
  // The numbers 0 and 32768 lie just outside the range on either side. 271301 and 261332 have the
  // right six digits but name a month 13, so checking the length would not be enough.
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"invoice", "0"}, "the invoice number is a whole number from 1 to 32767, not \"0\""},
      {{"invoice", "32768"}, "the invoice number is a whole number from 1 to 32767, not \"32768\""},
      {{"reprint", "x1"}, "the invoice number is a whole number from 1 to 32767, not \"x1\""},
      {{"invoices", "--from", "271301"}, "--from takes a date as YYMMDD, not \"271301\""},
      {{"invoices", "--raw"}, "--raw is an option of invoice only"},
      {{"invoice", "5", "--unprinted"}, "--account and --unprinted are options of invoices only"},
      {{"invoice", "5", "--from", "270101"}, "--from and --to are options of invoices and report only"},
      {{"invoices", "--csv"}, "--by, --csv and --chart are options of report only"},
      {{"report", "sales"}, "report sales needs --by day|month|product|account"},
      {{"report", "tax", "--by", "day"}, "report tax needs --by month|rate"},
      {{"report", "stock", "--by", "day"}, "report sales, tax or day, not report stock"},
      {{"report", "day", "--csv"}, "report day takes a day and --print only"},
      {{"report", "sales", "--by", "day", "--print"}, "--print is an option of report day only"},
      {{"report", "day", "261332"}, "the day takes a date as YYMMDD, not \"261332\""},
      {{"report", "sales", "--by", "product", "--chart"}, "--chart draws sales by day or by month only"},
      {{"invoices", "--date", "270105"}, "--date is an option of invoice and reprint only"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--dir", d};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto run = RunTool(args);
    // Status 2 is for a command line that is refused, against 1 for a command that fails on its
    // data. This data set has no journal, yet the message is about the arguments: they are checked
    // before the journal is looked for.
    EXPECT_EQ(run.status, 2) << c.error;
    EXPECT_EQ(run.err, std::string("kumro-data: ") + c.error + " (kumro-data --help tells more)\n");
  }
  // A valid command line on the same data set gets past those checks and fails with status 1 on
  // the missing journal.
  const auto none = RunTool({"--dir", d, "invoices"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "kumro-data: " + dir.File("SALES.DB") + ": there is no sales journal\n");
}

}  // namespace
}  // namespace kumro
