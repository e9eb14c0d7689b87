/*
 * Checks what the error report shows on the screen and on paper, which environment values it
 * masks, and how a run ends when the report itself fails. Some tests let a full run meet a real
 * file error; others call StartUp and then hand an error straight to HandleError. The report asks
 * whether to print, so keys are typed ahead: Enter prints, S skips. A console that fails when its
 * keys run out produces the second error.
 */
#include "frame/error_trap.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/program.h"
#include "frame/run.h"
#include "frame/startup.h"
#include "support/fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::Scenario;

// Case does not matter, and words such as PASSWORD, SECRET and TOKEN count even inside a longer
// word. KEY and PWD are stricter: SESSION_KEY and MYSQL_PWD are masked, but MONKEY, OLDPWD and a
// bare PWD are not.
TEST(ErrorTrapTest, SecretsAreMaskedByThePartsOfTheirNames) {
  struct Case {
    const char* name;
    bool masked;
  } cases[] = {
      {"DB_PASSWORD", true},
      {"PGPASSWORD", true},
      {"GITHUB_TOKEN", true},
      {"AWS_SECRET_ACCESS_KEY", true},
      {"API_KEY", true},
      {"MYSQL_PWD", true},
      {"SESSION_KEY", true},
      {"db-passphrase", true},
      {"app.credentials", true},
      {"MYSECRET", true},
      {"npm_config_authtoken", true},
      {"KEYBOARD", false},
      {"MONKEY", false},
      {"XAUTHORITY", false},
      {"XDG_SESSION_TYPE", false},
      {"PWD", false},
      {"OLDPWD", false},
      {"PATH", false},
      {"PASSAGE", false},
  };
  for (const Case& c : cases) {
    const std::string entry = std::string(c.name) + "=value";
    // The mask has eight asterisks although the value has five characters, so it does not give
    // away the length.
    EXPECT_EQ(PrintableEnvironmentString(entry), c.masked ? std::string(c.name) + "=********" : entry) << c.name;
  }
  // An entry without an equals sign has no value to hide and comes back unchanged.
  EXPECT_EQ(PrintableEnvironmentString("NOEQUALS"), "NOEQUALS");
}

// The report's rows from the banner's end: code, location, device, message.
std::vector<std::string> ReportRows(const Scenario& s, int first, int count) {
  std::vector<std::string> rows;
  // Screen rows count from 1, so first 2 with count 9 covers rows 2 to 10.
  for (int row = first; row < first + count; ++row) rows.push_back(s.Line(row));
  return rows;
}

TEST(ErrorTrapTest, AnUnnamedErrorOfAFileAddsTheSystemsReasonAndTheFile) {
  // A suite data directory that is not there: the system file cannot be
  // opened, which the report can only call "?".
  Scenario s(Edition::kSuite);
  // The trailing slash matters because the variable is used as a prefix, with the file name put
  // directly after it.
  const std::string missing = s.dir.Prefix() + "gone/";
  s.environment.Set("KUMRO", missing);
  s.console.SetIdleLimit(0);
  const auto outcome = s.Run("{Enter}");
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->error_code, 76);
  // The failure is reported as an error with a code, not as a start-up refusal, which would carry
  // its own text.
  EXPECT_TRUE(outcome->refusal.empty());
  const std::string reason = missing + "DSYS.FLE: No such file or directory";
  // Row 1 is the banner, row 2 the empty line.
  EXPECT_EQ(ReportRows(s, 2, 9), (std::vector<std::string>{
                                     "",
                                     "ERROR CODE =  76",
                                     "LINE NO =  130",
                                     "DEVICE=  CODE= 2",
                                     "",
                                     "?",
                                     reason,
                                     "",
                                     "PLEASE TURN ON THE PRINTER PRESS ENTER WHEN READY (OR S TO SKIP PRINT)",
                                 }))
      << s.Screen();
  ASSERT_EQ(s.printer.jobs().size(), 1u);
  // On paper the lines follow one another without the screen's empty rows, and the environment
  // listing comes directly after the file's line.
  EXPECT_NE(s.printer.jobs()[0].find("DEVICE=  CODE= 2 \r\n?\r\n" + reason + "\r\n***ENVIRONMENT***\r\n"),
            std::string::npos)
      << s.printer.jobs()[0];
}

