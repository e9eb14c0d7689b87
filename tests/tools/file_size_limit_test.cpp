// kumro-data under a file-size limit (ulimit -f): a write past it is an error
// the tool reports, with the file it was making removed, not a signal that
// ends the tool half-way.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tool_runner.h"

namespace kumro::testing {
namespace {

TEST(ToolFileSizeLimit, AnImportPastTheLimitIsRefusedAndLeavesTheFilesAsTheyWere) {
  TempDir dir;
  const std::string set = dir.File("set");
  ASSERT_EQ(RunTool({"init", set}).status, 0);
  // 40 products of 68 bytes: 2720 bytes, past a limit of one 1024-byte block.
  std::string csv = "stock_no,description\n";
  for (int i = 0; i < 40; ++i) csv += "S" + std::to_string(i) + ",THING " + std::to_string(i) + "\n";
  WriteFile(dir.File("many.csv"), csv);
  const std::string before = ReadFile(set + "/PRODUCT.FLE");
  const std::string command = "ulimit -f 1; " + ShellQuoted(KUMRO_BINARY_DIR "/kumro-data") + " --dir " +
                              ShellQuoted(set) + " import-products " + ShellQuoted(dir.File("many.csv")) + " 2>" +
                              ShellQuoted(dir.File("err"));
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw)) << raw;
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_EQ(ReadFile(dir.File("err")), "kumro-data: cannot write " + set + "/PRODUCT.FLE: File too large\n");
  EXPECT_EQ(ReadFile(set + "/PRODUCT.FLE"), before);
  EXPECT_FALSE(std::filesystem::exists(set + "/PRODUCT.FLE.new"));
}

}  // namespace
}  // namespace kumro::testing
