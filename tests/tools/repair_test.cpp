// kumro-data repair, and the writing commands refused while a program runs
// on the data set.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "support/locking_child.h"
#include "tool_runner.h"

namespace kumro::testing {
namespace {

// Maps each entry's file name to its full contents, so one comparison of two snapshots catches a
// changed byte as well as a file added or removed. It looks at the top level of the set only.
std::map<std::string, std::string> Snapshot(const std::string& set) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(set))
    files[entry.path().filename().string()] = ReadFile(entry.path().string());
  return files;
}

// The demo set: 34 records of 68 bytes, 2312 bytes in all.
std::string DemoSet(const TempDir& dir) {
  const std::string set = dir.File("demo");
  // EXPECT, since gtest's ASSERT macros need a function returning void; after a failed demo the
  // caller goes on with the path.
  EXPECT_EQ(RunTool({"demo", set}).status, 0);
  return set;
}

TEST(ToolRepair, CheckSaysHowToMendACutProductFile) {
  TempDir dir;
  const std::string set = DemoSet(dir);
  // 2312 + 3 = 2315 bytes, which is 34 whole records and 3 bytes over.
  WriteFile(set + "/PRODUCT.FLE", ReadFile(set + "/PRODUCT.FLE") + "\x01\x02\x03");
  const ToolRun run = RunTool({"--dir", set, "check"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("PRODUCT.FLE is 2315 bytes, not a whole number of 68-byte records (the last record is cut "
                         "short); the program refuses to start on it: \"kumro-data repair\" cuts it back to whole "
                         "records, keeping the cut bytes in PRODUCT.FLE.cut\n"),
            std::string::npos)
      << run.out;
}

TEST(ToolRepair, CutsBackToWholeRecordsKeepsTheCutBytesAndRebuildsTheIndex) {
  TempDir dir;
  const std::string set = DemoSet(dir);
  const std::string whole = ReadFile(set + "/PRODUCT.FLE");
  // The messages expected below spell out 2312 bytes and 34 records, so the test stops here if the
  // demo set has another size.
  ASSERT_EQ(whole.size(), 2312u);
  WriteFile(set + "/PRODUCT.FLE", whole + "\x01\x02\x03");
  // With the index gone, its presence after the repair shows that the repair made it.
  std::filesystem::remove(set + "/PRODUCT.IDX");

  const ToolRun run = RunTool({"--dir", set, "repair"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "cut " + set + "/PRODUCT.FLE from 2315 to 2312 bytes (34 records); the 3 bytes cut off are in " +
                         set + "/PRODUCT.FLE.cut; PRODUCT.IDX rebuilt\n");
  EXPECT_EQ(ReadFile(set + "/PRODUCT.FLE"), whole);
  EXPECT_EQ(ReadFile(set + "/PRODUCT.FLE.cut"), "\x01\x02\x03");
  EXPECT_TRUE(std::filesystem::exists(set + "/PRODUCT.IDX"));
  const ToolRun check = RunTool({"--dir", set, "check"});
  EXPECT_EQ(check.out, "no problems found\n") << check.out;

  // Run again: nothing more to cut.
  const ToolRun again = RunTool({"--dir", set, "repair"});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out, set + "/PRODUCT.FLE is a whole number of records: nothing to cut; PRODUCT.IDX is in step\n");
  // The second run leaves the side file of the first one as it was.
  EXPECT_EQ(ReadFile(set + "/PRODUCT.FLE.cut"), "\x01\x02\x03");
}

TEST(ToolRepair, AnExistingSideFileIsNeverOverwritten) {
  TempDir dir;
  const std::string set = DemoSet(dir);
  WriteFile(set + "/PRODUCT.FLE.cut", "from before");
  // 67 bytes is the longest tail that is still no whole record: 2379 = 34 x 68 + 67.
  WriteFile(set + "/PRODUCT.FLE", ReadFile(set + "/PRODUCT.FLE") + std::string(67, 'x'));
  const ToolRun run = RunTool({"--dir", set, "repair"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(set + "/PRODUCT.FLE.cut"), "from before");
  // The plain name is taken, so the cut bytes go to a numbered one.
  EXPECT_EQ(ReadFile(set + "/PRODUCT.FLE.cut.2"), std::string(67, 'x'));
  EXPECT_EQ(ReadFile(set + "/PRODUCT.FLE").size(), 2312u);
}

TEST(ToolRepair, AFileOfTheOtherLayoutIsNotCut) {
  TempDir dir;
  const std::string set = dir.File("set");
  ASSERT_EQ(RunTool({"init", set}).status, 0);
  WriteFile(set + "/PRODUCT.FLE", std::string(2 * 128, ' '));  // two suite records, not whole 68-byte ones
  // Taken after the odd file is in place. 256 bytes are 3 x 68 + 52, so a cut would lose 52 bytes;
  // comparing the whole set also shows that no side file was left.
  const auto before = Snapshot(set);
  const ToolRun run = RunTool({"--dir", set, "repair"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "kumro-data: " + set +
                         "/PRODUCT.FLE is not a whole number of 68-byte records (it fits the suite layout: use "
                         "--suite); nothing was changed\n");
  EXPECT_EQ(Snapshot(set), before);
}

// Linux gives a process its own short name here, and getline drops the newline. The refusal pairs
// this name with the child's pid, so the two match only while the child runs under the test's own
// name.
std::string CommandName() {
  std::ifstream in("/proc/self/comm");
  std::string name;
  std::getline(in, name);
  return name;
}

TEST(ToolLock, WritingCommandsAreRefusedWhileAProgramRunsOnTheDataSet) {
  TempDir dir;
  const std::string set = DemoSet(dir);
  WriteFile(dir.File("new.csv"), "stock_no,description\nNEW1,NEW PRODUCT\n");
  LockingChild program(set + "/DSYS.FLE");
  ASSERT_TRUE(program.locked());
  const auto before = Snapshot(set);
  // The message gives the path with symbolic links resolved, so the expected text must resolve
  // them too.
  const std::string refusal = "kumro-data: the data set in " + std::filesystem::canonical(set).string() +
                              " is in use by process " + std::to_string(program.pid()) + " (" + CommandName() +
                              "); nothing was written: run this command when that program has ended\n";
  // Each row needs at least three elements, because args[2] labels the failures: the command name
  // in the first three rows, "--force" in the last two. Those two also show that --force does not
  // override the lock.
  const std::vector<std::vector<std::string>> writing = {
      {"--dir", set, "set-system", "name=SOMEONE ELSE"},
      {"--dir", set, "import-products", dir.File("new.csv")},
      {"--dir", set, "repair"},
      {"init", set, "--force"},
      {"demo", set, "--force"},
  };
  for (const auto& args : writing) {
    const ToolRun run = RunTool(args);
    EXPECT_EQ(run.status, 1) << args[2];
    EXPECT_EQ(run.err, refusal) << args[2];
    // Compared after each command, so a command that writes something before it notices the lock
    // fails under its own label.
    EXPECT_EQ(Snapshot(set), before) << args[2];
  }
  // Reading goes on meanwhile.
  for (const char* command : {"show-system", "export-products", "check"}) {
    const ToolRun run = RunTool({"--dir", set, command});
    EXPECT_EQ(run.status, 0) << command << ": " << run.err;
    EXPECT_EQ(run.err, "") << command;
  }
  EXPECT_EQ(Snapshot(set), before);
}

}  // namespace
}  // namespace kumro::testing
