// kumro-data check.
#include <gtest/gtest.h>

#include <functional>

#include "tool_runner.h"

namespace kumro::testing {
namespace {

// The demo's first records: 1 the price file, 2 "1001", 3 "1002", 4 "1005",
// 5 "1010"; 34 records of 68 bytes in all.
constexpr size_t kLength = 68;
// Records count from 1 and offsets from 0, so At(3, 24) = 2 x 68 + 24 = 160. Record 0 is not
// allowed: the unsigned subtraction would wrap round.
size_t At(size_t record, size_t offset) { return (record - 1) * kLength + offset; }

// Maps each file name in the set to its whole contents, so comparing two snapshots shows a file
// added, removed or changed in any byte. The map also puts the names in order, which
// directory_iterator does not promise. Subdirectories are not descended into.
std::map<std::string, std::string> Snapshot(const std::string& set) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(set))
    files[entry.path().filename().string()] = ReadFile(entry.path().string());
  return files;
}

TEST(ToolCheck, ACleanDataSetHasNoProblems) {
  for (const std::vector<std::string>& make :
       {std::vector<std::string>{"init"}, {"demo"}, {"--suite", "init"}, {"--suite", "demo"}}) {
    // A new directory for each round: init and demo refuse a directory that already holds a data
    // set.
    TempDir dir;
    std::vector<std::string> args = make;
    args.push_back(dir.File("set"));
    ASSERT_EQ(RunTool(args).status, 0);
    std::vector<std::string> check = {"--dir", dir.File("set"), "check"};
    // The layout is not taken from the data set: a suite set checked without --suite is refused,
    // so the option has to go along with the one used to make it.
    if (make[0] == "--suite") check.insert(check.begin(), "--suite");
    const ToolRun run = RunTool(check);
    EXPECT_EQ(run.status, 0) << make.back() << ": " << run.out << run.err;
    EXPECT_EQ(run.out, "no problems found\n");
  }
}

// One way to spoil a fresh demo set, with the text that check must then print.
struct Damage {
  const char* what;
  // products and system are the contents of PRODUCT.FLE and DSYS.FLE in memory, which the test
  // writes back afterwards. Damage to these two files must be made there, as a change made to them
  // on disk through set would be overwritten; set is for the other files.
  std::function<void(std::string& products, std::string& system, const std::string& set)> apply;
  // Looked for as a part of the output, so it need not be the whole line.
  const char* finding;
};

