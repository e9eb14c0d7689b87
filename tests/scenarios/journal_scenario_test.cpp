// Whole-program runs with the sales journal: two finished orders kept with
// their lines, totals and text, given back and reprinted by kumro-data; a
// journal that cannot be written changing nothing of the invoice, its copy
// or its number, and journal-repair adding the invoice afterwards; the
// start-up's word on invoices the journal lacks.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "journal/sales_journal.h"
#include "records/random_file.h"
#include "records/system_record.h"
#include "support/order_fixtures.h"
#include "support/scenario.h"
#include "tools/tool_runner.h"

namespace kumro {
namespace {

using testing::KeyLine;
using testing::ReadOrderFile;
using testing::RunTool;
using testing::Scenario;
using testing::StartOrder;

// A retail order: B2 x 2 (vitamins, 4.00 a unit, 8.00) and E1 x 2 (general,
// 2.50, 5.00): 13.00; tax 8 x .0625 = .50 and 5 x .0625 = .3125 -> .32, .82
// in all; a coupon of 2.00; 11.82 paid as proposed, nothing left due.
const std::string kRetailOrder = StartOrder("5") + "{F7}{F2}" + KeyLine("B2", "2") + KeyLine("E1", "2") + "{Enter}" +
                                 "{F3}{F2}2{Enter}" + "{F8}{Enter}";
// Wholesale: one B2 (3.00, 2.50, 1.23, 4.00); tax 4 x .0625 = .25; total
// 1.23 + .25 = 1.48 due; tax on the cost 1.23 x .0625 = .076875 -> .08.
const std::string kSmallOrder = StartOrder("7") + "{F2}" + KeyLine("B2", "1") + "{Enter}{F10}";
// From the next order's account prompt back to the menu, and out.
constexpr const char* kLeave = "{Enter}0{Enter}";

std::unique_ptr<SalesJournal> ReadJournal(const Scenario& s) {
  return SalesJournal::Open(s.dir.File(kJournalFileName), SalesJournal::Mode::kRead);
}

float LastInvoiceOnFile(const Scenario& s) {
  RandomFile file(s.dir.File("DSYS.FLE"), SystemRecord::kLength);
  return SystemRecord::Read(file, 1).sys_last_invoice;
}

// One value of a query on the scenario's journal, as text.
std::string Query(const Scenario& s, const std::string& sql) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(s.dir.File(kJournalFileName).c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr), SQLITE_OK) << sql;
  std::string text;
  if (sqlite3_step(q) == SQLITE_ROW && sqlite3_column_text(q, 0))
    text = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
  sqlite3_finalize(q);
  sqlite3_close(db);
  return text;
}

std::vector<std::string> Dir(const Scenario& s) { return {"--dir", s.dir.path().string()}; }
std::vector<std::string> Args(const Scenario& s, std::initializer_list<std::string> more) {
  std::vector<std::string> args = Dir(s);
  args.insert(args.end(), more);
  return args;
}

