#include "platform/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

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

// ------------------------------------------------ copies that never finish

namespace kumro {
namespace {

using std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

// A keyboard for the tests: a pipe the test keys Esc into. The copy polls its
// read end and asks StopAsked when it is readable. Told to, it ends the
// program as a signal would at the console: `before_end`, then out.
class TestKeyboard : public PrintWait {
 public:
  struct ProgramEnded {};
  TestKeyboard() { EXPECT_EQ(::pipe2(fds_, O_NONBLOCK | O_CLOEXEC), 0); }
  ~TestKeyboard() override {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  void KeyEsc() { EXPECT_EQ(::write(fds_[1], "\x1b", 1), 1); }
  void EndOnNextCheck() { end_ = true; }
  int checks() const { return checks_; }

  std::vector<int> WakeDescriptors() const override { return {fds_[0]}; }
  bool StopAsked(const std::function<void()>& before_end) override {
    ++checks_;
    if (end_) {
      before_end();
      throw ProgramEnded{};
    }
    char key = 0;
    return ::read(fds_[0], &key, 1) == 1 && key == '\x1b';
  }

 private:
  int fds_[2] = {-1, -1};
  bool end_ = false;
  int checks_ = 0;
};

std::string Explanation(PrinterDestination& printer, std::string_view job, PrintWait& wait) {
  try {
    printer.Print(job, wait);
  } catch (const ProgramError& error) {
    EXPECT_EQ(error.code(), kErrDeviceFault);
    EXPECT_EQ(error.device(), "LPT1:");
    return error.Explanation();
  }
  return "printed";
}

// The process the command's shell became (it runs `exec`), from the file it
// wrote its id to.
pid_t CommandPid(const testing::TempDir& dir) {
  for (int i = 0; i < 200 && dir.Read("pid").empty(); ++i) std::this_thread::sleep_for(milliseconds(10));
  return static_cast<pid_t>(std::stol(dir.Read("pid")));
}

// Gone, or only a zombie waiting for whoever inherited it.
bool ProcessGone(pid_t pid) {
  for (int i = 0; i < 200; ++i) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return true;
    const size_t paren = text.rfind(')');
    if (paren != std::string::npos && text.substr(paren + 2, 1) == "Z") return true;
    std::this_thread::sleep_for(milliseconds(10));
  }
  return false;
}

// Two bytes short of the old 64 KiB limit: a pipe takes it whole, so only the
// count of what the command read tells it from a print.
const std::string kCopy(2312, 'x');

TEST(PrinterCommandTest, ACommandThatReadsNothingDidNotPrint) {
  const struct {
    const char* setting;
    const char* job;
    const char* explanation;
  } cases[] = {
      {"|true", "x", "true: the printer command read 0 of 1 byte"},
      {"|exit 0", "abc\r\n", "exit 0: the printer command read 0 of 5 bytes"},
      // The shell's read takes one byte at a time up to the line end.
      {"|read line", "abc\ndef\n", "read line: the printer command read 4 of 8 bytes"},
  };
  for (const auto& c : cases) {
    PrinterDestination printer(c.setting);
    EXPECT_EQ(Explanation(printer, c.job, NoPrintWait()), c.explanation) << c.setting;
  }
  PrinterDestination printer("|true");
  EXPECT_EQ(Explanation(printer, kCopy, NoPrintWait()), "true: the printer command read 0 of 2312 bytes");
}

TEST(PrinterCommandTest, ACommandThatReadsAllPrints) {
  testing::TempDir dir;
  const std::string job = kCopy + "\r\n\f\r\n";
  PrinterDestination printer("|cat >'" + dir.File("out") + "'");
  TestKeyboard keyboard;
  printer.Print(job, keyboard);
  EXPECT_EQ(dir.Read("out"), job);
  // Larger than a pipe holds: written as the command takes it.
  const std::string large(1 << 20, 'y');
  printer.Print(large, keyboard);
  EXPECT_EQ(dir.Read("out"), large);
  EXPECT_EQ(keyboard.checks(), 0);  // nothing keyed, nothing asked
}

// The time limit counts from the last byte taken: a command that takes
// nothing is stopped once it has passed, ended and reaped.
TEST(PrinterCommandTest, ACommandThatNeverFinishesIsEndedAtTheTimeLimit) {
  testing::TempDir dir;
  PrinterDestination printer("|echo $$ >'" + dir.File("pid") + "'; exec sleep 1000", PrinterCharset::kCp437,
                             milliseconds(1000));
  const auto start = SteadyClock::now();
  EXPECT_EQ(Explanation(printer, kCopy, NoPrintWait()),
            "echo $$ >'" + dir.File("pid") + "'; exec sleep 1000: the printer command did not finish");
  EXPECT_GE(SteadyClock::now() - start, milliseconds(1000));
  const pid_t pid = CommandPid(dir);
  // Reaped: not even a zombie of ours is left.
  EXPECT_EQ(::kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
}

TEST(PrinterCommandTest, EscStopsTheCopyAndEndsEverythingTheCommandStarted) {
  testing::TempDir dir;
  // The sleep is the shell's child: ended with its process group.
  PrinterDestination printer("|sleep 1000 & echo $! >'" + dir.File("pid") + "'; wait");
  TestKeyboard keyboard;
  std::thread typist([&] {
    CommandPid(dir);
    keyboard.KeyEsc();
  });
  const std::string reason = Explanation(printer, kCopy, keyboard);
  typist.join();
  EXPECT_EQ(reason.substr(reason.find(": ") + 2), "the printer command did not finish");
  EXPECT_GE(keyboard.checks(), 1);
  EXPECT_TRUE(ProcessGone(CommandPid(dir)));
}

// A signal that ends the program during a copy: the console runs the
// printer's `before_end` first, which ends the command.
TEST(PrinterCommandTest, AnEndingSignalEndsTheCommandFirst) {
  testing::TempDir dir;
  PrinterDestination printer("|echo $$ >'" + dir.File("pid") + "'; exec sleep 1000");
  TestKeyboard keyboard;
  keyboard.EndOnNextCheck();
  std::thread signal([&] {
    CommandPid(dir);
    keyboard.KeyEsc();  // wakes the copy's wait, as the signal's byte does
  });
  EXPECT_THROW(printer.Print(kCopy, keyboard), TestKeyboard::ProgramEnded);
  signal.join();
  EXPECT_EQ(::kill(CommandPid(dir), 0), -1);
  EXPECT_EQ(errno, ESRCH);
}

// ------------------------------------------------------------ FIFO printers

TEST(PrinterFifoTest, AFifoNobodyReadsIsNotReady) {
  testing::TempDir dir;
  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  PrinterDestination printer(fifo);
  EXPECT_EQ(Explanation(printer, kCopy, NoPrintWait()), fifo + ": nothing reads from this FIFO");
}

TEST(PrinterFifoTest, AFifoWithAReaderPrints) {
  testing::TempDir dir;
  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  PrinterDestination printer(fifo);
  printer.Print("INVOICE\r\n\f\r\n");
  char got[64] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 12);
  EXPECT_EQ(std::string(got), "INVOICE\r\n\f\r\n");
  ::close(reader);
}

// A reader that never reads: the FIFO fills, and the copy stops at the time
// limit, or at once on Esc.
TEST(PrinterFifoTest, AFifoThatTakesNothingMoreIsStopped) {
  testing::TempDir dir;
  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const std::string large(1 << 20, 'x');
  PrinterDestination printer(fifo, PrinterCharset::kCp437, milliseconds(1000));
  EXPECT_EQ(Explanation(printer, large, NoPrintWait()), fifo + ": the printer did not take the copy");
  TestKeyboard keyboard;
  keyboard.KeyEsc();
  PrinterDestination patient(fifo);
  EXPECT_EQ(Explanation(patient, large, keyboard), fifo + ": the printer did not take the copy");
  ::close(reader);
}

// ------------------------------------------------------------------ settings

TEST(PrinterSettingTest, Timeout) {
  using std::chrono::seconds;
  EXPECT_EQ(ParsePrinterTimeout(std::nullopt), seconds(30));
  EXPECT_EQ(ParsePrinterTimeout("1"), seconds(1));
  EXPECT_EQ(ParsePrinterTimeout("045"), seconds(45));
  EXPECT_EQ(ParsePrinterTimeout("99999999999999999999999"), seconds(999999999));
  for (const char* bad : {"", "0", "000", "-5", "+5", "1.5", " 5", "5 ", "30s", "abc"})
    EXPECT_EQ(ParsePrinterTimeout(bad), std::nullopt) << '"' << bad << '"';
}

TEST(PrinterSettingTest, EmptyAndCommandlessSettingsAreRefused) {
  EXPECT_EQ(PrinterSettingRefusal(std::string(""), {}),
            "KUMRO_PRINTER is empty; it must name a file or device to append the copies to, or be |command (a "
            "command that gets each copy on its standard input)");
  for (const char* bare : {"|", "|   ", "|\t"}) {
    EXPECT_EQ(PrinterSettingRefusal(std::string(bare), {}),
              "KUMRO_PRINTER is \"" + std::string(bare) +
                  "\" with no command after the |; it must be |command (a command that gets each copy on its "
                  "standard input) or name a file or device")
        << bare;
  }
  EXPECT_EQ(PrinterSettingRefusal(std::string("|lp"), {}), "");
  EXPECT_EQ(PrinterSettingRefusal(std::nullopt, {}), "");
}

}  // namespace
}  // namespace kumro