TEST(ToolCheck, ReportsDamageAndChangesNothing) {
  // Sizes and offsets follow from the record lengths. Three bytes added to 34 x 68 = 2312 give the
  // 2315 of the first case, and in DSYS.FLE, with records of 256 bytes, 256 + 70 is offset 70 of
  // record 2.
  const Damage damages[] = {
      {"product file cut short", [](std::string& p, std::string&, const std::string&) { p += "\x01\x02\x03"; },
       "PRODUCT.FLE is 2315 bytes, not a whole number of 68-byte records"},
      {"status", [](std::string& p, std::string&, const std::string&) { p[At(3, 24)] = 'X'; },
       "PRODUCT.FLE record 3 (stock number \"1002\"): status \"X\" is not one of I A Z T Y D"},
      {"case quantity",
       [](std::string& p, std::string&, const std::string&) {
         // Two zero bytes make the 16-bit quantity 0, just under the lowest one allowed.
         Put(p, At(4, 61), Bytes({0, 0}));
       },
       "PRODUCT.FLE record 4 (stock number \"1005\"): case quantity 0 is below 1"},
      {"tax category", [](std::string& p, std::string&, const std::string&) { p[At(5, 63)] = '5'; },
       "PRODUCT.FLE record 5 (stock number \"1010\"): tax category \"5\" is not one of 0 1 2 3 9"},
      {"group",
       [](std::string& p, std::string&, const std::string&) {
         // The low byte comes first: 41 + 0 x 256 = 41, one above the highest group.
         Put(p, At(2, 53), Bytes({41, 0}));
       },
       "PRODUCT.FLE record 2 (stock number \"1001\"): group 41 is outside 0 to 40"},
      {"duplicate", [](std::string& p, std::string&, const std::string&) { Put(p, At(5, 25), "1001    "); },
       "PRODUCT.FLE: stock number \"1001\" is on more than one record (2, 5)"},
      {"blank stock number", [](std::string& p, std::string&, const std::string&) { Put(p, At(3, 25), "        "); },
       "PRODUCT.FLE record 3: a blank stock number with data"},
      {"lower case", [](std::string& p, std::string&, const std::string&) { Put(p, At(3, 25), "abc     "); },
       "PRODUCT.FLE record 3 (stock number \"abc\"): stock number \"abc\" has lower-case letters"},
      {"MBF below range",
       [](std::string& p, std::string&, const std::string&) {
         // An MBF single has its exponent in the last byte, with a bias of 129 for a mantissa of
         // 1.x. Exponent byte 1 thus stands for 2^(1 - 129) = 2^-128, smaller than the least
         // normal IEEE single, 2^-126.
         Put(p, At(2, 35), Bytes({0, 0, 0, 1}));
       },
       "PRODUCT.FLE record 2 (stock number \"1001\"): pv is stored in a form below the number range"},
      {"implausible amount",
       [](std::string& p, std::string&, const std::string&) {
         // Exponent 0x82 gives 2^(130 - 129) = 2. The top bit of the byte before it is the sign
         // and the other mantissa bits are zero, so the value is -2.
         Put(p, At(2, 47), Bytes({0, 0, 0x80, 0x82}));
       },
       "PRODUCT.FLE record 2 (stock number \"1001\"): srp -2 is not a plausible amount"},
      {"printer port", [](std::string&, std::string& s, const std::string&) { s[170] = '3'; },
       "DSYS.FLE record 1: printer port \"3\" is not 1 or 2"},
      {"tax rate",
       [](std::string&, std::string& s, const std::string&) {
         // Exponent 0x80 gives 2^(128 - 129) = 0.5, with a mantissa of exactly 1.
         Put(s, 90, Bytes({0, 0, 0, 0x80}));
       },
       "DSYS.FLE record 1: sys_tax_general 0.5 is outside 0 to 0.0999"},
      {"last invoice number",
       [](std::string&, std::string& s, const std::string&) {
         // Exponent 0x84 gives 2^3. 0x48 is 1001000b, which behind the implied leading 1 makes
         // 1.1001b = 1.5625, and 1.5625 x 8 = 12.5: inside the range, but not whole.
         Put(s, 118, Bytes({0, 0, 0x48, 0x84}));
       },
       "DSYS.FLE record 1: last invoice number 12.5 is not a whole number from 0 to 32767; the program refuses to "
       "start on it: \"kumro-data set-system last_invoice=N\" sets it"},
      {"finished invoice above the stored number",
       [](std::string&, std::string&, const std::string& set) {
         // The demo's last invoice is 1000.
         WriteFile(set + "/ORDER.FLE", "A\r\nB\r\nC\r\nD\r\n \r\n04JAN27 INVOICE  1001\r\n \r\n\f\r\n");
       },
       "ORDER.FLE holds finished invoice 1001, above the last invoice number 1000 in DSYS.FLE (the run that gave "
       "the number ended before storing it); the program sets the last invoice number to 1001 at its next start"},
      {"text block", [](std::string&, std::string& s, const std::string&) { s[256 + 70] = '\0'; },
       "DSYS.FLE record 2 (text block 1) line 2 holds control characters"},
      {"system file cut short", [](std::string&, std::string& s, const std::string&) { s.resize(300); },
       "DSYS.FLE is 300 bytes, not a whole number of 256-byte records"},
      {"index out of step",
       [](std::string& p, std::string&, const std::string&) {
         // A product appended behind the index service's back.
         std::string record = p.substr(At(2, 0), kLength);
         // A copy of record 2 under its old number would be a duplicate, so it gets a number of
         // its own.
         Put(record, 25, "9999    ");
         p += record;
       },
       "PRODUCT.IDX is out of step with PRODUCT.FLE"},
      {"index missing",
       [](std::string&, std::string&, const std::string& set) { std::filesystem::remove(set + "/PRODUCT.IDX"); },
       "PRODUCT.IDX is missing"},
      {"index damaged",
       [](std::string&, std::string&, const std::string& set) { WriteFile(set + "/PRODUCT.IDX", "not an index"); },
       "PRODUCT.IDX is damaged"},
  };
  // Each damage gets its own demo set, so that no finding can come from an earlier entry.
  for (const Damage& d : damages) {
    TempDir dir;
    const std::string set = dir.File("demo");
    ASSERT_EQ(RunTool({"demo", set}).status, 0);
    std::string products = ReadFile(set + "/PRODUCT.FLE");
    std::string system = ReadFile(set + "/DSYS.FLE");
    // The order matters: both files are read before the damage and written back after it, even
    // when apply left them alone.
    d.apply(products, system, set);
    WriteFile(set + "/PRODUCT.FLE", products);
    WriteFile(set + "/DSYS.FLE", system);
    // Taken after the damage and before the check, so that only what check itself does can make a
    // difference.
    const auto before = Snapshot(set);

    const ToolRun run = RunTool({"--dir", set, "check"});
    EXPECT_EQ(run.status, 1) << d.what;
    // A search and not a comparison, so other findings caused by the same damage do not fail the
    // test.
    EXPECT_NE(run.out.find(d.finding), std::string::npos) << d.what << ":\n" << run.out << run.err;
    EXPECT_EQ(run.out.find("no problems found"), std::string::npos) << d.what;
    EXPECT_EQ(Snapshot(set), before) << d.what;
  }
}