TEST(JournalScenario, TwoOrdersAreKeptWithTheirLinesTotalsAndText) {
  Scenario s;
  testing::PrepareOrderData(s);
  // The second invoice gets no copy.
  ASSERT_TRUE(s.Run(kRetailOrder + "1{Enter}" + "{Enter}" + kSmallOrder + "0{Enter}" + kLeave));
  ASSERT_EQ(s.printer.jobs().size(), 1u);
  const std::string second_text = ReadOrderFile();

  auto journal = ReadJournal(s);
  const auto first = journal->Find(101);
  const auto second = journal->Find(102);
  ASSERT_TRUE(first && second);
  // The text byte for byte: the first as its copy went out (a copy is
  // ORDER.FLE as it stood), the second as ORDER.FLE still holds it.
  EXPECT_EQ(journal->Text(first->id), s.printer.jobs()[0]);
  EXPECT_EQ(journal->Text(second->id), second_text);
  EXPECT_EQ(first->copies_printed, 1);
  EXPECT_EQ(second->copies_printed, 0);

  EXPECT_EQ(Query(s,
                  "SELECT working_date || ' ' || date_text || ' ' || finished_at || ' ' || edition || ' ' || "
                  "account || ' ' || customer_name || ' / ' || city_line || ' / ' || state || ' ' || price_type || "
                  "' ' || terms FROM invoices WHERE number = 101"),
            "261230 30DEC26 2026-12-30 09:15:00 standalone 5 JOHN SMITH / PEORIA, IL 61602 / IL 8 cash");
  EXPECT_EQ(Query(s,
                  "SELECT total_srp || ' ' || sales_tax || ' ' || credit_total || ' ' || order_total || ' ' || "
                  "paid || ' ' || amount_due || ' ' || handling || ' ' || previous_balance FROM invoices "
                  "WHERE number = 101"),
            "1300 82 200 1182 1182 0 0 0");
  EXPECT_EQ(Query(s, "SELECT group_concat(kind || ' ' || amount) FROM invoice_credits"), "COUPON 200");
  EXPECT_EQ(Query(s,
                  "SELECT group_concat(category || ' ' || rate || ' ' || retail_base || ' ' || tax, ', ') "
                  "FROM invoice_taxes WHERE invoice_id = 1"),
            "0 0.0625 500 32, 2 0.0625 800 50");
  EXPECT_EQ(Query(s,
                  "SELECT group_concat(line_no || ' ' || stock_no || ' ' || description || ' ' || qty_text || "
                  "' ' || units || ' ' || unit_price || ' ' || srp || ' ' || tax_category || ' ' || backordered, "
                  "', ') FROM invoice_lines WHERE invoice_id = 1"),
            "1 B2 VITAMIN PACK 2 2.0 400 800 2 0, 2 E1 ALL PURPOSE CLEANER 2 2.0 250 500 0 0");

  EXPECT_EQ(Query(s,
                  "SELECT total_pv || ' ' || total_bv || ' ' || total_cost || ' ' || total_srp || ' ' || "
                  "sales_tax || ' ' || tax_on_cost || ' ' || order_total || ' ' || paid || ' ' || amount_due || "
                  "' ' || account || ' ' || price_type FROM invoices WHERE number = 102"),
            "300 250 123 400 25 8 148 0 148 7 9");
  EXPECT_EQ(Query(s,
                  "SELECT group_concat(line_no || ' ' || stock_no || ' ' || qty_text || ' ' || units || ' ' || "
                  "pv || ' ' || bv || ' ' || cost || ' ' || srp) FROM invoice_lines WHERE invoice_id = 2"),
            "1 B2 1 1.0 300 250 123 400");
  EXPECT_EQ(Query(s, "SELECT copy || ' ' || destination || ' ' || by || ' ' || printed FROM copies"),
            "1 LPT1.PRN program 1");

  // The data tool gives both back, lists them, and reprints the one no copy
  // reached to the destination the program prints to.
  const auto raw_first = RunTool(Args(s, {"invoice", "101", "--raw"}));
  EXPECT_EQ(raw_first.status, 0) << raw_first.err;
  EXPECT_EQ(raw_first.out, s.printer.jobs()[0]);
  EXPECT_EQ(RunTool(Args(s, {"invoice", "102", "--date", "261230", "--raw"})).out, second_text);
  const std::string heading = "INVOICE DATE    YYMMDD ACCOUNT  CUSTOMER                            TOTAL COPIES\n";
  EXPECT_EQ(RunTool(Args(s, {"invoices"})).out,
            heading +
                "    101 30DEC26 261230       5  JOHN SMITH                          11.82      1\n"
                "    102 30DEC26 261230       7  JOHN SMITH                           1.48      0\n");
  EXPECT_EQ(RunTool(Args(s, {"invoices", "--unprinted"})).out,
            heading + "    102 30DEC26 261230       7  JOHN SMITH                           1.48      0\n");
  EXPECT_EQ(RunTool(Args(s, {"invoices", "--account", "5", "--to", "261229"})).out, "no invoices\n");

  s.dir.Write("PRINTER.OUT", "earlier job\r\n");
  ::setenv("KUMRO_PRINTER", s.dir.File("PRINTER.OUT").c_str(), 1);
  const auto reprint = RunTool(Args(s, {"reprint", "102"}));
  ::unsetenv("KUMRO_PRINTER");
  EXPECT_EQ(reprint.status, 0) << reprint.err;
  EXPECT_EQ(reprint.out, "invoice 102 sent to the printer\n");
  EXPECT_EQ(s.dir.Read("PRINTER.OUT"), "earlier job\r\n" + second_text);
  EXPECT_EQ(RunTool(Args(s, {"invoices", "--unprinted"})).out, "no invoices\n");

  EXPECT_EQ(RunTool(Args(s, {"verify-journal"})).out, "SALES.DB: 2 invoice entries, the chain is whole\n");
  EXPECT_EQ(RunTool(Args(s, {"check"})).out, "no problems found\n");
  EXPECT_EQ(RunTool(Args(s, {"invoice", "103"})).err, "kumro-data: no invoice 103 in SALES.DB\n");
}

