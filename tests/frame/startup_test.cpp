/*
 * Drives program start and the error trap through a Scenario and checks what reaches the screen,
 * the printer and the files in a temporary directory. Some tests call Run, which starts the
 * program and feeds it a key script; they expect an empty result when the keys do not bring the
 * run to an end. Others call StartUp, type the answer to the printer prompt and then hand a chosen
 * ProgramError to HandleError. Environment and files have to be set up before either start.
 */
#include "frame/startup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/file_set.h"
#include "frame/error_trap.h"
#include "records/random_file.h"
#include "support/fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::Scenario;

// Replaces the whole environment instead of clearing one variable, because the printout lists
// every entry and is compared literally: these three, in this order. Call it before Run.
void WithoutKumro(Scenario& s) {
  s.environment = FixedEnvironment({{"PATH", "/bin"}, {"HOME", "/root"}, {"TERM", "xterm"}});
}

TEST(StartUpTest, WithoutKumroTheReportHasNoBannerAndIsPrinted) {
  Scenario s;
  WithoutKumro(s);
  const auto outcome = s.Run("{Enter}");
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(outcome->error);
  EXPECT_EQ(outcome->error_code, 255);
  EXPECT_EQ(outcome->end, RunEnd::kExit);
  // With no banner the error code stands on row 2; a report with the banner has it on row 3.
  // Screen rows count from 1 and this array from 0, hence the row - 1 below.
  const char* rows[] = {
      "",
      "ERROR CODE =  255",
      "LINE NO =  100",
      "DEVICE=  CODE= 0",
      "",
      "PROGRAM NOT STARTED PROPERLY - MUST ISSUE SET KUMRO=",
      "",
      "PLEASE TURN ON THE PRINTER PRESS ENTER WHEN READY (OR S TO SKIP PRINT)",
  };
  for (int row = 1; row <= 8; ++row) EXPECT_EQ(s.Line(row), rows[row - 1]) << "row " << row;
  ASSERT_EQ(s.printer.jobs().size(), 1u);
  // The whole job is compared, so the date and time match only while the scenario's clock stands
  // still. The blank rows of the screen report are not on paper, and the three value lines end in
  // a space before the line end.
  EXPECT_EQ(s.printer.jobs()[0],
            "12-30-2026    09:15:00\r\n"
            "ERROR CODE =  255 \r\n"
            "LINE NO =  100 \r\n"
            "DEVICE=  CODE= 0 \r\n"
            "PROGRAM NOT STARTED PROPERLY - MUST ISSUE SET KUMRO=\r\n"
            "***ENVIRONMENT***\r\n"
            "PATH=/bin\r\n"
            "HOME=/root\r\n"
            "TERM=xterm\r\n"
            "***END ENVIRONMENT***\r\n"
            "\r\n"
            "REFER TO KUMRO.ERR FILE - IF YOU CANNOT RESOLVE THE ERROR\r\n"
            "IF THE ERROR PERSISTS CALL YOUR SUPPORT CENTER WITH THIS PRINTOUT\r\n"
            "\f\r\n");
}

// The answer is not folded to upper case: a small "s" counts like a bare Enter and one job is
// printed.
TEST(StartUpTest, OnlyCapitalSSkipsThePrintout) {
  for (const auto& [answer, printed] : {std::pair{"S{Enter}", 0u}, std::pair{"s{Enter}", 1u}}) {
    Scenario s;
    WithoutKumro(s);
    ASSERT_TRUE(s.Run(answer));
    EXPECT_EQ(s.printer.jobs().size(), printed) << answer;
  }
}

TEST(StartUpTest, SuiteEditionWithoutKumroAlsoEndsAtOnce) {
  Scenario s(Edition::kSuite);
  // An empty value counts as not set, so the suite edition too ends with error 255, and with a
  // plain exit, not the menu program.
  s.environment.Set("KUMRO", "");
  const auto outcome = s.Run("S{Enter}");
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->error_code, 255);
  EXPECT_EQ(outcome->end, RunEnd::kExit);
}

