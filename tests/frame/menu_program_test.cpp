#include "frame/menu_program.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "frame/error_trap.h"
#include "frame/startup.h"
#include "platform/environment.h"
#include "platform/process_runner.h"
#include "support/fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::Scenario;

struct PlacesCase {
  std::string prefix;
  std::optional<std::string> path;
  std::vector<std::string> places;
};

TEST(MenuProgramTest, LooksUnderTheDataPrefixThenOnThePath) {
  const PlacesCase cases[] = {
      {"/srv/data/", "/usr/local/bin:/usr/bin", {"/srv/data/ZE000010", "/usr/local/bin/ZE000010", "/usr/bin/ZE000010"}},
      // Empty entries are the current directory; a trailing "/" is not doubled.
      {"/srv/data/", "/opt/bin/::", {"/srv/data/ZE000010", "/opt/bin/ZE000010", "./ZE000010", "./ZE000010"}},
      // A prefix that names no directory is joined as the data files are.
      {"/srv/shop", std::nullopt, {"/srv/shopZE000010", "/usr/bin/ZE000010", "/bin/ZE000010"}},
      {"", "/bin", {"/bin/ZE000010"}},
  };
  for (const PlacesCase& c : cases) EXPECT_EQ(MenuProgramPlaces(c.prefix, c.path), c.places) << c.prefix;
}

std::vector<std::string> Tried(const RecordingProcessRunner& runner) {
  std::vector<std::string> paths;
  for (const auto& call : runner.replacements()) {
    EXPECT_EQ(call.args, std::vector<std::string>{"ZE000010"});
    paths.push_back(call.program);
  }
  return paths;
}

TEST(MenuProgramTest, TheFirstPlaceThatHoldsOneIsRun) {
  FixedEnvironment environment;
  environment.Set("PATH", "/usr/local/bin:/usr/bin");
  {
    RecordingProcessRunner runner;
    runner.Install("/srv/data/ZE000010");
    runner.Install("/usr/bin/ZE000010");
    EXPECT_EQ(RunMenuProgram(runner, environment, "/srv/data/"), "");
    EXPECT_EQ(Tried(runner), std::vector<std::string>{"/srv/data/ZE000010"});
  }
  {
    // One under the prefix that will not run gives way to the one on PATH.
    RecordingProcessRunner runner;
    runner.Refuse("/srv/data/ZE000010", EACCES);
    runner.Install("/usr/bin/ZE000010");
    EXPECT_EQ(RunMenuProgram(runner, environment, "/srv/data/"), "");
    EXPECT_EQ(Tried(runner),
              (std::vector<std::string>{"/srv/data/ZE000010", "/usr/local/bin/ZE000010", "/usr/bin/ZE000010"}));
  }
}

TEST(MenuProgramTest, WhenNoneRunsOneLineNamesThePlacesLooked) {
  struct Case {
    std::optional<std::string> path;
    std::vector<std::pair<std::string, int>> refused;
    std::string line;
  };
  const Case cases[] = {
      {"/usr/local/bin:/usr/bin",
       {},
       "cannot run the suite's menu program: looked for /srv/data/ZE000010, then ZE000010 in PATH "
       "(/usr/local/bin:/usr/bin); none is there"},
      {std::nullopt,
       {},
       "cannot run the suite's menu program: looked for /srv/data/ZE000010, then ZE000010 in PATH "
       "(not set: /usr/bin:/bin); none is there"},
      // The first file that was there but would not run is named with the
      // system's reason.
      {"/usr/local/bin:/usr/bin",
       {{"/usr/local/bin/ZE000010", ENOEXEC}, {"/usr/bin/ZE000010", EACCES}},
       "cannot run the suite's menu program: looked for /srv/data/ZE000010, then ZE000010 in PATH "
       "(/usr/local/bin:/usr/bin); /usr/local/bin/ZE000010: Exec format error"},
  };
  for (const Case& c : cases) {
    FixedEnvironment environment;
    if (c.path) environment.Set("PATH", *c.path);
    RecordingProcessRunner runner;
    for (const auto& [place, error] : c.refused) runner.Refuse(place, error);
    EXPECT_EQ(RunMenuProgram(runner, environment, "/srv/data/"), c.line);
    EXPECT_EQ(Tried(runner).size(), 3u);  // the prefix and two directories
  }
}

// Which ends run the menu program: the suite edition's after a leave and an
// error report, never after error 255 or in the standalone edition.
TEST(MenuProgramTest, ErrorsOtherThan255RunItInTheSuiteEditionOnly) {
  for (const Edition edition : {Edition::kStandalone, Edition::kSuite}) {
    Scenario s(edition);
    testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
    StartUp(s.program);
    s.console.Type("S{Enter}");
    const RunOutcome outcome = HandleError(s.program, ProgramError(kErrDiskFull, 640));
    EXPECT_TRUE(outcome.error);
    EXPECT_EQ(outcome.end, edition == Edition::kSuite ? RunEnd::kRunSuiteMenu : RunEnd::kExit);
  }
  Scenario s(Edition::kSuite);
  s.environment.Set("KUMRO", "");
  const auto outcome = s.Run("S{Enter}");
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->error_code, 255);
  EXPECT_EQ(outcome->end, RunEnd::kExit);
}

}  // namespace
}  // namespace kumro