// Menu choice 2 prints the invoice ORDER.FLE holds: its copies count for
// its entry, in the run that finished it and in a later one.
// The tax difference is kept as the invoice shows it: none for a customer of
// the distributor's own state (the invoice prints no such line, though the
// order is taxed .25), and -.15 for the Texas order at a keyed GENERAL rate of
// .05: D4 x 4 taxed 12 x .05 = .60 against .75 at home, B2 x 2 taxed .50 at
// either rate, 1.10 against 1.25.
TEST(JournalScenario, TheTaxDifferenceIsKeptOnlyWhereTheInvoiceShowsIt) {
  Scenario s;
  testing::PrepareOrderData(s);
  const std::string texas = StartOrder("7", "AUSTIN, TX 78701") + "{Enter}{C-X}.05{Enter}{Enter}{Enter}{Enter}" +
                            "{F2}" + KeyLine("D4", "4") + KeyLine("B2", "2") + "{Enter}{F10}";
  ASSERT_TRUE(s.Run(kSmallOrder + "0{Enter}" + "{Enter}" + texas + "0{Enter}" + kLeave));
  EXPECT_EQ(Query(s, "SELECT sales_tax || ' ' || tax_difference FROM invoices WHERE number = 101"), "25 0");
  EXPECT_EQ(Query(s, "SELECT sales_tax || ' ' || tax_difference FROM invoices WHERE number = 102"), "110 -15");
}

TEST(JournalScenario, ReprintsFromTheMenuAreRecorded) {
  Scenario s;
  testing::PrepareOrderData(s);
  ASSERT_TRUE(s.Run(kSmallOrder + "0{Enter}" + "{Enter}" + "2{Enter}{Enter}" + "0{Enter}"));
  ASSERT_TRUE(s.Run("2{Enter}2{Enter}0{Enter}"));
  EXPECT_EQ(s.printer.jobs().size(), 3u);
  EXPECT_EQ(Query(s, "SELECT group_concat(copy || ' ' || printed, ', ') FROM copies WHERE invoice_id = 1"),
            "1 1, 1 1, 2 1");
}