TEST(StartUpTest, OtherErrorsReportWithBannerAndEmptyTheOrderFile) {
  Scenario s;
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  // No form feed ends this text, so the trap takes it for an unfinished order and empties the
  // file.
  s.dir.Write("ORDER.FLE", "half an order\r\n");
  // StartUp comes first so that the trap meets a program already under way; the last check sees
  // the system file closed by it.
  StartUp(s.program);
  s.console.Type("{Enter}");
  const RunOutcome outcome = HandleError(s.program, ProgramError(61, 640));
  EXPECT_TRUE(outcome.error);
  EXPECT_EQ(s.dir.Read("ORDER.FLE"), "");
  EXPECT_EQ(s.Line(1), "PROGRAM VO001020 VERSION  6.04");
  EXPECT_EQ(s.Line(3), "ERROR CODE =  61");
  EXPECT_EQ(s.Line(4), "LINE NO =  640");
  EXPECT_EQ(s.Line(7), "DISK IS FULL");
  ASSERT_EQ(s.printer.jobs().size(), 1u);
  const std::string& job = s.printer.jobs()[0];
  EXPECT_NE(job.find("\r\nPROGRAM VO001020 VERSION  6.04 \r\nERROR CODE =  61 \r\n"), std::string::npos);
  EXPECT_FALSE(s.program.files.system.IsOpen());
}

// Only the text of an order being keyed is thrown away: a finished invoice
// (ended by its form feed) stays for choice 2, whatever error comes later.
TEST(StartUpTest, TheErrorTrapKeepsAFinishedInvoice) {
  const std::string invoice = "THE LAST ORDER\r\n\f\r\n";
  {
    Scenario s;
    WithoutKumro(s);
    s.dir.Write("ORDER.FLE", invoice);
    ASSERT_TRUE(s.Run("S{Enter}"));
    EXPECT_EQ(s.dir.Read("ORDER.FLE"), invoice);
  }
  {
    // An error at the main menu.
    Scenario s;
    testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
    s.dir.Write("ORDER.FLE", invoice);
    StartUp(s.program);
    s.console.Type("S{Enter}");
    HandleError(s.program, ProgramError(61, 640));
    EXPECT_EQ(s.dir.Read("ORDER.FLE"), invoice);
  }
  // An order under way: its lines go, although the last one ended a page.
  Scenario s;
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  StartUp(s.program);
  // On disk this text ends in a form feed just like the invoice kept above. What differs is that
  // the program itself has created the order file and is still writing it, so the ending alone
  // cannot decide what is kept.
  s.program.invoice.file.Create(kOrderFileName);
  s.program.invoice.file.Text("A LINE").EndLine().Text("\f").EndLine();
  s.console.Type("S{Enter}");
  HandleError(s.program, ProgramError(61, 640));
  EXPECT_EQ(s.dir.Read("ORDER.FLE"), "");
}

// No key is typed, because this report does not wait for an answer about the printer.
TEST(StartUpTest, MissingIndexServiceWritesOneLineAndPrintsNothing) {
  Scenario s;
  StartUp(s.program);
  const RunOutcome outcome = HandleError(s.program, ProgramError(251));
  EXPECT_TRUE(outcome.error);
  EXPECT_TRUE(s.printer.jobs().empty());
  bool found = false;
  // The message may stand on any of the 25 rows; |= keeps an earlier match when later rows differ.
  for (int row = 1; row <= 25; ++row) found |= s.Line(row) == "SYSTEM FILE IS MISSING";
  EXPECT_TRUE(found);
}

// A code without a message of its own, such as 5, gives "?" and not a null pointer.
TEST(StartUpTest, ReportMessagesByCode) {
  EXPECT_STREQ(ReportMessage(57), "DEVICE INPUT-OUTPUT ERROR");
  EXPECT_STREQ(ReportMessage(71), "DRIVE NOT READY");
  EXPECT_STREQ(ReportMessage(72), "DISK MEDIA ERROR");
  EXPECT_STREQ(ReportMessage(75), "CHECK YOUR CONFIG.SYS FOR FILE=20 OR MORE");
  EXPECT_STREQ(ReportMessage(250), "UNABLE TO UPDATE PRODUCT.IDX");
  EXPECT_STREQ(ReportMessage(5), "?");
}

}  // namespace
}  // namespace kumro

