// kumro-data init and demo.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "records/product_index_service.h"
#include "records/system_record.h"
#include "tool_runner.h"

namespace kumro::testing {
namespace {

// Record 1 of a new DSYS.FLE, from the layout: text fields blank (name to
// phone 0-85, the options 148-157, the date text 159-165), every number and
// reserved byte zero, and the printer port "1" at 170.
std::string BlankSystemRecord() {
  std::string r(256, '\0');
  Put(r, 0, std::string(86, ' '));
  Put(r, 148, std::string(10, ' '));
  Put(r, 159, std::string(7, ' '));
  r[170] = '1';
  return r;
}

// The suite program takes its working date from the system record, so a
// new suite data set has one: the blank record with the date 270104 in its
// four forms (the day number counted from 1927, as the demo's below:
// 703840), its month 1 and the first month 1.
//   sys_first_month 88: 1             01 00
//   sys_day_number 128: 703840 = 0xABD60 = 1.0101011110101100000b x 2^19,
//                       MBF exponent 19 + 129 = 0x94        00 D6 2B 94
//   sys_month 134: 1                  01 00
//   sys_date_text 159: "04JAN27"
//   sys_date 166: 270104 = 0x41F18 = 1.000001111100011000b x 2^18,
//                 MBF exponent 18 + 129 = 0x93              00 E3 03 93
std::string SuiteSystemRecord270104() {
  std::string r = BlankSystemRecord();
  Put(r, 88, Bytes({0x01, 0x00}));
  Put(r, 128, Bytes({0x00, 0xD6, 0x2B, 0x94}));
  Put(r, 134, Bytes({0x01, 0x00}));
  Put(r, 159, "04JAN27");
  Put(r, 166, Bytes({0x00, 0xE3, 0x03, 0x93}));
  return r;
}

TEST(ToolInit, MakesBlankSystemRecordEmptyProductFileAndIndex) {
  TempDir dir;
  const std::string set = dir.File("set");
  const ToolRun run = RunTool({"init", set});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(set + "/DSYS.FLE"), BlankSystemRecord());
  EXPECT_TRUE(std::filesystem::exists(set + "/PRODUCT.FLE"));
  EXPECT_EQ(ReadFile(set + "/PRODUCT.FLE"), "");
  EXPECT_TRUE(std::filesystem::exists(set + "/PRODUCT.IDX"));
  EXPECT_FALSE(std::filesystem::exists(set + "/ACCOUNTS.FLE"));

