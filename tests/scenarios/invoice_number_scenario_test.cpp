// Whole-program runs of what keeps an invoice number from being given twice
// and a finished invoice from being lost unprinted: the number stored before
// the first copy, ORDER.UNP and the question before a new order empties
// ORDER.FLE, the start-up that takes a number left unstored, and the refusal
// of a damaged last invoice number.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "frame/signal_end.h"
#include "records/random_file.h"
#include "records/system_record.h"
#include "support/fixtures.h"
#include "support/order_fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::KeyLine;
using testing::ReadOrderFile;
using testing::Scenario;

constexpr const char* kAccountMessage = "ENTER A NUMERIC ACCOUNT NUMBER <PRESS ENTER OR 0 FOR ORDER ENTRY MENU>";
constexpr const char* kNotPrinted101 = "INVOICE 101 WAS NOT PRINTED - CHOICE 2 OF THE MENU PRINTS IT";
constexpr const char* kQuestion101 = "INVOICE 101 WAS NOT PRINTED. BEGIN A NEW ORDER ANYWAY? (Y/N)  N";

// From the account number on: account 7, the customer, F2, one line of B2,
// F10. The Illinois distributor's last invoice is 100, so this is 101.
const std::string kOrderFromAccount =
    "7{Enter}JOHN SMITH{Enter}12 OAK ST{Enter}PEORIA, IL 61602{Enter}"
    "309-555-0199{Enter}{F2}" +
    KeyLine("B2", "1") + "{Enter}{F10}";
// Menu choice 1 and the order, up to the copies question.
const std::string kOrder = "1{Enter}" + kOrderFromAccount;
// One copy asked for at a printer that is not ready, and "N".
const std::string kNotReadyNo = "1{Enter}N{Enter}";

float LastInvoiceOnFile(const Scenario& s) {
  RandomFile file(s.dir.File("DSYS.FLE"), SystemRecord::kLength);
  return SystemRecord::Read(file, 1).sys_last_invoice;
}

std::map<std::string, std::string> Snapshot(const testing::TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    files[entry.path().filename().string()] = dir.Read(entry.path().filename().string());
  return files;
}

// A scenario whose printer is never ready (its destination's folder is missing).
void PrinterNeverReady(Scenario& s) { s.printer.UseDestination(s.dir.File("no-such-dir/LPT1.PRN")); }

// The program ended as a termination signal ends it, and started again on
// the same files.
void EndBySignal(Scenario& s) {
  CloseOnSignal(s.program);
  s.program.files.data_set_lock.Release();
}

// The number is stored when the invoice file is closed: at the printer
// question of copy 1, before any copy, DSYS.FLE already holds 101, and the
// "N" that gives the printer up changes nothing about it.
TEST(InvoiceNumberScenario, StoredBeforeTheFirstCopy) {
  {
    Scenario s;
    testing::PrepareOrderData(s);
    PrinterNeverReady(s);
    EXPECT_FALSE(s.Run(kOrder + "1{Enter}"));
    EXPECT_EQ(s.Line(25), "IS PRINTER READY (Y/N)?  N");
    EXPECT_FLOAT_EQ(LastInvoiceOnFile(s), 101);
    EXPECT_EQ(s.dir.Read("ORDER.UNP"), "  101\r\n");
  }
  Scenario s;
  testing::PrepareOrderData(s);
  PrinterNeverReady(s);
  EXPECT_FALSE(s.Run(kOrder + kNotReadyNo));
  EXPECT_FLOAT_EQ(LastInvoiceOnFile(s), 101);
  EXPECT_TRUE(s.printer.jobs().empty());
}

// "N" at the printer question: the warning waits for a key; the next order's
// form then asks before its header would empty ORDER.FLE. "N" goes back to
// the main menu with ORDER.FLE as it was and the warning on the message line.
TEST(InvoiceNumberScenario, NotPrintedWarningThenNoKeepsTheInvoice) {
  {
    Scenario s;
    testing::PrepareOrderData(s);
    PrinterNeverReady(s);
    EXPECT_FALSE(s.Run(kOrder + kNotReadyNo));
    EXPECT_EQ(s.Line(25), kNotPrinted101);
  }
  std::string invoice;
  {
    Scenario s;
    testing::PrepareOrderData(s);
    PrinterNeverReady(s);
    EXPECT_FALSE(s.Run(kOrder + kNotReadyNo + "{Enter}"));
    EXPECT_EQ(s.Line(25), kQuestion101);
    EXPECT_NE(s.Row(3).find("INV#   102"), std::string::npos);
    invoice = s.dir.Read("ORDER.FLE");
    ASSERT_TRUE(invoice.ends_with("\r\n\f\r\n"));
    ASSERT_NE(invoice.find("30DEC26 INVOICE   101\r\n"), std::string::npos);
  }
  Scenario s;
  testing::PrepareOrderData(s);
  PrinterNeverReady(s);
  EXPECT_FALSE(s.Run(kOrder + kNotReadyNo + "{Enter}N{Enter}"));
  EXPECT_EQ(s.Line(12), "ENTER OPTION  0");
  EXPECT_EQ(s.Line(25), kNotPrinted101);
  EXPECT_EQ(s.dir.Read("ORDER.FLE"), invoice);
  EXPECT_EQ(s.dir.Read("ORDER.UNP"), "  101\r\n");
}