namespace kumro {
namespace {

// The variable's name decides, in capitals or small letters. A hidden variable keeps its line and
// its place in the list, and its value becomes eight asterisks whatever its length, so the length
// is not told either.
TEST(ErrorReportTest, SecretsInTheEnvironmentAreNotPrinted) {
  testing::Scenario s;
  s.environment = FixedEnvironment({{"PATH", "/bin"},
                                    {"DB_PASSWORD", "hunter2"},
                                    {"api_token", "abc"},
                                    {"AWS_SECRET_ACCESS_KEY", "xyz"},
                                    {"TERM", "xterm"}});
  ASSERT_TRUE(s.Run("{Enter}"));
  ASSERT_EQ(s.printer.jobs().size(), 1u);
  const std::string& job = s.printer.jobs()[0];
  EXPECT_NE(job.find("***ENVIRONMENT***\r\nPATH=/bin\r\nDB_PASSWORD=********\r\napi_token=********\r\n"
                     "AWS_SECRET_ACCESS_KEY=********\r\nTERM=xterm\r\n***END ENVIRONMENT***\r\n"),
            std::string::npos)
      << job;
  // Searches the whole job, not just the environment block.
  EXPECT_EQ(job.find("hunter2"), std::string::npos);
}

// KUMRO naming the data directory without its separator: the files are
// those in it, not names beside it.
TEST(StartUpTest, SuitePrefixNamingADirectoryGetsItsSeparator) {
  Scenario s(Edition::kSuite);
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  // path() has no separator at its end, whereas Prefix() below has one. Joined without it, a
  // directory /tmp/x would give /tmp/xDSYS.FLE, a file beside the directory; the last two checks
  // look for just such names.
  s.environment.Set("KUMRO", s.dir.path().string());
  EXPECT_FALSE(s.Run(""));
  EXPECT_EQ(s.Line(2), "JANE DOE DISTRIBUTING             ORDER ENTRY");
  EXPECT_EQ(s.program.files.DataPrefix, s.dir.Prefix());
  EXPECT_TRUE(s.dir.Exists("PRODUCT.FLE"));
  EXPECT_FALSE(std::filesystem::exists(s.dir.path().string() + "DSYS.FLE"));
  EXPECT_FALSE(std::filesystem::exists(s.dir.path().string() + "PRODUCT.FLE"));
}

// One that names no directory is a prefix of the file names as it stands.
TEST(StartUpTest, SuitePrefixNamingNoDirectoryIsUsedAsItStands) {
  Scenario s(Edition::kSuite);
  // No directory of this name exists, so SHOP is joined straight to each file name: SHOP and
  // DSYS.FLE give SHOPDSYS.FLE.
  s.environment.Set("KUMRO", s.dir.Prefix() + "SHOP");
  EXPECT_FALSE(s.Run(""));
  EXPECT_EQ(s.program.files.DataPrefix, s.dir.Prefix() + "SHOP");
  EXPECT_TRUE(s.dir.Exists("SHOPDSYS.FLE"));
  EXPECT_TRUE(s.dir.Exists("SHOPPRODUCT.FLE"));
  EXPECT_FALSE(s.dir.Exists("DSYS.FLE"));
}

// The standalone edition keeps its files in the current directory, whatever
// KUMRO names.
TEST(StartUpTest, StandaloneIgnoresADirectoryInKumro) {
  Scenario s;
  testing::TempDir other;
  s.environment.Set("KUMRO", other.path().string());
  EXPECT_FALSE(s.Run(""));
  EXPECT_TRUE(s.dir.Exists("DSYS.FLE"));
  EXPECT_FALSE(other.Exists("DSYS.FLE"));
  // Checks the other way of joining as well, the name beside the directory and not in it.
  EXPECT_FALSE(std::filesystem::exists(other.path().string() + "DSYS.FLE"));
}

}  // namespace
}  // namespace kumro
