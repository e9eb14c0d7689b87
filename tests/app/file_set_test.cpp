/*
 * Checks what StartUp loads from the data files and what it writes back to them. Each test builds
 * a Scenario with its own directory, puts files there, starts the program, and then looks at the
 * tables, the screen or the files themselves. The files have to be in place before StartUp or Run,
 * since the tables are filled from them at that point. The cases cover complete, missing, partly
 * filled and unopenable files, in the standalone edition and in the suite.
 */
#include "app/file_set.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/program.h"
#include "frame/startup.h"
#include "records/random_file.h"
#include "support/fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::Scenario;

// The upper limit in the message is the file size divided by 32: 96 bytes give 3, and 100 bytes
// give 3.125, with the fraction kept. A missing file gives 40, which differs from an empty file,
// where the limit is 0.
TEST(FileSetTest, GroupCodeCountEndsMessage23) {
  struct Case {
    int tblgcd_bytes;  // -1: no file
    const char* message;
  } cases[] = {
      {-1, "ENTER A GROUP CODE BETWEEN 0 AND 40"},
      {96, "ENTER A GROUP CODE BETWEEN 0 AND 3"},
      {100, "ENTER A GROUP CODE BETWEEN 0 AND 3.125"},
      {0, "ENTER A GROUP CODE BETWEEN 0 AND 0"},
  };
  for (const Case& c : cases) {
    Scenario s;
    // The guard keeps -1 from creating a file at all; a size of 0 does create one, and the two
    // cases expect different messages.
    if (c.tblgcd_bytes >= 0) s.dir.Write("TBLGCD.FLE", std::string(c.tblgcd_bytes, 'x'));
    StartUp(s.program);
    EXPECT_EQ(s.program.tables.Messages[23], c.message);
  }
}

// The test works in two halves: first the values StartUp puts in memory, then the record it leaves
// on disk. The port, month and date are chosen so that a correct start has to replace them.
TEST(FileSetTest, ValuesTakenFromTheSystemRecord) {
  Scenario s;
  testing::WriteSystemFile(s.dir.path(), [](SystemRecord& sys) {
    testing::TypicalDistributor(sys);
    sys.sys_colors = {14, 1};
    sys.sys_default_bits = {0, 6};
    sys.sys_printer_port = "3";
    sys.sys_month = 13;
    sys.sys_date_text = "01JAN99";
  });
  StartUp(s.program);
  const Program& p = s.program;
  EXPECT_EQ(p.editor.NormalColors.fg, 14);
  EXPECT_EQ(p.editor.NormalColors.bg, 1);
  // The field colours are the normal pair swapped, so 14 on 1 becomes 1 on 14.
  EXPECT_EQ(p.editor.FieldColors.fg, 1);
  EXPECT_EQ(p.editor.FieldColors.bg, 14);
  EXPECT_EQ(p.defaults.terms, Terms::kNet10);
  EXPECT_EQ(p.tables.Labels[TermsLabelEntry(p.defaults.terms)], "NET 10");
  EXPECT_EQ(p.defaults.handling_basis, ChargeBasis::kRetail);
  EXPECT_EQ(p.tables.HeaderLines[1], "JANE DOE DISTRIBUTING");
  EXPECT_EQ(p.tables.HeaderLines[2], "12 MAIN ST");
  EXPECT_EQ(p.tables.HeaderLines[3], "SPRINGFIELD IL 62701");
  EXPECT_EQ(p.tables.HeaderLines[4], "217 555-0100");
  EXPECT_FLOAT_EQ(p.tables.TaxRate[0], 0.0625f);
  EXPECT_FLOAT_EQ(p.tables.TaxRate[1], 0.01f);
  // Entries 4 and 7 repeat rates already seen in entries 0 and 1, while entry 9 stays at zero.
  EXPECT_FLOAT_EQ(p.tables.TaxRate[4], 0.0625f);
  EXPECT_FLOAT_EQ(p.tables.TaxRate[7], 0.01f);
  EXPECT_EQ(p.tables.TaxRate[9], 0);
  EXPECT_EQ(p.date.MonthColumn, 1);  // month 13 on file: column 1
  EXPECT_EQ(p.tables.Labels[55], "NLA");
  EXPECT_EQ(p.tables.Messages[59], "         WE1 WILL GIVE EACHES PRICES");
  EXPECT_TRUE(p.tables.Messages[0].empty() || p.tables.Messages[0] == "ORDER IS FULL -");
  EXPECT_TRUE(p.tables.Messages[60].empty());

  // The port was repaired and today's date stored, in the file itself.
  RandomFile file(s.dir.File("DSYS.FLE"), 256);
  // Reading the file again, instead of looking at p.sys, proves that the changes were written and
  // not just made in memory.
  const std::string record = file.Read(1);
  EXPECT_EQ(record[170], '1');
  const SystemRecord stored = SystemRecord::FromBytes(record);
  EXPECT_EQ(stored.sys_date_text, "30DEC26");
  // The date is a number in the order year, month, day: 26 x 10000 + 12 x 100 + 30 = 261230.
  EXPECT_FLOAT_EQ(stored.sys_date, 261230);
  EXPECT_EQ(stored.sys_month, 12);
  // 365 x 1926 + INT(1925 / 4) + 28 x 11 + 26 (offset of December) + 30.
  EXPECT_FLOAT_EQ(stored.sys_day_number, 703835);
  // The name is 21 characters long, so cutting the field there keeps any padding behind it out of
  // the comparison.
  EXPECT_EQ(stored.sys_name.substr(0, 21), "JANE DOE DISTRIBUTING");
}

