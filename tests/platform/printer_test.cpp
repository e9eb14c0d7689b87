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

namespace kumro {
namespace {

std::string FaultDetail(const std::string& setting) {
  PrinterDestination printer(setting);
  try {
    printer.Print("x");
  } catch (const ProgramError& error) {
    return error.Explanation();
  }
  return "no fault";
}

TEST(PrinterTest, FaultsNameTheDestinationAndTheReason) {
  testing::TempDir dir;
  const std::string missing = dir.File("missing-dir/LPT1.PRN");
  EXPECT_EQ(FaultDetail(missing), missing + ": No such file or directory");
  EXPECT_EQ(FaultDetail("|cat >/dev/null; exit 1"), "cat >/dev/null; exit 1: exit status 1");
  EXPECT_EQ(FaultDetail("|cat >/dev/null; kill -9 $$"), "cat >/dev/null; kill -9 $$: ended by signal 9");
}

TEST(PrinterTest, CharsetSetting) {
  using C = PrinterCharset;
  EXPECT_EQ(ParsePrinterCharset(std::nullopt), C::kCp437);
  EXPECT_EQ(ParsePrinterCharset(""), C::kCp437);
  EXPECT_EQ(ParsePrinterCharset("cp437"), C::kCp437);
  EXPECT_EQ(ParsePrinterCharset("CP437"), C::kCp437);
  EXPECT_EQ(ParsePrinterCharset("utf-8"), C::kUtf8);
  EXPECT_EQ(ParsePrinterCharset("UTF8"), C::kUtf8);
  EXPECT_EQ(ParsePrinterCharset("latin1"), std::nullopt);
}

// Code page 437 above 127 becomes UTF-8 (196 a light rule U+2500, 205 a double
// one U+2550, 156 the pound sign U+00A3); line ends and the form feed stay.
TEST(PrinterTest, Utf8DestinationConvertsEachCopy) {
  testing::TempDir dir;
  const std::string job = "A\xC4\xCD\x9C\r\n\f\r\n";
  EXPECT_EQ(PrinterBytes(PrinterCharset::kCp437, job), job);
  PrinterDestination printer(dir.File("out"), PrinterCharset::kUtf8);
  printer.Print(job);
  EXPECT_EQ(dir.Read("out"), "A\xE2\x94\x80\xE2\x95\x90\xC2\xA3\r\n\f\r\n");
}

}  // namespace
}  // namespace kumro