// A reprint that meets a printer fault says so, with exit status 1, and the
// journal keeps the fault.
TEST(JournalScenario, AReprintFaultIsSaidAndKept) {
  Scenario s;
  testing::PrepareOrderData(s);
  ASSERT_TRUE(s.Run(kSmallOrder + "1{Enter}" + kLeave));
  const std::string destination = s.dir.File("no-such-dir/P");
  ::setenv("KUMRO_PRINTER", destination.c_str(), 1);
  const auto reprint = RunTool(Args(s, {"reprint", "101"}));
  ::unsetenv("KUMRO_PRINTER");
  EXPECT_EQ(reprint.status, 1);
  EXPECT_EQ(reprint.err, "kumro-data: invoice 101 not printed: " + destination + ": No such file or directory\n");
  EXPECT_EQ(Query(s, "SELECT group_concat(by || ' ' || printed || ' ' || ifnull(fault, '-'), ', ') FROM copies"),
            "program 1 -, kumro-data 0 " + destination + ": No such file or directory");

  // A journal held by another program still gives the invoice to the
  // printer; only its row is missing, and that is said.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(s.dir.File(kJournalFileName).c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  ::setenv("KUMRO_PRINTER", s.dir.File("PRINTER.OUT").c_str(), 1);
  const auto held = RunTool(Args(s, {"reprint", "101"}));
  ::unsetenv("KUMRO_PRINTER");
  sqlite3_close(other);
  EXPECT_EQ(held.status, 1);
  EXPECT_EQ(held.err.rfind("kumro-data: printed, but the copy was not recorded: ", 0), 0u) << held.err;
  EXPECT_EQ(s.dir.Read("PRINTER.OUT"), ReadOrderFile());
}