// "Y" begins the order: account entry as always; ORDER.FLE holds the old
// invoice until F2 begins the new one.
TEST(InvoiceNumberScenario, YesBeginsTheNewOrder) {
  Scenario s;
  testing::PrepareOrderData(s);
  PrinterNeverReady(s);
  EXPECT_FALSE(s.Run(kOrder + kNotReadyNo + "{Enter}Y{Enter}"));
  EXPECT_EQ(s.Line(25), kAccountMessage);
  const std::string invoice = ReadOrderFile();
  ASSERT_TRUE(invoice.ends_with("\f\r\n"));

  Scenario t;
  testing::PrepareOrderData(t);
  PrinterNeverReady(t);
  EXPECT_FALSE(t.Run(kOrder + kNotReadyNo + "{Enter}Y{Enter}" + "7{Enter}A{Enter}B{Enter}C{Enter}D{Enter}{F2}"));
  EXPECT_EQ(ReadOrderFile(), "");  // the new order's file, nothing written yet
  EXPECT_EQ(t.dir.Read("ORDER.UNP"), "  102\r\n");
}

// A copy printed, by completion or by choice 2, clears the mark: the next
// order begins without a question. No copies is the user's choice and asks
// nothing either.
TEST(InvoiceNumberScenario, APrintedCopyOrNoCopiesAsksNothing) {
  Scenario s;
  testing::PrepareOrderData(s);
  PrinterNeverReady(s);
  EXPECT_FALSE(s.Run(kOrder + kNotReadyNo + "{Enter}N{Enter}"));
  EXPECT_EQ(s.Line(25), kNotPrinted101);
  // Started again with the printer ready: choice 2 prints it; choice 1 then
  // asks nothing.
  EndBySignal(s);
  s.printer.UseDestination(s.dir.File("LPT1.PRN"));
  EXPECT_FALSE(s.Run("2{Enter}{Enter}1{Enter}"));
  EXPECT_EQ(s.dir.Read("LPT1.PRN"), ReadOrderFile());
  EXPECT_FALSE(s.dir.Exists("ORDER.UNP"));
  EXPECT_EQ(s.Line(25), kAccountMessage);

  Scenario t;
  testing::PrepareOrderData(t);
  EXPECT_FALSE(t.Run(kOrder + "0{Enter}"));
  EXPECT_EQ(t.Line(25), kAccountMessage);
  EXPECT_FALSE(t.dir.Exists("ORDER.UNP"));
}

// A termination at the copies question ends the program with the invoice
// finished, its number stored and ORDER.UNP kept: the next start says so on
// the menu and asks before a new order.
TEST(InvoiceNumberScenario, TheMarkSurvivesTheEndOfTheProgram) {
  Scenario s;
  testing::PrepareOrderData(s);
  EXPECT_FALSE(s.Run(kOrder));
  EXPECT_EQ(s.Line(25), "HOW MANY COPIES SHOULD BE PRINTED (0-9)? 1");
  EndBySignal(s);
  const std::string invoice = ReadOrderFile();
  EXPECT_FLOAT_EQ(LastInvoiceOnFile(s), 101);
  EXPECT_EQ(s.dir.Read("ORDER.UNP"), "  101\r\n");

  EXPECT_FALSE(s.Run(""));
  EXPECT_EQ(s.Line(25), kNotPrinted101);
  EndBySignal(s);
  EXPECT_FALSE(s.Run("1{Enter}"));
  EXPECT_EQ(s.Line(25), kQuestion101);
  EXPECT_EQ(ReadOrderFile(), invoice);
}

// ORDER.UNP counts only for the finished invoice it names: a number that is
// not ORDER.FLE's, an ORDER.FLE left unfinished or none at all, and a mark
// cut short (a kill as it was made) ask nothing; the stale mark is removed at
// start-up.
TEST(InvoiceNumberScenario, AStaleMarkAsksNothing) {
  const std::string head = "D1\r\nD2\r\nD3\r\nD4\r\n \r\n30DEC26 INVOICE ";
  const std::string finished_101 = head + "  101\r\n \r\n\f\r\n";
  const struct {
    const char* what;
    std::string order_file;  // empty: none
    const char* mark;
  } cases[] = {
      {"another invoice", head + "   99\r\n \r\n\f\r\n", "  101\r\n"},
      {"unfinished", head + "  101\r\n \r\n", "  101\r\n"},
      {"no ORDER.FLE", "", "  101\r\n"},
      {"empty mark", finished_101, ""},
      {"mark cut short", finished_101, "  10"},
  };
  for (const auto& c : cases) {
    Scenario s;
    testing::PrepareOrderData(s);
    if (!c.order_file.empty()) s.dir.Write("ORDER.FLE", c.order_file);
    s.dir.Write("ORDER.UNP", c.mark);
    EXPECT_FALSE(s.Run("1{Enter}")) << c.what;
    EXPECT_EQ(s.Line(25), kAccountMessage) << c.what;
    EXPECT_FALSE(s.dir.Exists("ORDER.UNP")) << c.what;
  }
}

