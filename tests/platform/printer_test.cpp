#include "platform/printer.h"

#include <gtest/gtest.h>

#include "platform/program_error.h"
#include "support/temp_dir.h"

namespace kumro {
namespace {

TEST(PrinterTest, PathDestinationIsAppendedTo) {
  testing::TempDir dir;
  PrinterDestination printer(dir.File("LPT1.PRN"));
  printer.Print("one\r\n");
  printer.Print("two\r\n");
  EXPECT_EQ(dir.Read("LPT1.PRN"), "one\r\ntwo\r\n");
}

TEST(PrinterTest, CommandGetsEachJobOnItsInput) {
  testing::TempDir dir;
  PrinterDestination printer("|cat >> '" + dir.File("out") + "'");
  printer.Print("job 1\n");
  printer.Print("job 2\n");
  EXPECT_EQ(dir.Read("out"), "job 1\njob 2\n");
}

TEST(PrinterTest, FailuresAreDeviceFaultsOnLpt1) {
  testing::TempDir dir;
  for (const std::string& setting : {std::string("|exit 3"), dir.File("missing-dir/LPT1.PRN")}) {
    PrinterDestination printer(setting);
    try {
      printer.Print("x");
      FAIL() << setting;
    } catch (const ProgramError& error) {
      EXPECT_EQ(error.code(), kErrDeviceFault) << setting;
      EXPECT_EQ(error.device(), "LPT1:");
    }
  }
}

TEST(PrinterTest, CommandThatStopsReadingIsAFaultNotACrash) {
  PrinterDestination printer("|exit 0");
  // A large job to a command that reads nothing: the write fails, the exit is 0.
  EXPECT_THROW(printer.Print(std::string(1 << 20, 'x')), ProgramError);
}

TEST(PrintJobTest, LinesEndWithCrLfAndBreakAtTheWidth) {
  PrintJob job(5);
  job.Line("abcdefg");
  job.Line("");
  job.Raw("\f");
  EXPECT_EQ(job.bytes(), "abcde\r\nfg\r\n\r\n\f");
}

}  // namespace
}  // namespace kumro