  // The index the tool left is one the service takes as it is.
  ProductIndexService service(set + "/", 68);
  service.Request("1");
  EXPECT_EQ(service.last_load(), ProductIndexService::LoadResult::kValid);
  EXPECT_EQ(service.size(), 0u);
}

TEST(ToolInit, SuiteLayoutAddsTheSuiteFilesAndTheAuditTrailWhenAsked) {
  TempDir dir;
  const std::string plain = dir.File("plain");
  const std::string audited = dir.File("audited");
  ASSERT_EQ(RunTool({"--suite", "init", plain, "--working-date", "270104"}).status, 0);
  ASSERT_EQ(RunTool({"--suite", "init", audited, "--audit-trail", "--working-date", "270104"}).status, 0);
  for (const char* name : {"ACCOUNTS.FLE", "BACKORDR.FLE", "SORDER.FLE", "RETURNS.FLE", "PRODUCT.FLE"}) {
    EXPECT_TRUE(std::filesystem::exists(plain + "/" + name)) << name;
    EXPECT_EQ(ReadFile(plain + "/" + name), "") << name;
  }
  EXPECT_FALSE(std::filesystem::exists(plain + "/AUDTRL.FLE"));
  EXPECT_EQ(ReadFile(plain + "/DSYS.FLE"), SuiteSystemRecord270104());

  // Character 6 of sys_options (byte 153) "Y" enables the audit trail.
  std::string expected = SuiteSystemRecord270104();
  expected[153] = 'Y';
  EXPECT_EQ(ReadFile(audited + "/DSYS.FLE"), expected);
  EXPECT_TRUE(std::filesystem::exists(audited + "/AUDTRL.FLE"));
  EXPECT_EQ(ReadFile(audited + "/AUDTRL.FLE"), "");

  EXPECT_EQ(RunTool({"init", dir.File("x"), "--audit-trail"}).status, 2);  // not without --suite
}

TEST(ToolInit, RefusesAnExistingDataSetUnlessForced) {
  TempDir dir;
  const std::string set = dir.File("set");
  ASSERT_EQ(RunTool({"init", set}).status, 0);
  ASSERT_EQ(RunTool({"--dir", set, "set-system", "name=KEEP ME"}).status, 0);
  const std::string kept = ReadFile(set + "/DSYS.FLE");

  const ToolRun refused = RunTool({"init", set});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
  EXPECT_EQ(ReadFile(set + "/DSYS.FLE"), kept);
  EXPECT_EQ(RunTool({"demo", set}).status, 1);
  EXPECT_EQ(ReadFile(set + "/DSYS.FLE"), kept);

  ASSERT_EQ(RunTool({"init", set, "--force"}).status, 0);
  EXPECT_EQ(ReadFile(set + "/DSYS.FLE"), BlankSystemRecord());
}

TEST(ToolDemo, MakesTheCatalogueWithPriceFileInactiveAndDeletedProducts) {
  TempDir dir;
  const std::string set = dir.File("demo");
  ASSERT_EQ(RunTool({"demo", set}).status, 0);
  const ToolRun system = RunTool({"--dir", set, "show-system"});
  EXPECT_NE(system.out.find("state=IL\n"), std::string::npos) << system.out;
  EXPECT_NE(system.out.find("tax_general=0.0625\ntax_food=0.01\ntax_vitamins=0.0625\ntax_medicine=0.01\n"),
            std::string::npos);

  const ToolRun csv = RunTool({"--dir", set, "export-products"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  // The demo's descriptions hold no commas, so the cells split plainly.
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(csv.out);
  for (std::string line; std::getline(lines, line);) {
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.back(), '\r');
    line.pop_back();
    std::vector<std::string> cells;
    std::istringstream split(line + ",");
    for (std::string cell; std::getline(split, cell, ',');) cells.push_back(cell);
    rows.push_back(cells);
  }
  ASSERT_GE(rows.size(), 31u);
  EXPECT_EQ(rows[0][2], "status");
  EXPECT_EQ(rows[0][9], "tax_category");
  std::set<std::string> statuses, categories;
  size_t deleted = 0;
  for (size_t i = 2; i < rows.size(); ++i) {
    statuses.insert(rows[i][2]);
    categories.insert(rows[i][9]);
    if (rows[i][2] == "D") ++deleted;
  }
  EXPECT_EQ(rows[1][0], "$&$&$&$&");
  EXPECT_EQ(rows[1][1], "JAN 2027");
  EXPECT_EQ(categories, (std::set<std::string>{"0", "1", "2", "3", "9"}));
  EXPECT_TRUE(statuses.count("A") && statuses.count("T") && statuses.count("D"));
  EXPECT_EQ(deleted, 1u);
  const size_t records = rows.size() - 1;

  // Every record but the deleted one is in the index; the price file is found.
  ProductIndexService service(set + "/", 68);
  service.Request("1");
  EXPECT_EQ(service.last_load(), ProductIndexService::LoadResult::kValid);
  EXPECT_EQ(service.size(), records - 1);
  EXPECT_EQ(service.Request("3$&$&$&$&"), "       1");
}

// The demo's working date is 04JAN27 in the four forms the program gives a
// date keyed as 270104, the day number counted from the year 1900 + 27:
//   365 x 1927                       = 703355
//   INT((1927 - 1) x 0.25) = INT(481.5) =   481
//   28 x (1 - 1), no leap day before March =   0
//   the month offset of January ("00")   =     0
//   the day                              =     4
//   DayNumber(1927, 1, 4)                = 703840
// (counted from 2027 it would be 739855 + 506 + 4 = 740365).
TEST(ToolDemo, TheWorkingDateAsTheProgramStoresIt) {
  TempDir dir;
  const std::string standalone = dir.File("demo");
  const std::string suite = dir.File("suite");
  ASSERT_EQ(RunTool({"demo", standalone}).status, 0);
  ASSERT_EQ(RunTool({"--suite", "demo", suite}).status, 0);
  for (const std::string& path : {standalone, suite}) {
    const std::string edition = path;
    const SystemRecord sys = SystemRecord::FromBytes(ReadFile(path + "/DSYS.FLE").substr(0, SystemRecord::kLength));
    EXPECT_EQ(sys.sys_day_number, 703840.0f) << edition;
    EXPECT_EQ(sys.sys_date, 270104.0f) << edition;
    EXPECT_EQ(sys.sys_date_text, "04JAN27") << edition;
    EXPECT_EQ(sys.sys_month, 1) << edition;
  }
}

// The demo's products as exported: stock number -> the row's cells.
std::map<std::string, std::vector<std::string>> DemoRows(const std::string& set) {
  const ToolRun csv = RunTool({"--dir", set, "export-products"});
  EXPECT_EQ(csv.status, 0) << csv.err;
  std::map<std::string, std::vector<std::string>> rows;
  std::istringstream lines(csv.out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cells;
    std::istringstream split(line + ",");
    for (std::string cell; std::getline(split, cell, ',');) cells.push_back(cell);
    rows[cells[0]] = cells;
  }
  return rows;
}

TEST(ToolDemo, EveryStatusAndTaxCategoryAndStockNumbersTheEachesPrefixReaches) {
  TempDir dir;
  const std::string set = dir.File("demo");
  ASSERT_EQ(RunTool({"demo", set}).status, 0);
  const auto rows = DemoRows(set);
  // Columns: 0 stock_no, 2 status, 9 tax_category, 11 handling, 12 eaches_pct,
  // 13 reduction_pct.
  std::set<std::string> statuses, categories;
  for (const auto& [stock, cells] : rows) {
    if (stock == "stock_no" || stock == "$&$&$&$&") continue;
    statuses.insert(cells[2]);
    categories.insert(cells[9]);
  }
  EXPECT_EQ(statuses, (std::set<std::string>{"A", "D", "I", "T", "Y", "Z"}));
  EXPECT_EQ(categories, (std::set<std::string>{"0", "1", "2", "3", "9"}));

  // The eaches prefix W reaches stock numbers that begin with E, A, X or Z
  // (WE1 is looked up as "E1 ", WEA20 as "EAD20"): each of these is active
  // and has an eaches mark-up, so the W form finds it.
  for (const char* stock : {"E1", "E2", "EAD20", "A4010", "X6002", "Z5003"}) {
    ASSERT_TRUE(rows.count(stock)) << stock;
    EXPECT_EQ(rows.at(stock)[2], "A") << stock;
    EXPECT_EQ(rows.at(stock)[12], "10.00") << stock;
  }
  // A case product with a handling charge, and reductions.
  EXPECT_EQ(rows.at("1005")[11], "1.50");
  EXPECT_EQ(rows.at("1020")[13], "10");

  // Records 2-8 are 1001 1002 1005 1010 1015 1020 1030, so E1 is record 9;
  // the index finds "E1" as the program sends it, blank-padded to 8.
  ProductIndexService service(set + "/", 68);
  service.Request("1");
  EXPECT_EQ(service.Request("3E1      "), "       9");
  EXPECT_EQ(service.Request("3E1"), "       9");
}

TEST(ToolDemo, CopiesTheDocumentsOrSaysTheyAreMissing) {
  TempDir dir;
  const std::string set = dir.File("demo");
  const ToolRun run = RunTool({"demo", set});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* name : {"KUMRO.HLP", "KUMRO.ERR", "KUMRO.DOC"}) {
    const std::string source = ReadFile(std::string(KUMRO_SOURCE_DIR) + "/docs/" + name);
    EXPECT_FALSE(source.empty()) << name;
    EXPECT_EQ(ReadFile(set + "/" + name), source) << name;
  }

  // From a directory without them: the data set is made all the same.
  std::filesystem::create_directory(dir.File("nodocs"));
  const std::string bare = dir.File("bare");
  const ToolRun missing = RunTool({"demo", bare, "--docs", dir.File("nodocs")});
  EXPECT_EQ(missing.status, 0) << missing.err;
  EXPECT_NE(missing.err.find("KUMRO.HLP, KUMRO.ERR, KUMRO.DOC not found in " + dir.File("nodocs")), std::string::npos)
      << missing.err;
  EXPECT_TRUE(std::filesystem::exists(bare + "/DSYS.FLE"));
  EXPECT_FALSE(std::filesystem::exists(bare + "/KUMRO.HLP"));
  EXPECT_EQ(RunTool({"init", dir.File("x"), "--docs", dir.File("nodocs")}).status, 2);
}

}  // namespace
}  // namespace kumro::testing
