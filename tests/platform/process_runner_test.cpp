#include "platform/process_runner.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kumro
