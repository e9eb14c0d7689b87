// A printer that takes nothing, in the whole program: Esc or the time limit
// stops the copy and brings the printer question with the reason; the
// finished invoice stays whole in ORDER.FLE and can be printed again.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>

#include "support/order_fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::KeyLine;
using testing::ReadOrderFile;
using testing::Scenario;
using testing::StartOrder;

// One wholesale line of B2, completed with F10: the copies question waits.
const std::string kOrder = StartOrder("7") + "{F2}" + KeyLine("B2", "1") + "{Enter}{F10}";

// The info box's four rows of 36 characters, as one text.
std::string InfoBoxText(const Scenario& s) {
  std::string text;
  for (int row = 20; row <= 23; ++row) text += s.Row(row).substr(3, 36);  // behind the box's rule (3 bytes of UTF-8)
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST(PrinterHangScenario, EscStopsACopyThatHangsAndTheQuestionGivesTheReason) {
  Scenario s;
  testing::PrepareOrderData(s);
  s.printer.HangNext(1);
  EXPECT_FALSE(s.Run(kOrder + "1{Enter}{Esc}"));
  EXPECT_EQ(s.Line(25).substr(0, 23), "IS PRINTER READY (Y/N)?") << s.Screen();
  EXPECT_EQ(InfoBoxText(s), "test printer: the printer command did not finish") << s.Screen();
  EXPECT_TRUE(s.printer.jobs().empty());
}

// "Y" prints the copy again; ORDER.FLE is the whole invoice, which choice 2
// prints once more.
TEST(PrinterHangScenario, AfterEscTheInvoiceIsWholeAndReprintable) {
  Scenario s;
  testing::PrepareOrderData(s);
  s.printer.HangNext(1);
  EXPECT_FALSE(s.Run(kOrder + "1{Enter}{Esc}Y{Enter}" + "{Enter}" + "2{Enter}{Enter}"));
  const std::string invoice = ReadOrderFile();
  ASSERT_TRUE(invoice.ends_with("\f\r\n"));
  ASSERT_EQ(s.printer.jobs().size(), 2u);
  EXPECT_EQ(s.printer.jobs()[0], invoice);
  EXPECT_EQ(s.printer.jobs()[1], invoice);
  EXPECT_EQ(s.Line(12), "ENTER OPTION  0");
}

// A real command that never reads, stopped by a short time limit: the
// command is ended, the question names it, and "N" keeps the invoice.
TEST(PrinterHangScenario, ACommandThatNeverFinishesIsStoppedAtTheTimeLimit) {
  Scenario s;
  testing::PrepareOrderData(s);
  s.printer.UseDestination("|echo $$ >pid; exec sleep 1000", PrinterCharset::kCp437, std::chrono::seconds(1));
  EXPECT_FALSE(s.Run(kOrder + "1{Enter}"));
  EXPECT_EQ(s.Line(25).substr(0, 23), "IS PRINTER READY (Y/N)?") << s.Screen();
  EXPECT_EQ(InfoBoxText(s), "echo $$ >pid; exec sleep 1000: the printer command did not finish");
  const pid_t pid = static_cast<pid_t>(std::stol(s.dir.Read("pid")));
  EXPECT_EQ(::kill(pid, 0), -1);  // ended and reaped

  Scenario t;
  testing::PrepareOrderData(t);
  t.printer.UseDestination("|exec sleep 1000", PrinterCharset::kCp437, std::chrono::seconds(1));
  EXPECT_FALSE(t.Run(kOrder + "1{Enter}N{Enter}"));
  EXPECT_TRUE(ReadOrderFile().ends_with("\f\r\n"));
  EXPECT_TRUE(t.printer.jobs().empty());
}

}  // namespace
}  // namespace kumro