// The tool prints with the program's settings and refusals: a destination
// that is a file of the data set, an empty one, "|" alone and a bad time
// limit are refused with nothing written anywhere; the time limit stops a
// command that never reads.
TEST(JournalScenario, AReprintTakesTheProgramsPrinterSettings) {
  Scenario s;
  testing::PrepareOrderData(s);
  ASSERT_TRUE(s.Run(kSmallOrder + "0{Enter}" + kLeave));
  const std::string system = s.dir.Read("DSYS.FLE");
  const std::string products = s.dir.Read("PRODUCT.FLE");
  const std::string dsys = s.dir.File("DSYS.FLE");
  struct Case {
    const char* printer;  // nullptr: unset
    const char* timeout;
    std::string refusal;
  } cases[] = {
      {dsys.c_str(), nullptr,
       "kumro-data: KUMRO_PRINTER names " + dsys + ", a file of the data set; invoices sent there would ruin it\n"},
      {"", nullptr,
       "kumro-data: KUMRO_PRINTER is empty; it must name a file or device to append the copies to, or be |command (a "
       "command that gets each copy on its standard input)\n"},
      {"|", nullptr,
       "kumro-data: KUMRO_PRINTER is \"|\" with no command after the |; it must be |command (a command that gets each "
       "copy on its standard input) or name a file or device\n"},
      {"|cat >/dev/null", "0",
       "kumro-data: KUMRO_PRINTER_TIMEOUT is \"0\"; it must be a whole number of seconds above 0 (the default is "
       "30)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer);
    ::setenv("KUMRO_PRINTER", c.printer, 1);
    if (c.timeout) ::setenv("KUMRO_PRINTER_TIMEOUT", c.timeout, 1);
    const auto reprint = RunTool(Args(s, {"reprint", "101"}));
    const auto closing = RunTool(Args(s, {"report", "day", "--print"}));
    ::unsetenv("KUMRO_PRINTER");
    ::unsetenv("KUMRO_PRINTER_TIMEOUT");
    EXPECT_EQ(reprint.status, 1);
    EXPECT_EQ(reprint.err, c.refusal);
    EXPECT_EQ(closing.status, 1);
    EXPECT_EQ(closing.err, c.refusal);
  }
  EXPECT_EQ(s.dir.Read("DSYS.FLE"), system);
  EXPECT_EQ(s.dir.Read("PRODUCT.FLE"), products);
  EXPECT_EQ(Query(s, "SELECT count(*) FROM copies"), "0");
  EXPECT_EQ(Query(s, "SELECT count(*) FROM closings"), "0");

  ::setenv("KUMRO_PRINTER", "|sleep 1000", 1);
  ::setenv("KUMRO_PRINTER_TIMEOUT", "1", 1);
  const auto stopped = RunTool(Args(s, {"reprint", "101"}));
  ::unsetenv("KUMRO_PRINTER");
  ::unsetenv("KUMRO_PRINTER_TIMEOUT");
  EXPECT_EQ(stopped.status, 1);
  EXPECT_EQ(stopped.err, "kumro-data: invoice 101 not printed: sleep 1000: the printer command did not finish\n");
}

// What a journal that cannot be written is made of, and what the message
// line then says.
struct Fault {
  const char* name;
  std::function<void(Scenario&)> make;
  const char* start_warning;  // on the way in, when the journal cannot be read either
  const char* warning;
};

// Another program's write transaction, held for the run.
struct HeldLock {
  sqlite3* db = nullptr;
  void Take(const std::string& path) {
    SalesJournal::Open(path, SalesJournal::Mode::kWrite);
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void Release() {
    if (db) sqlite3_close(db);
    db = nullptr;
  }
  ~HeldLock() { Release(); }
};

TEST(JournalScenario, AJournalThatCannotBeWrittenChangesNothingElse) {
  // Without a journal fault: what the invoice, its copy and the number are.
  std::string invoice;
  std::string copy;
  {
    Scenario control;
    testing::PrepareOrderData(control);
    ASSERT_TRUE(control.Run(kSmallOrder + "1{Enter}" + kLeave));
    invoice = ReadOrderFile();
    ASSERT_EQ(control.printer.jobs().size(), 1u);
    copy = control.printer.jobs()[0];
    EXPECT_FLOAT_EQ(LastInvoiceOnFile(control), 101);
  }
  HeldLock lock;
  const Fault faults[] = {
      {"locked", [&lock](Scenario& s) { lock.Take(s.dir.File(kJournalFileName)); }, nullptr,
       "SALES JOURNAL NOT WRITTEN - IN USE BY ANOTHER PROGRAM PRESS ANY KEY TO CONTINUE"},
      {"damaged", [](Scenario& s) { s.dir.Write(kJournalFileName, std::string(4096, 'x')); },
       "SALES JOURNAL CANNOT BE READ - FILE IS DAMAGED PRESS ANY KEY TO CONTINUE",
       "SALES JOURNAL NOT WRITTEN - FILE IS DAMAGED PRESS ANY KEY TO CONTINUE"},
      {"a directory", [](Scenario& s) { std::filesystem::create_directory(s.dir.File(kJournalFileName)); },
       "SALES JOURNAL CANNOT BE READ - CANNOT BE OPENED PRESS ANY KEY TO CONTINUE",
       "SALES JOURNAL NOT WRITTEN - CANNOT BE OPENED PRESS ANY KEY TO CONTINUE"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    const std::string start_key = fault.start_warning ? "{Enter}" : "";
    if (fault.start_warning) {
      Scenario s;
      testing::PrepareOrderData(s);
      fault.make(s);
      EXPECT_FALSE(s.Run(""));
      EXPECT_EQ(s.Line(25), fault.start_warning);
      lock.Release();
    }
    {
      Scenario s;
      testing::PrepareOrderData(s);
      fault.make(s);
      EXPECT_FALSE(s.Run(start_key + kSmallOrder));
      EXPECT_EQ(s.Line(25), fault.warning);
      lock.Release();
    }
    Scenario s;
    testing::PrepareOrderData(s);
    fault.make(s);
    ASSERT_TRUE(s.Run(start_key + kSmallOrder + "{Enter}" + "1{Enter}" + kLeave));
    EXPECT_EQ(ReadOrderFile(), invoice);
    ASSERT_EQ(s.printer.jobs().size(), 1u);
    EXPECT_EQ(s.printer.jobs()[0], copy);
    EXPECT_FLOAT_EQ(LastInvoiceOnFile(s), 101);
    lock.Release();

    if (std::string(fault.name) != "locked") continue;
    // Once the other program lets go, journal-repair adds the invoice from
    // ORDER.FLE, with its number, date and text.
    const auto repair = RunTool(Args(s, {"journal-repair"}));
    EXPECT_EQ(repair.status, 0) << repair.err;
    EXPECT_EQ(repair.out, "added invoice 101 of 30DEC26 from " + s.dir.File("ORDER.FLE") +
                              " to SALES.DB (its text, number and date; the figures are not known)\n");
    EXPECT_EQ(RunTool(Args(s, {"invoice", "101", "--raw"})).out, invoice);
    EXPECT_EQ(Query(s, "SELECT source || ' ' || working_date || ' ' || ifnull(order_total, 'NULL') FROM invoices"),
              "order-file 261230 NULL");
    EXPECT_EQ(RunTool(Args(s, {"invoices"})).out,
              "INVOICE DATE    YYMMDD ACCOUNT  CUSTOMER                            TOTAL COPIES\n"
              "    101 30DEC26 261230       -  (from ORDER.FLE)                        -      0\n");
    const auto again = RunTool(Args(s, {"journal-repair"}));
    EXPECT_EQ(again.out, "invoice 101 of 30DEC26 is in SALES.DB already: nothing to add\n");
    EXPECT_EQ(RunTool(Args(s, {"check"})).out, "no problems found\n");
  }
}

// A SALES.DB that may not be written (its mode 0444): the warning, and the
// invoice, its copy and the number as without a journal. Root writes such a
// file all the same, so the test runs only for another user.
TEST(JournalScenario, AReadOnlyJournalChangesNothingElse) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes a file without write permission";
  Scenario s;
  testing::PrepareOrderData(s);
  SalesJournal::Open(s.dir.File(kJournalFileName), SalesJournal::Mode::kWrite);
  std::filesystem::permissions(s.dir.File(kJournalFileName), std::filesystem::perms::owner_read |
                                                                 std::filesystem::perms::group_read |
                                                                 std::filesystem::perms::others_read);
  EXPECT_FALSE(s.Run(kSmallOrder));
  EXPECT_EQ(s.Line(25), "SALES JOURNAL NOT WRITTEN - READ-ONLY PRESS ANY KEY TO CONTINUE");
  Scenario t;
  testing::PrepareOrderData(t);
  SalesJournal::Open(t.dir.File(kJournalFileName), SalesJournal::Mode::kWrite);
  std::filesystem::permissions(t.dir.File(kJournalFileName), std::filesystem::perms::owner_read);
  ASSERT_TRUE(t.Run(kSmallOrder + "{Enter}1{Enter}" + kLeave));
  ASSERT_EQ(t.printer.jobs().size(), 1u);
  EXPECT_EQ(t.printer.jobs()[0], ReadOrderFile());
  EXPECT_FLOAT_EQ(LastInvoiceOnFile(t), 101);
  EXPECT_FALSE(ReadJournal(t)->Latest());
}

// The script run in a child process whose files cannot grow past `limit`
// bytes (a write beyond fails as on a full disk: EFBIG, SIGXFSZ ignored);
// returns the screen it left.
std::string RunWithFileLimit(Scenario& s, const std::string& script, rlim_t limit) {
  int out[2];
  if (::pipe(out) != 0) throw std::runtime_error("pipe");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &small);
    try {
      s.Run(script);
    } catch (...) {
    }
    const std::string screen = s.Screen();
    (void)!::write(out[1], screen.data(), screen.size());
    ::_exit(0);
  }
  ::close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return text;
}

