// kumro-data's command line: help, usage errors, and data sets it refuses.
#include <gtest/gtest.h>

#include "tool_runner.h"

namespace kumro::testing {
namespace {

TEST(ToolCommandLine, HelpForTheToolAndEveryCommand) {
  const ToolRun overview = RunTool({"--help"});
  EXPECT_EQ(overview.status, 0);
  // rfind with position 0 can match only at the start, so this asks whether the output begins with
  // the usage line.
  EXPECT_EQ(overview.out.rfind("usage: kumro-data", 0), 0u) << overview.out;
  for (const char* command :
       {"init", "demo", "import-products", "export-products", "show-system", "set-system", "check"}) {
    // No data set is named, so a command's help must not depend on one.
    const ToolRun run = RunTool({command, "--help"});
    EXPECT_EQ(run.status, 0) << command;
    EXPECT_NE(run.out.find(std::string("kumro-data")), std::string::npos) << command;
    EXPECT_NE(run.out.find(command), std::string::npos) << command;
    EXPECT_EQ(run.err, "") << command;
  }
}

TEST(ToolCommandLine, UsageErrorsExitWithTwoAndAMessage) {
  // Status 2 is for a command line that is wrong in itself; a well-formed command that cannot work
  // on its data set ends with 1, as in the next test.
  const std::vector<std::string> cases[] = {
      {},                                // no command
      {"frobnicate"},                    // unknown command
      {"check", "--colour"},             // unknown option
      {"--dir"},                         // option without its value
      {"import-products"},               // missing argument
      {"show-system", "extra"},          // one argument too many
      {"export-products", "--replace"},  // an option of another command
  };
  for (const auto& args : cases) {
    const ToolRun run = RunTool(args);
    // The first case has no arguments, and args[0] on an empty vector would be undefined.
    EXPECT_EQ(run.status, 2) << (args.empty() ? "(none)" : args[0]);
    EXPECT_FALSE(run.err.empty());
    EXPECT_EQ(run.out, "");
  }
}

TEST(ToolCommandLine, RefusesWhatIsNoDataSetOrTheWrongLayout) {
  TempDir dir;
  // The directory exists but is empty.
  const ToolRun none = RunTool({"--dir", dir.path().string(), "show-system"});
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("DSYS.FLE is missing"), std::string::npos) << none.err;

  const std::string suite = dir.File("suite");
  ASSERT_EQ(RunTool({"--suite", "demo", suite}).status, 0);
  // Kept to show below that the refused commands, import-products above all, left the file as it
  // was.
  const std::string products = ReadFile(suite + "/PRODUCT.FLE");
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--dir", suite, "import-products", "-"},
                                               {"--dir", suite, "export-products"},
                                               {"--dir", suite, "check"}}) {
    // The same input is imported without trouble into the standalone set below, so the refusal
    // here comes from the layout and not from the CSV.
    const ToolRun run = RunTool(args, "stock_no\r\nX1\r\n");
    EXPECT_EQ(run.status, 1) << args[2];
    EXPECT_NE(run.err.find("use --suite"), std::string::npos) << run.err;
  }
  EXPECT_EQ(ReadFile(suite + "/PRODUCT.FLE"), products);

  // A standalone product file taken as the suite's 128-byte records.
  const std::string standalone = dir.File("standalone");
  ASSERT_EQ(RunTool({"init", standalone}).status, 0);
  // One product makes a file of 68 bytes, which 128 does not divide. The number of products
  // matters: 32 of them would make 2176 = 17 x 128 bytes, a whole number of suite records.
  ASSERT_EQ(RunTool({"--dir", standalone, "import-products", "-"}, "stock_no\r\nX1\r\n").status, 0);
  const ToolRun wrong = RunTool({"--suite", "--dir", standalone, "import-products", "-"}, "stock_no\r\nX2\r\n");
  EXPECT_EQ(wrong.status, 1);
  EXPECT_NE(wrong.err.find("not a whole number of 128-byte records"), std::string::npos) << wrong.err;
}

}  // namespace
}  // namespace kumro::testing