// Text block n comes from record n + 1 of the system file, in lines of 64 bytes. With only the
// first record on file the blocks stay empty, and a record of blanks also gives empty lines.
TEST(FileSetTest, TextBlocksByRecordCount) {
  auto block_record = [](const std::string& a, const std::string& b) {
    std::string record(256, ' ');
    // As many characters are taken out as are put in, so the record keeps its 256 bytes and the
    // second text stays at offset 64.
    record.replace(0, a.size(), a);
    record.replace(64, b.size(), b);
    return record;
  };
  {
    Scenario s;
    testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
    StartUp(s.program);
    for (const auto& block : s.program.tables.TextBlocks)
      for (const auto& line : block) EXPECT_TRUE(line.empty());
  }
  {
    Scenario s;
    testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
    RandomFile file(s.dir.File("DSYS.FLE"), 256);
    file.Write(2, block_record("THANK YOU FOR YOUR ORDER", "CALL US  ANY TIME"));
    file.Write(3, std::string(256, ' '));
    // The file is closed first so that the records are on disk when StartUp reads them.
    file.Close();
    StartUp(s.program);
    EXPECT_EQ(s.program.tables.TextBlocks[1][0], "THANK YOU FOR YOUR ORDER");
    // The line ends at the first double blank, so "ANY TIME" is dropped.
    EXPECT_EQ(s.program.tables.TextBlocks[1][1], "CALL US");
    EXPECT_TRUE(s.program.tables.TextBlocks[2][0].empty());
  }
}

// With an empty directory the start creates the files and falls back on defaults: no products, a
// zero tax rate, foreground colour 7 and no price file name.
TEST(FileSetTest, MissingFilesAreCreatedEmptyAndTheProgramRuns) {
  Scenario s;
  StartUp(s.program);
  EXPECT_TRUE(s.dir.Exists("DSYS.FLE"));
  EXPECT_TRUE(s.dir.Exists("PRODUCT.FLE"));
  EXPECT_EQ(s.program.files.ProductCount, 0);
  EXPECT_EQ(s.program.tables.TaxRate[0], 0);
  EXPECT_EQ(s.program.editor.NormalColors.fg, 7);
  EXPECT_EQ(s.program.files.PriceFileName, "");
}

TEST(FileSetTest, PriceFileNameInTheBanner) {
  Scenario s;
  testing::WriteSystemFile(s.dir.path(), [](SystemRecord& sys) {
    testing::TypicalDistributor(sys);
    sys.sys_state = "OR";
  });
  testing::AppendProduct(s.dir.path(), ProductLayout::kStandalone, [](ProductRecord& p) {
    p.prod_stock_no = "A100";
    p.prod_status = "A";
  });
  testing::AppendProduct(s.dir.path(), ProductLayout::kStandalone, [](ProductRecord& p) {
    // This stock number marks the record whose description names the price file. The record still
    // counts as a product, hence the count of 2 below.
    p.prod_stock_no = "$&$&$&$&";
    p.prod_status = "A";
    p.SetDescriptionText("JAN 2027 CATALOG");
  });
  EXPECT_FALSE(s.Run(""));
  EXPECT_EQ(s.program.files.PriceFileName, "JAN 2027 CATALOG");
  EXPECT_EQ(s.program.files.ProductCount, 2);
  EXPECT_EQ(s.Line(1), "PROGRAM VO001020 VERSION  6.04 USING THE JAN 2027 CATALOG PRICE FILE");
}

TEST(FileSetTest, SuiteOpensItsFilesInTheKumroDirectory) {
  Scenario s(Edition::kSuite);
  testing::WriteSystemFile(s.dir.path(), [](SystemRecord& sys) {
    testing::TypicalDistributor(sys);
    sys.sys_options = "NNNNNY";
    sys.sys_date = 261115;
    sys.sys_month = 11;
  });
  RandomFile accounts(s.dir.File("ACCOUNTS.FLE"), 128);
  // Writing only record 3 makes the file three records long, and the account count follows the
  // length, not the records filled in.
  accounts.Write(3, std::string(128, ' '));
  accounts.Close();
  StartUp(s.program);
  EXPECT_EQ(s.program.files.AccountCount, 3);
  EXPECT_TRUE(s.program.files.audit_trail.IsOpen());
  EXPECT_TRUE(s.dir.Exists("BACKORDR.FLE"));
  EXPECT_TRUE(s.dir.Exists("AUDTRL.FLE"));
  // The suite keeps the stored working date.
  EXPECT_EQ(s.program.sys.sys_date, 261115);
  EXPECT_EQ(s.program.date.MonthColumn, 11);
  EXPECT_EQ(s.Line(12), "                          INITIALIZING - PLEASE WAIT");
  EXPECT_EQ(s.console.screen().At(12, 27), (Cell{'I', 16, 7}));
}

}  // namespace
}  // namespace kumro

namespace kumro {
namespace {

// A data file that cannot be opened ends in the error report, not a crash.
TEST(FileSetTest, AFileThatCannotBeOpenedIsReported) {
  for (const char* name : {"DSYS.FLE", "PRODUCT.FLE"}) {
    testing::Scenario s;
    testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
    // A directory under the file's name makes the open fail while the name exists, so the file
    // can't simply be created as a missing one would be. Whatever file is there has to go first;
    // removing one that does not exist does no harm.
    std::filesystem::remove(s.dir.path() / name);
    std::filesystem::create_directory(s.dir.path() / name);
    const auto outcome = s.Run("S{Enter}");
    // The outcome is dereferenced next, so the test must stop here if there is none.
    ASSERT_TRUE(outcome) << name;
    EXPECT_TRUE(outcome->error) << name;
    EXPECT_EQ(s.Line(1), "PROGRAM VO001020 VERSION  6.04") << name;
    EXPECT_NE(s.Line(3).find("ERROR CODE = "), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace kumro