// A journal that cannot grow (a full disk, or a file-size limit): a first
// order is journaled, the second meets the limit of 2000 bytes, which its
// ORDER.FLE (some 1300 bytes) and its copy stay under.
TEST(JournalScenario, AJournalThatCannotGrowChangesNothingElse) {
  const std::string keys = kSmallOrder + "1{Enter}" + "{Enter}" + kSmallOrder;
  std::string invoice;
  std::string copy;
  {
    Scenario control;
    testing::PrepareOrderData(control);
    ASSERT_TRUE(control.Run(keys + "1{Enter}" + kLeave));
    invoice = ReadOrderFile();
    ASSERT_EQ(control.printer.jobs().size(), 2u);
    copy = control.printer.jobs()[1];
    EXPECT_FLOAT_EQ(LastInvoiceOnFile(control), 102);
  }
  for (const bool to_the_end : {false, true}) {
    Scenario s;
    testing::PrepareOrderData(s);
    ASSERT_TRUE(s.Run(kSmallOrder + "1{Enter}" + kLeave));
    s.printer.UseDestination(s.dir.File("SECOND.PRN"));
    const std::string screen =
        RunWithFileLimit(s, kSmallOrder + (to_the_end ? "{Enter}1{Enter}" + std::string(kLeave) : ""), 2000);
    if (!to_the_end) {
      EXPECT_NE(screen.find("SALES JOURNAL NOT WRITTEN - DISK FULL OR WRITE ERROR PRESS ANY KEY TO CONTINUE"),
                std::string::npos)
          << screen;
      continue;
    }
    EXPECT_EQ(ReadOrderFile(), invoice);
    EXPECT_EQ(s.dir.Read("SECOND.PRN"), copy);
    EXPECT_FLOAT_EQ(LastInvoiceOnFile(s), 102);
    // The journal holds the first invoice whole and nothing of the second.
    EXPECT_EQ(RunTool(Args(s, {"verify-journal"})).out, "SALES.DB: 1 invoice entry, the chain is whole\n");
    EXPECT_FALSE(ReadJournal(s)->Find(102));
  }
}