// A finished ORDER.FLE numbered above the stored number (a run ended between
// closing it and storing the number): the start-up stores it and says so.
TEST(InvoiceNumberScenario, StartUpTakesTheNumberOfAFinishedInvoice) {
  Scenario s;
  testing::PrepareOrderData(s);  // last invoice 100
  s.dir.Write("ORDER.FLE", "D1\r\nD2\r\nD3\r\nD4\r\n \r\n30DEC26 INVOICE   101\r\n \r\n\f\r\n");
  EXPECT_FALSE(s.Run(""));
  EXPECT_EQ(s.Line(25), "LAST INVOICE NUMBER SET TO 101 FROM ORDER.FLE (WAS 100)");
  EXPECT_FLOAT_EQ(LastInvoiceOnFile(s), 101);
  EndBySignal(s);
  // Once stored, nothing more is said; the next order is 102.
  EXPECT_FALSE(s.Run("1{Enter}"));
  EXPECT_NE(s.Row(3).find("INV#   102"), std::string::npos);
  EXPECT_EQ(s.Line(25), kAccountMessage);
}

// The wrap: invoice 32767 is stored as 0, and an ORDER.FLE of 32767 is then
// not above it; invoice 1 after a stored 0 is.
TEST(InvoiceNumberScenario, StartUpAcrossTheWrap) {
  const struct {
    float stored;
    const char* number;
    const char* said;  // nullptr: nothing
    float now;
  } cases[] = {
      {0, "32767", nullptr, 0},
      {32766, "32767", "LAST INVOICE NUMBER SET TO 32767 FROM ORDER.FLE (WAS 32766)", 0},
      {0, "    1", "LAST INVOICE NUMBER SET TO 1 FROM ORDER.FLE (WAS 0)", 1},
      {32767, "    1", "LAST INVOICE NUMBER SET TO 1 FROM ORDER.FLE (WAS 32767)", 1},
      {5, "    4", nullptr, 5},
  };
  for (const auto& c : cases) {
    Scenario s;
    testing::WriteSystemFile(s.dir.path(), [&](SystemRecord& sys) {
      testing::TypicalDistributor(sys);
      sys.sys_last_invoice = c.stored;
    });
    testing::AppendOrderProducts(s.dir.path());
    s.dir.Write("ORDER.FLE", std::string("D1\r\nD2\r\nD3\r\nD4\r\n \r\n30DEC26 INVOICE ") + c.number + "\r\n\f\r\n");
    EXPECT_FALSE(s.Run(""));
    EXPECT_EQ(s.Line(25), c.said ? c.said : "") << c.number;
    EXPECT_FLOAT_EQ(LastInvoiceOnFile(s), c.now) << c.number;
  }
}

// A stored last invoice number that is not a whole number from 0 to 32767 is
// refused before anything is written. ff ff 7f ff is the largest MBF number.
TEST(InvoiceNumberScenario, DamagedLastInvoiceIsRefused) {
  const struct {
    const char* bytes;
    const char* shown;
  } cases[] = {
      {"\x00\x00\x00\x90", "32768"},
      {"\x00\x00\x80\x81", "-1"},
      {"\x00\x00\x48\x84", "12.5"},
      {"\xff\xff\x7f\xff", "1.70141e+38"},
  };
  for (const auto& c : cases) {
    Scenario s;
    testing::PrepareOrderData(s);
    {
      RandomFile system(s.dir.File("DSYS.FLE"), SystemRecord::kLength);
      std::string record = system.Read(1);
      record.replace(118, 4, c.bytes, 4);
      system.Write(1, record);
    }
    s.dir.Write("ORDER.FLE", "D1\r\nD2\r\nD3\r\nD4\r\n \r\n30DEC26 INVOICE   101\r\n \r\n\f\r\n");
    const auto before = Snapshot(s.dir);
    const auto outcome = s.Run("");
    ASSERT_TRUE(outcome) << c.shown;
    EXPECT_EQ(outcome->refusal, std::string("DSYS.FLE: the last invoice number (sys_last_invoice) is ") + c.shown +
                                    ", not a whole number from 0 to 32767; set it with kumro-data set-system "
                                    "last_invoice=N");
    EXPECT_EQ(Snapshot(s.dir), before) << c.shown;
  }
}

}  // namespace
}  // namespace kumro
