#include "records/data_set_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "platform/printer.h"
#include "support/temp_dir.h"

namespace kumro {
namespace {

constexpr const char* kRuins = ", a file of the data set; invoices sent there would ruin it";

struct RefusalCase {
  std::optional<std::string> setting;
  std::string refusal;  // "" when the destination is taken
};

// The data set in the current directory, and other names for its files.
TEST(DataSetFilesTest, PrinterDestinationThatIsADataFileIsRefused) {
  testing::TempDir dir(true);
  for (const char* name : {"DSYS.FLE", "PRODUCT.FLE", "PRODUCT.IDX", "ORDER.FLE", "TAX.FLE", "SALES.DB"})
    dir.Write(name, "data");
  dir.Write("LPT1.PRN", "earlier copies");
  ASSERT_EQ(::link("PRODUCT.FLE", "second-name"), 0);
  ASSERT_EQ(::symlink("DSYS.FLE", "sys-link"), 0);
  const std::string tax_log = dir.File("TAX.FLE");
  const RefusalCase cases[] = {
      {"PRODUCT.FLE", std::string("KUMRO_PRINTER names PRODUCT.FLE") + kRuins},
      {"DSYS.FLE", std::string("KUMRO_PRINTER names DSYS.FLE") + kRuins},
      {"PRODUCT.IDX", std::string("KUMRO_PRINTER names PRODUCT.IDX") + kRuins},
      {"ORDER.FLE", std::string("KUMRO_PRINTER names ORDER.FLE") + kRuins},
      {"SALES.DB", std::string("KUMRO_PRINTER names SALES.DB") + kRuins},
      {"second-name", std::string("KUMRO_PRINTER names second-name, which is PRODUCT.FLE") + kRuins},
      {"sys-link", std::string("KUMRO_PRINTER names sys-link, which is DSYS.FLE") + kRuins},
      {"./DSYS.FLE", std::string("KUMRO_PRINTER names ./DSYS.FLE, which is DSYS.FLE") + kRuins},
      {tax_log, "KUMRO_PRINTER names " + tax_log + ", which is TAX.FLE" + kRuins},
      {"LPT1.PRN", ""},
      {"NEW.PRN", ""},  // does not exist yet: no data file
      {"/dev/null", ""},
      {"|cat >>PRODUCT.FLE", ""},  // a command is the user's to run
      {std::nullopt, ""},
  };
  const std::vector<std::string> files = DataSetFiles(false, "ignored/");
  for (const RefusalCase& c : cases)
    EXPECT_EQ(PrinterSettingRefusal(c.setting, files), c.refusal) << c.setting.value_or("(unset)");
  EXPECT_FALSE(std::filesystem::exists("NEW.PRN"));

  // Unset, the default file is judged the same way.
  std::filesystem::remove("LPT1.PRN");
  ASSERT_EQ(::link("DSYS.FLE", "LPT1.PRN"), 0);
  EXPECT_EQ(PrinterSettingRefusal(std::nullopt, files), std::string("the printer file LPT1.PRN is DSYS.FLE") + kRuins);
}

// The suite keeps its data files under the KUMRO prefix; ORDER.FLE and the
// tax log stay in the current directory.
TEST(DataSetFilesTest, SuiteDataFilesAreUnderThePrefix) {
  testing::TempDir dir(true);
  std::filesystem::create_directory("data");
  for (const char* name : {"data/DSYS.FLE", "data/ACCOUNTS.FLE", "data/KUMRO.HLP", "ORDER.FLE", "DSYS.FLE"})
    dir.Write(name, "data");
  const std::vector<std::string> files = DataSetFiles(true, "data/");
  const RefusalCase cases[] = {
      {"data/DSYS.FLE", std::string("KUMRO_PRINTER names data/DSYS.FLE") + kRuins},
      {"data/ACCOUNTS.FLE", std::string("KUMRO_PRINTER names data/ACCOUNTS.FLE") + kRuins},
      {"data/KUMRO.HLP", std::string("KUMRO_PRINTER names data/KUMRO.HLP") + kRuins},
      {"ORDER.FLE", std::string("KUMRO_PRINTER names ORDER.FLE") + kRuins},
      {"DSYS.FLE", ""},  // not the suite's: its system file is in the data directory
  };
  for (const RefusalCase& c : cases) EXPECT_EQ(PrinterSettingRefusal(c.setting, files), c.refusal) << *c.setting;
}

// A directory named without its separator gets it, by whatever name it is
// reached; every other setting is a prefix as it stands.
TEST(DataSetFilesTest, DataPrefixFromSettingAddsTheSeparatorOnlyToADirectory) {
  testing::TempDir dir;
  const std::string base = dir.path().string();
  ASSERT_EQ(::mkdir((base + "/data").c_str(), 0755), 0);
  dir.Write("file", "x");
  ASSERT_EQ(::symlink("data", (base + "/link").c_str()), 0);
  const std::pair<std::string, std::string> cases[] = {
      {base + "/data", base + "/data/"},    {base + "/data/", base + "/data/"},
      {base + "/link", base + "/link/"},    {base + "/shop", base + "/shop"},  // no such directory: a name prefix
      {base + "/file", base + "/file"},                                        // a file, not a directory
      {base + "/data/x", base + "/data/x"}, {"", ""},
  };
  for (const auto& [setting, prefix] : cases) EXPECT_EQ(DataPrefixFromSetting(setting), prefix) << setting;
}

}  // namespace
}  // namespace kumro