// The next start after invoices went unrecorded: the system record's last
// invoice is 100, the journal's last is 98.
TEST(JournalScenario, TheStartSaysHowManyInvoicesTheJournalLacks) {
  Scenario s;
  testing::PrepareOrderData(s);
  JournalInvoice old;
  old.number = 98;
  old.working_date = "261229";
  old.date_text = "29DEC26";
  old.text = "29DEC26 INVOICE    98\r\n\f\r\n";
  SalesJournal::Open(s.dir.File(kJournalFileName), SalesJournal::Mode::kWrite)->RecordInvoice(old);
  EXPECT_FALSE(s.Run(""));
  EXPECT_EQ(s.Line(25), "SALES JOURNAL LACKS 2 INVOICES - RUN KUMRO-DATA JOURNAL-REPAIR PRESS A KEY");
  const auto check = RunTool(Args(s, {"check"}));
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out,
            "SALES.DB: 2 invoices up to the last invoice number 100 missing (the journal's last is 98); kumro-data "
            "journal-repair adds the one ORDER.FLE holds\n1 problem found\n");
}

// An amount changed behind the program's back (the triggers dropped first,
// as anyone with the sqlite3 shell could) is named, and check fails on it.
TEST(JournalScenario, AChangedEntryIsNamedAndCheckFails) {
  Scenario s;
  testing::PrepareOrderData(s);
  ASSERT_TRUE(s.Run(kSmallOrder + "1{Enter}" + "{Enter}" + kSmallOrder + "1{Enter}" + kLeave));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(s.dir.File(kJournalFileName).c_str(), &db), SQLITE_OK);
  EXPECT_EQ(
      sqlite3_exec(db, "DROP TRIGGER invoices_kept_update; UPDATE invoices SET amount_due = 48 WHERE number = 101",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);
  const auto verify = RunTool(Args(s, {"verify-journal"}));
  EXPECT_EQ(verify.status, 1);
  EXPECT_EQ(verify.out, "SALES.DB: invoice 101 (entry 1) was changed after it was written\n");
  const auto check = RunTool(Args(s, {"check"}));
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out, "SALES.DB: invoice 101 (entry 1) was changed after it was written\n1 problem found\n");
}

}  // namespace
}  // namespace kumro