// An ORDER.FLE whose number is stored, one left unfinished, and one holding
// invoice 32767 after the number was stored as 0, are in order.
TEST(ToolCheck, AFinishedInvoiceWhoseNumberIsStoredIsNoProblem) {
  // number fills five columns, padded on the left as in " 1000". end is the form feed line that
  // marks the invoice as finished, or empty to leave it unfinished. last_invoice is a set-system
  // argument, or null to keep the demo's 1000.
  const struct {
    const char* number;
    const char* end;
    const char* last_invoice;
  } cases[] = {{" 1000", "\f\r\n", nullptr}, {" 1001", "", nullptr}, {"32767", "\f\r\n", "last_invoice=0"}};
  for (const auto& c : cases) {
    TempDir dir;
    const std::string set = dir.File("demo");
    ASSERT_EQ(RunTool({"demo", set}).status, 0);
    if (c.last_invoice) {
      ASSERT_EQ(RunTool({"--dir", set, "set-system", c.last_invoice}).status, 0);
    }
    // " 1001" is above the stored 1000 and passes only because no form feed follows it; with one,
    // it is the finding in the damage table above.
    WriteFile(set + "/ORDER.FLE", std::string("A\r\nB\r\nC\r\nD\r\n \r\n04JAN27 INVOICE ") + c.number + "\r\n" + c.end);
    const ToolRun run = RunTool({"--dir", set, "check"});
    EXPECT_EQ(run.out, "no problems found\n") << c.number << c.end;
  }
}

TEST(ToolCheck, OneFindingPerProblemAndACount) {
  TempDir dir;
  const std::string set = dir.File("demo");
  ASSERT_EQ(RunTool({"demo", set}).status, 0);
  std::string products = ReadFile(set + "/PRODUCT.FLE");
  // Neither byte belongs to a stock number, so the index stays in step and adds no finding of its
  // own.
  products[At(3, 24)] = 'X';
  products[At(5, 63)] = '5';
  WriteFile(set + "/PRODUCT.FLE", products);
  const ToolRun run = RunTool({"--dir", set, "check"});
  EXPECT_EQ(run.status, 1);
  // The whole output is compared, which fixes the order of the findings, the count line at the
  // end, and that nothing is reported twice.
  EXPECT_EQ(run.out,
            "PRODUCT.FLE record 3 (stock number \"1002\"): status \"X\" is not one of I A Z T Y D\n"
            "PRODUCT.FLE record 5 (stock number \"1010\"): tax category \"5\" is not one of 0 1 2 3 9\n"
            "2 problems found\n");
}

TEST(ToolCheck, SuiteCountsThatWouldOverwriteEntries) {
  TempDir dir;
  const std::string set = dir.File("suite");
  ASSERT_EQ(RunTool({"--suite", "init", set}).status, 0);
  // 64 bytes are two records of 32. A new set has zero in its counts, so the next entry would go
  // to record 0 + 1 = 1, which is taken.
  WriteFile(set + "/SORDER.FLE", std::string(2 * 32, '\0'));  // two entries, count still 0
  // One byte more than a single 16-byte record.
  WriteFile(set + "/BACKORDR.FLE", std::string(17, '\0'));
  const ToolRun run = RunTool({"--suite", "--dir", set, "check"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("SORDER.FLE holds 2 records, but sys_saved_order_count is 0: the next entry would "
                         "overwrite record 1"),
            std::string::npos)
      << run.out;
  // Both findings come from the same run: check goes on to the other files after the first
  // problem.
  EXPECT_NE(run.out.find("BACKORDR.FLE is 17 bytes, not a whole number of 16-byte records"), std::string::npos);
}

TEST(ToolCheck, ReportsLowerCaseInTheDistributorsNameAndAddress) {
  // A state stored as "il" never equals the "IL" keyed for a customer, so
  // every order would be taken as out of state.
  TempDir dir;
  const std::string set = dir.File("demo");
  ASSERT_EQ(RunTool({"demo", set}).status, 0);
  std::string system = ReadFile(set + "/DSYS.FLE");
  // Padded to 13 characters, so the city fills offsets 54 to 66 and ends right before the state at
  // 67. The finding shows it without the padding.
  Put(system, 54, "Springfield  ");
  Put(system, 67, "il");
  WriteFile(set + "/DSYS.FLE", system);
  const ToolRun run = RunTool({"--dir", set, "check"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "DSYS.FLE record 1: sys_city \"Springfield\" has lower-case letters (the program keys them in "
            "capitals; a customer's state is compared with sys_state letter for letter)\n"
            "DSYS.FLE record 1: sys_state \"il\" has lower-case letters (the program keys them in capitals; a "
            "customer's state is compared with sys_state letter for letter)\n"
            "2 problems found\n");
}

}  // namespace
}  // namespace kumro::testing
