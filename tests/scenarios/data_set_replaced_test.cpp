// DSYS.FLE replaced by a rename (or removed) while the program runs: the
// program stops with its error report before it stores anything in a file
// that is no longer the data set's, and no second program gets in meanwhile.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "frame/run.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/memory_console.h"
#include "platform/printer.h"
#include "platform/process_runner.h"
#include "records/data_set_lock.h"
#include "support/fixtures.h"
#include "support/order_fixtures.h"
#include "support/temp_dir.h"
#include "tools/tool_runner.h"

namespace kumro {
namespace {

using testing::KeyLine;
using testing::StartOrder;

// The memory console that does something to the files once, just before the
// program reads the first key of the second part of the script.
class ActingConsole : public MemoryConsole {
 public:
  void TypeInTwoParts(const std::string& before, const std::string& after, std::function<void()> action) {
    Type(before);
    const size_t first = PendingKeys();
    Type(after);
    keys_left_ = PendingKeys() - first;
    action_ = std::move(action);
  }
  std::string ReadKey() override {
    if (action_ && PendingKeys() == keys_left_) std::exchange(action_, nullptr)();
    return MemoryConsole::ReadKey();
  }
  bool acted() const { return !action_; }

 private:
  size_t keys_left_ = 0;
  std::function<void()> action_;
};

struct ActingRun {
  testing::TempDir dir{true};
  ActingConsole console;
  FixedEnvironment environment{{{"KUMRO", dir.Prefix()}}};
  FixedClock clock{DateTime{2026, 12, 30, 9, 15, 0}};
  RecordingPrinter printer;
  RecordingProcessRunner processes;
  Program program{PlatformServices{console, environment, clock, printer, processes}, Edition::kStandalone};

  ActingRun() {
    program.settings.InstalledDocumentDir.clear();
    testing::WriteSystemFile(dir.path().string(), testing::TypicalDistributor);
    testing::AppendOrderProducts(dir.path().string());
  }
  std::optional<RunOutcome> Run(const std::string& before, const std::string& after, std::function<void()> action) {
    console.TypeInTwoParts(before, after, std::move(action));
    try {
      return RunProgram(program);
    } catch (const ScriptEnded&) {
      return std::nullopt;
    }
  }
  std::vector<std::string> Rows(int first, int count) const {
    std::vector<std::string> rows;
    for (int row = first; row < first + count; ++row) {
      std::string text = program.screen.RowText(row);
      text.erase(text.find_last_not_of(' ') + 1);
      rows.push_back(text);
    }
    return rows;
  }
};

// What a second program and the data tool find while the first one runs on.
struct Meanwhile {
  bool second_program_locked = true;
  testing::ToolRun tool;
};

void TryToGetIn(const testing::TempDir& dir, Meanwhile& seen) {
  DataSetLock second;
  seen.second_program_locked = second.Take(dir.File("DSYS.FLE"), true);
  seen.tool = testing::RunTool({"--dir", dir.path().string(), "set-system", "name=SECOND PROGRAM"});
}

std::vector<std::string> Report(const std::string& device_code, const std::string& reason) {
  return {"",
          "ERROR CODE =  53",
          "LINE NO =  130",
          "DEVICE=  CODE= " + device_code,
          "",
          "?",
          "DSYS.FLE: " + reason,
          "",
          "PLEASE TURN ON THE PRINTER PRESS ENTER WHEN READY (OR S TO SKIP PRINT)S"};
}

TEST(DataSetReplacedScenario, EachStoreOfTheSystemRecordStopsWithTheReport) {
  struct Case {
    const char* what;
    std::string before;  // keyed before DSYS.FLE is replaced
    std::string after;   // then the keys that lead to a store
  } cases[] = {
      {"the working date of choice 3", "", "3{Enter}270104{Enter}S{Enter}"},
      {"the start of an order", "", "1{Enter}S{Enter}"},
      // The invoice number is stored as soon as the invoice is finished,
      // before the copies are asked for: S answers the report.
      {"an order's completion", StartOrder("5") + "{F2}" + KeyLine("E1", "2"), "{Enter}{F10}S{Enter}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActingRun run;
    std::string replacement;
    Meanwhile seen;
    const auto outcome = run.Run(c.before, c.after, [&] {
      // cp DSYS.FLE x && mv x DSYS.FLE
      replacement = run.dir.Read("DSYS.FLE");
      run.dir.Write("x", replacement);
      ASSERT_EQ(std::rename(run.dir.File("x").c_str(), run.dir.File("DSYS.FLE").c_str()), 0);
      TryToGetIn(run.dir, seen);
    });
    ASSERT_TRUE(run.console.acted());
    ASSERT_TRUE(outcome) << run.console.Dump();
    EXPECT_EQ(outcome->error_code, 53);
    EXPECT_EQ(run.Rows(2, 9), Report("0", "replaced by another file while this program held it")) << run.console.Dump();
    // Nothing was stored in the file now under the name, and while the first
    // program ran nobody else got in.
    EXPECT_EQ(run.dir.Read("DSYS.FLE"), replacement);
    EXPECT_FALSE(seen.second_program_locked);
    EXPECT_EQ(seen.tool.status, 1);
    EXPECT_NE(seen.tool.err.find(" is in use"), std::string::npos) << seen.tool.err;
    EXPECT_NE(seen.tool.err.find("nothing was written"), std::string::npos) << seen.tool.err;
    // Once it has stopped, the data set is free.
    EXPECT_FALSE(run.program.files.data_set_lock.held());
    DataSetLock next;
    EXPECT_TRUE(next.Take(run.dir.File("DSYS.FLE"), false));
  }
}

TEST(DataSetReplacedScenario, ARemovedSystemFileStopsTheStoreToo) {
  ActingRun run;
  const auto outcome = run.Run("", "3{Enter}270104{Enter}S{Enter}",
                               [&] { ASSERT_EQ(std::remove(run.dir.File("DSYS.FLE").c_str()), 0); });
  ASSERT_TRUE(outcome) << run.console.Dump();
  EXPECT_EQ(outcome->error_code, 53);
  EXPECT_EQ(run.Rows(2, 9), Report("2", "removed while this program held it")) << run.console.Dump();
  EXPECT_FALSE(run.dir.Exists("DSYS.FLE"));
}

TEST(DataSetReplacedScenario, AFileLeftInPlaceIsStoredAsEver) {
  ActingRun run;
  const auto outcome = run.Run("", "3{Enter}270104{Enter}", [] {});
  EXPECT_FALSE(outcome) << run.console.Dump();
  RandomFile file(run.dir.File("DSYS.FLE"), SystemRecord::kLength);
  EXPECT_FLOAT_EQ(SystemRecord::Read(file, 1).sys_date, 270104);
}

}  // namespace
}  // namespace kumro
