#include "platform/process_runner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace kumro {
namespace {

TEST(ProcessRunnerTest, FindsProgramsOnThePathAndByPath) {
  SystemProcessRunner runner;
  EXPECT_TRUE(runner.CanRun("true"));
  EXPECT_FALSE(runner.CanRun("kumro-no-such-program"));
  EXPECT_FALSE(runner.CanRun(""));
  testing::TempDir dir;
  dir.Write("plain", "text\n");
  EXPECT_FALSE(runner.CanRun(dir.File("plain")));    // not executable
  EXPECT_FALSE(runner.CanRun(dir.path().string()));  // a directory
}

TEST(ProcessRunnerTest, ExitStatusAndAProgramThatCannotStart) {
  SystemProcessRunner runner;
  EXPECT_EQ(runner.Run("true", {}), 0);
  EXPECT_EQ(runner.Run("false", {}), 1);
  EXPECT_EQ(runner.Run("kumro-no-such-program", {}), -1);
}

// The argument reaches the program as it is: no shell reads it.
TEST(ProcessRunnerTest, ArgumentIsPassedWithoutAShell) {
  testing::TempDir dir(true);
  SystemProcessRunner runner;
  EXPECT_EQ(runner.Run("touch", {"a;touch b $(touch c) d"}), 0);
  EXPECT_TRUE(dir.Exists("a;touch b $(touch c) d"));
  EXPECT_FALSE(dir.Exists("b"));
  EXPECT_FALSE(dir.Exists("c"));
  EXPECT_FALSE(dir.Exists("d"));
}

TEST(ProcessRunnerTest, RecordingRunnerKnowsOnlyWhatIsInstalled) {
  RecordingProcessRunner runner;
  runner.Install("less");
  int seen = 0;
  runner.OnRun([&](const RecordingProcessRunner::Call& call) { seen += call.program == "less"; });
  EXPECT_TRUE(runner.CanRun("less"));
  EXPECT_FALSE(runner.CanRun("more"));
  EXPECT_EQ(runner.Run("less", {"KUMRO.DOC"}), 0);
  EXPECT_EQ(runner.Run("more", {}), -1);
  EXPECT_EQ(seen, 1);
  ASSERT_EQ(runner.calls().size(), 2u);
  EXPECT_EQ(runner.calls()[0], (RecordingProcessRunner::Call{"less", {"KUMRO.DOC"}}));
}

// Bit n-1 of a /proc status mask line ("SigIgn:\t0000000000001000") is signal n.
bool SignalInMask(const std::string& status, const std::string& field, int sig) {
  const size_t at = status.find(field + ":\t");
  if (at == std::string::npos) return true;
  const unsigned long long mask = std::strtoull(status.c_str() + at + field.size() + 2, nullptr, 16);
  return ((mask >> (sig - 1)) & 1U) != 0;
}

// The new program takes this process's place (the same process, its exit
// status the process's), run directly from a directory whose name a shell
// would take apart, with SIGPIPE no longer ignored and nothing blocked.
TEST(ProcessRunnerTest, ReplaceRunsTheFileInPlaceWithDefaultSignals) {
  testing::TempDir dir;
  const std::string odd = dir.File("a dir; touch x");
  ASSERT_EQ(::mkdir(odd.c_str(), 0755), 0);
  const std::string script = odd + "/ZE000010";
  const std::string out = dir.File("out");
  dir.Write("a dir; touch x/ZE000010",
            // The masks are read with the shell's own builtins: a command it
            // forked would catch the shell with every signal blocked while it
            // forks.
            "#!/bin/sh\necho $$ >'" + out +
                "'\nwhile read -r k v; do case $k in Sig*) printf '%s\\t%s\\n' \"$k\" \"$v\";; esac; done "
                "</proc/$$/status >>'" +
                out + "'\nexit 7\n");
  ASSERT_EQ(::chmod(script.c_str(), 0755), 0);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    sigprocmask(SIG_BLOCK, &term, nullptr);
    SystemProcessRunner runner;
    const int error = runner.Replace(script, "ZE000010");
    ::_exit(100 + error);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  std::istringstream lines(dir.Read("out"));
  std::string pid;
  std::getline(lines, pid);
  EXPECT_EQ(pid, std::to_string(child));
  const std::string rest = dir.Read("out");
  EXPECT_FALSE(SignalInMask(rest, "SigIgn", SIGPIPE));
  EXPECT_FALSE(SignalInMask(rest, "SigBlk", SIGTERM));
  EXPECT_FALSE(dir.Exists("x"));
}

// A file that is not there or will not run: the error comes back and this
// program goes on as it was, its ignored signals still ignored.
TEST(ProcessRunnerTest, ReplaceThatCannotRunReturnsTheError) {
  testing::TempDir dir;
  dir.Write("plain", "text\n");
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  SystemProcessRunner runner;
  EXPECT_EQ(runner.Replace(dir.File("missing"), "ZE000010"), ENOENT);
  EXPECT_EQ(runner.Replace(dir.File("plain"), "ZE000010"), EACCES);
  EXPECT_EQ(runner.Replace(dir.path().string(), "ZE000010"), EACCES);
  // A bare name is a file of the current directory, never one on PATH.
  EXPECT_EQ(runner.Replace("true", "true"), ENOENT);
  EXPECT_EQ(std::signal(SIGPIPE, previous), SIG_IGN);
}

TEST(ProcessRunnerTest, RecordingRunnerReplacesOnlyWithWhatIsInstalled) {
  RecordingProcessRunner runner;
  runner.Install("/srv/data/ZE000010");
  runner.Refuse("/bin/ZE000010", EACCES);
  EXPECT_EQ(runner.Replace("/usr/bin/ZE000010", "ZE000010"), ENOENT);
  EXPECT_EQ(runner.Replace("/bin/ZE000010", "ZE000010"), EACCES);
  EXPECT_EQ(runner.Replace("/srv/data/ZE000010", "ZE000010"), 0);
  ASSERT_EQ(runner.replacements().size(), 3u);
  EXPECT_EQ(runner.replacements()[2], (RecordingProcessRunner::Call{"/srv/data/ZE000010", {"ZE000010"}}));
  EXPECT_TRUE(runner.calls().empty());
}

}  // namespace
}  // namespace kumro
