// The data tool's writing commands and a DSYS.FLE replaced by a rename: while
// a program holds the data set they are refused, and a command that finds
// its own lock's file replaced writes nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data_set.h"
#include "records/data_set_lock.h"
#include "system_settings.h"
#include "tool_error.h"
#include "tool_runner.h"

namespace kumro::testing {
namespace {

std::string MakeSet(const TempDir& dir) {
  const std::string set = dir.File("set");
  EXPECT_EQ(RunTool({"init", set}).status, 0);
  return set;
}

// cp DSYS.FLE x && mv x DSYS.FLE
void ReplaceSystemFile(const std::string& set) {
  WriteFile(set + "/x", ReadFile(set + "/DSYS.FLE"));
  ASSERT_EQ(std::rename((set + "/x").c_str(), (set + "/DSYS.FLE").c_str()), 0);
}

TEST(ToolLock, EveryWritingCommandIsRefusedWhileAProgramHoldsAReplacedSystemFile) {
  TempDir dir;
  const std::string set = MakeSet(dir);
  WriteFile(dir.File("new.csv"), "stock_no,description\nZ9,NEW THING\n");
  // A lock of this process stands for the program running on the data set.
  DataSetLock program;
  ASSERT_TRUE(program.Take(set + "/DSYS.FLE", false));
  ReplaceSystemFile(set);
  const std::string system_file = ReadFile(set + "/DSYS.FLE");
  const std::string products = ReadFile(set + "/PRODUCT.FLE");
  const std::string in_use =
      "kumro-data: the data set in " + set + " is in use by process " + std::to_string(::getpid());
  const std::vector<std::vector<std::string>> commands = {
      {"--dir", set, "set-system", "name=ACME"},
      {"--dir", set, "import-products", dir.File("new.csv")},
      {"--dir", set, "repair"},
      {"init", set, "--force"},
      {"demo", set, "--force"},
  };
  for (const auto& args : commands) {
    SCOPED_TRACE(args[2]);
    const ToolRun run = RunTool(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind(in_use, 0), 0u) << run.err;
    EXPECT_NE(run.err.find("; nothing was written"), std::string::npos) << run.err;
  }
  EXPECT_EQ(ReadFile(set + "/DSYS.FLE"), system_file);
  EXPECT_EQ(ReadFile(set + "/PRODUCT.FLE"), products);
  // Reading goes on as before.
  EXPECT_EQ(RunTool({"--dir", set, "show-system"}).status, 0);
  program.Release();
  EXPECT_EQ(RunTool({"--dir", set, "set-system", "name=ACME"}).status, 0);
}

TEST(ToolLock, SetSystemWritesNothingWhenItsOwnLockedFileWasReplaced) {
  TempDir dir;
  const std::string set = MakeSet(dir);
  datatool::DataSet data_set;
  data_set.dir = set;
  const DataSetLock lock = datatool::LockForWriting(data_set);
  ASSERT_TRUE(lock.held());
  // Another file renamed over DSYS.FLE after the tool took its lock.
  ReplaceSystemFile(set);
  const std::string replacement = ReadFile(set + "/DSYS.FLE");
  try {
    datatool::SetSystem(data_set, {"name=ACME"}, lock);
    FAIL() << "written";
  } catch (const datatool::ToolError& error) {
    EXPECT_EQ(std::string(error.what()),
              set + "/DSYS.FLE: replaced by another file while this program held it; nothing was written");
  }
  EXPECT_EQ(ReadFile(set + "/DSYS.FLE"), replacement);
  EXPECT_NO_THROW(datatool::RequireLockedSystemFile(DataSetLock()));
}

}  // namespace
}  // namespace kumro::testing