TEST(ErrorTrapTest, ANamedErrorKeepsItsMessageAndNamesTheFileUnderIt) {
  // "DISK IS FULL" alone does not say which file; the line under it does, on
  // the screen and on paper, and every other line stays as it was.
  Scenario s;
  StartUp(s.program);
  // Typed before the error is handled, because HandleError reads the answer to its printer
  // question before it returns.
  s.console.Type("{Enter}");
  ProgramError full(kErrDiskFull, 640, "", 27);
  // The name and reason are kept apart from the error's own message and joined by a colon in the
  // report.
  full.About("ORDER.FLE", "File too large");
  HandleError(s.program, full);
  EXPECT_EQ(ReportRows(s, 2, 9), (std::vector<std::string>{
                                     "",
                                     "ERROR CODE =  61",
                                     "LINE NO =  640",
                                     "DEVICE=  CODE= 27",
                                     "",
                                     "DISK IS FULL",
                                     "ORDER.FLE: File too large",
                                     "",
                                     "PLEASE TURN ON THE PRINTER PRESS ENTER WHEN READY (OR S TO SKIP PRINT)",
                                 }))
      << s.Screen();
  ASSERT_EQ(s.printer.jobs().size(), 1u);
  EXPECT_NE(s.printer.jobs()[0].find("\r\nERROR CODE =  61 \r\nLINE NO =  640 \r\nDEVICE=  CODE= 27 \r\n"
                                     "DISK IS FULL\r\nORDER.FLE: File too large\r\n***ENVIRONMENT***\r\n"),
            std::string::npos)
      << s.printer.jobs()[0];
}

TEST(ErrorTrapTest, AnErrorWithoutAFileOrReasonAddsNoLine) {
  Scenario s;
  StartUp(s.program);
  s.console.Type("S{Enter}");
  HandleError(s.program, ProgramError(kErrDiskFull, 640));
  EXPECT_EQ(s.Line(7), "DISK IS FULL");
  EXPECT_EQ(s.Line(8), "");
  // With no file line the question moves up to row 9, one row higher than in the reports that name
  // a file. The S at the end is the echo of the answer.
  EXPECT_EQ(s.Line(9), "PLEASE TURN ON THE PRINTER PRESS ENTER WHEN READY (OR S TO SKIP PRINT)S");
}

TEST(ErrorTrapTest, ANameTooLongForTheScreenKeepsItsStartAndEnd) {
  Scenario s;
  StartUp(s.program);
  s.console.Type("S{Enter}");
  const std::string start = "/srv/" + std::string(35, 'a');   // 40 characters
  const std::string end = std::string(72, 'z') + "DSYS.FLE";  // 80 characters
  // The 5000 characters in the middle are what the report must drop; the start and end are
  // distinct letters, so a wrong cut would show.
  ProgramError error(64, 130, "", 36);
  error.About(start + std::string(5000, 'm') + end, "File name too long");
  HandleError(s.program, error);
  // 40 + 3 + 80 characters and the reason: two rows.
  EXPECT_EQ(s.Line(7), "?");
  // The text is 40 + 3 + 80 + 20 = 143 characters, filling row 8 and taking 63 columns of row 9.
  // The break falls among the z characters, so joining the rows loses no blank.
  EXPECT_EQ(s.Line(8) + s.Line(9), start + "..." + end + ": File name too long");
  EXPECT_EQ(s.Line(10), "");
}

