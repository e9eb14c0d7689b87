// One program per data set, and the start-up refusal of a product file whose
// last record is cut short: both leave every file as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/program.h"
#include "frame/run.h"
#include "support/fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::Scenario;

// This process's command name, as the lock's holder is named.
std::string ProcessName() {
  std::ifstream in("/proc/self/comm");
  std::string name;
  std::getline(in, name);
  return name;
}

// Every file of a directory with its bytes.
std::map<std::string, std::string> Snapshot(const testing::TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    files[entry.path().filename().string()] = dir.Read(entry.path().filename().string());
  return files;
}

void PrepareDataSet(const testing::TempDir& dir, ProductLayout layout = ProductLayout::kStandalone) {
  testing::WriteSystemFile(dir.path(), testing::TypicalDistributor);
  testing::AppendProduct(dir.path(), layout, [](ProductRecord& r) {
    r.prod_stock_no = "E1      ";
    r.prod_case_qty = 12;
  });
  dir.Write("ORDER.FLE", "the last invoice\r\n");
}

TEST(DataSetTest, ASecondProgramOnTheDataSetIsRefusedAndTouchesNothing) {
  Scenario first;
  PrepareDataSet(first.dir);
  ASSERT_FALSE(first.Run(""));  // at the main menu, waiting for a key
  ASSERT_TRUE(first.waiting());
  const auto before = Snapshot(first.dir);

  // The second program works in the first one's directory.
  Scenario second;
  std::filesystem::current_path(first.dir.path());
  const auto outcome = second.Run("");
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(outcome->error);
  const std::string dir = std::filesystem::canonical(first.dir.path()).string();
  EXPECT_EQ(outcome->refusal, "the data set in " + dir + " is in use by process " + std::to_string(::getpid()) + " (" +
                                  ProcessName() + "); only one program at a time may work on it");
  EXPECT_EQ(Snapshot(first.dir), before);
  EXPECT_TRUE(second.printer.jobs().empty());
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(second.Line(row), "") << "row " << row;

  // Once the first program has ended, the data set is free.
  ASSERT_TRUE(first.Run("{Esc}"));
  EXPECT_FALSE(first.program.files.data_set_lock.held());
  ASSERT_FALSE(second.Run(""));
  EXPECT_TRUE(second.waiting());
}

TEST(DataSetTest, TheSuiteIsRefusedOnADataDirectoryInUse) {
  Scenario first(Edition::kSuite);
  PrepareDataSet(first.dir, ProductLayout::kSuite);
  ASSERT_FALSE(first.Run(""));
  const auto before = Snapshot(first.dir);
  Scenario second(Edition::kSuite);
  second.environment.Set("KUMRO", first.dir.Prefix());
  const auto outcome = second.Run("");
  ASSERT_TRUE(outcome);
  EXPECT_NE(outcome->refusal.find(" is in use by process "), std::string::npos) << outcome->refusal;
  EXPECT_EQ(outcome->end, RunEnd::kExit);
  EXPECT_EQ(Snapshot(first.dir), before);
}

TEST(DataSetTest, TheLockOutlivesARestartFromTheDefaultsMenu) {
  Scenario s;
  PrepareDataSet(s.dir);
  ASSERT_FALSE(s.Run(""));
  EXPECT_TRUE(s.program.files.data_set_lock.held());
  CloseAllFiles(s.program.files);  // as a restart does
  EXPECT_TRUE(s.program.files.data_set_lock.held());
  DataSetLock other;
  EXPECT_FALSE(other.Take(s.dir.File("DSYS.FLE"), false));
}

TEST(DataSetTest, AProductFileWithACutLastRecordIsRefusedAndTouchesNothing) {
  for (const Edition edition : {Edition::kStandalone, Edition::kSuite}) {
    Scenario s(edition);
    const ProductLayout layout = edition == Edition::kSuite ? ProductLayout::kSuite : ProductLayout::kStandalone;
    testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
    testing::AppendProduct(s.dir.path(), layout, [](ProductRecord& r) { r.prod_stock_no = "E1      "; });
    testing::AppendProduct(s.dir.path(), layout, [](ProductRecord& r) { r.prod_stock_no = "B2      "; });
    // The second record loses its last 7 bytes (its tax category among them).
    const size_t length = edition == Edition::kSuite ? 128 : 68;
    const std::string whole = s.dir.Read("PRODUCT.FLE");
    ASSERT_EQ(whole.size(), 2 * length);
    s.dir.Write("PRODUCT.FLE", whole.substr(0, 2 * length - 7));
    s.dir.Write("ORDER.FLE", "the last invoice\r\n");
    const auto before = Snapshot(s.dir);

    const auto outcome = s.Run("{Enter}");
    ASSERT_TRUE(outcome);
    const std::string dir = std::filesystem::canonical(s.dir.path()).string();
    const std::string bytes = edition == Edition::kSuite ? "249" : "129";
    const std::string record = edition == Edition::kSuite ? "128" : "68";
    const std::string tool = edition == Edition::kSuite ? "kumro-data --suite --dir " : "kumro-data --dir ";
    EXPECT_EQ(outcome->refusal, "PRODUCT.FLE in " + dir + " is " + bytes + " bytes, not a whole number of " + record +
                                    "-byte records (its last record is cut short); \"" + tool + dir +
                                    " repair\" mends it");
    EXPECT_EQ(Snapshot(s.dir), before);  // no index built, nothing padded
    EXPECT_FALSE(s.program.files.data_set_lock.held());
  }
}

}  // namespace
}  // namespace kumro