TEST(ErrorTrapTest, AReadOnlyDataFileIsNamedWithItsReason) {
  // Permission bits do not stop the superuser, so the open would succeed and there would be no
  // error to report.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
  Scenario s;
  s.dir.Write("DSYS.FLE", std::string(256, ' '));
  // This replaces all permission bits with owner read, so the file exists but cannot be opened for
  // writing.
  std::filesystem::permissions(s.dir.File("DSYS.FLE"), std::filesystem::perms::owner_read);
  const auto outcome = s.Run("S{Enter}");
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->error_code, 70);
  EXPECT_EQ(s.Line(7), "?");
  EXPECT_EQ(s.Line(8), "DSYS.FLE: Permission denied");
}

// A console whose terminal fails once the keys typed are used up, as a
// terminal that is gone does.
class FailingConsole : public MemoryConsole {
 public:
  std::string ReadKey() override {
    // With no keys typed, the very first read fails. Keys that are pending are still delivered as
    // usual.
    if (PendingKeys() == 0) throw ProgramError(kErrDeviceIO, kLocUnknown, "CON");
    return MemoryConsole::ReadKey();
  }
};

TEST(ErrorTrapTest, ASecondErrorWhileTheReportIsShownEndsTheReport) {
  for (const Edition edition : {Edition::kStandalone, Edition::kSuite}) {
    testing::TempDir dir(true);
    FailingConsole console;
    FixedEnvironment environment({{"KUMRO", dir.Prefix()}});
    FixedClock clock(DateTime{2026, 12, 30, 9, 15, 0});
    RecordingPrinter printer;
    RecordingProcessRunner processes;
    // The program works through these services, so they are declared before it and outlive it.
    Program program(PlatformServices{console, environment, clock, printer, processes}, edition);
    StartUp(program);
    // Makes the later checks meaningful: the files must be open now for their closing to be the
    // work of the error handling.
    ASSERT_TRUE(program.files.system.IsOpen());
    // The printer question cannot be answered: reading it fails.
    const RunOutcome outcome = HandleError(program, ProgramError(kErrDiskFull, 640));
    EXPECT_TRUE(outcome.error);
    // The first error keeps its code in the outcome; the second, 57, appears only in the text on
    // the screen.
    EXPECT_EQ(outcome.error_code, kErrDiskFull);
    // The run ends here, in the suite too: the menu program is not started
    // after a report that could not be finished.
    EXPECT_EQ(outcome.end, RunEnd::kExit);
    EXPECT_TRUE(printer.jobs().empty());
    EXPECT_FALSE(program.files.system.IsOpen());
    EXPECT_FALSE(program.files.products.IsOpen());
    std::string screen;
    for (int row = 1; row <= 25; ++row) screen += program.screen.RowText(row) + "\n";
    // The whole screen is searched, since the test depends on both messages being visible and not
    // on their rows.
    EXPECT_NE(screen.find("DISK IS FULL"), std::string::npos) << screen;
    EXPECT_NE(screen.find("THE REPORT WAS ENDED BY A SECOND ERROR: ERROR CODE =  57"), std::string::npos) << screen;
  }
}

TEST(ErrorTrapTest, ASecondErrorEndsTheRunWithANonZeroOutcome) {
  testing::TempDir dir(true);
  FailingConsole console;
  FixedEnvironment environment({{"KUMRO", dir.Prefix()}});
  FixedClock clock(DateTime{2026, 12, 30, 9, 15, 0});
  RecordingPrinter printer;
  RecordingProcessRunner processes;
  Program program(PlatformServices{console, environment, clock, printer, processes}, Edition::kStandalone);
  // The menu's key read fails first (error 57), then the report's.
  const RunOutcome outcome = RunProgram(program);
  EXPECT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error_code, kErrDeviceIO);
  // The data set must be free again even after a report that broke off, or the next program would
  // be refused.
  EXPECT_FALSE(program.files.data_set_lock.held());
  EXPECT_FALSE(program.files.system.IsOpen());
}

}  // namespace
}  // namespace kumro
