// kumro-data import-products and export-products.
#include <gtest/gtest.h>

#include "records/product_index_service.h"
#include "tool_runner.h"

namespace kumro::testing {
namespace {

// how holds the options and the command; the directory goes last, where init and demo take it.
std::string MakeSet(const TempDir& dir, const std::string& name, const std::vector<std::string>& how) {
  const std::string set = dir.File(name);
  std::vector<std::string> args = how;
  args.push_back(set);
  const ToolRun run = RunTool(args);
  EXPECT_EQ(run.status, 0) << run.err;
  return set;
}

// The packed description "AB": the first word holds A (14), B (15) and a
// blank (0) in base 40, 14 + 15 x 40 = 614 = 0x0266; the other nine words
// hold blanks only, zero.
std::string PackedAB() {
  // The word 0x0266 is stored low byte first.
  std::string packed(20, '\0');
  packed[0] = 0x66;
  packed[1] = 0x02;
  return packed;
}

TEST(ToolImport, WritesTheRecordAsLaidOutAndRegistersIt) {
  TempDir dir;
  const std::string set = MakeSet(dir, "set", {"init"});
  // Columns in an order of their own.
  WriteFile(dir.File("in.csv"),
            "tax_category,stock_no,pv,bv,wholesale,srp,description,case_qty,group,handling,eaches_pct,"
            "reduction_pct,status,on_hand\r\n"
            "2,AB12,1.5,2,10,0.5,AB,6,3,1.50,2.5,10,A,0\r\n");
  // The cells have to find their fields by the heading, not by position, as the columns are out of
  // the record's order.
  const ToolRun run = RunTool({"--dir", set, "import-products", dir.File("in.csv")});
  ASSERT_EQ(run.status, 0) << run.err;

  // Zeros stand for the fields not put in below, among them the on hand of 0.
  std::string expected(68, '\0');
  Put(expected, 0, PackedAB());
  expected[24] = 'A';
  Put(expected, 25, "AB12    ");
  // The number format has its exponent in the last byte, 129 for 2^0, and the mantissa before it,
  // low byte first. The leading 1 is not stored and its bit holds the sign, so the .1b of 1.5
  // becomes 0x40 in the third byte.
  Put(expected, 35, Bytes({0x00, 0x00, 0x40, 0x81}));  // 1.5 = 1.1b x 2^0
  Put(expected, 39, Bytes({0x00, 0x00, 0x00, 0x82}));  // 2
  Put(expected, 43, Bytes({0x00, 0x00, 0x20, 0x84}));  // 10 = 1.01b x 2^3
  // 2^-1 has exponent 129 - 1 = 0x80; the mantissa is zero because the leading 1 is implied.
  Put(expected, 47, Bytes({0x00, 0x00, 0x00, 0x80}));  // 0.5
  Put(expected, 53, Bytes({3, 0}));                    // group
  Put(expected, 59, Bytes({10, 0}));                   // reduction 10 %
  Put(expected, 61, Bytes({6, 0}));                    // case quantity
  expected[63] = '2';
  // Integers take two bytes, low byte first: 2.5 % is 250 hundredths.
  Put(expected, 64, Bytes({250, 0}));  // eaches 2.5 % in hundredths
  Put(expected, 66, Bytes({150, 0}));  // handling 1.50 in cents
  EXPECT_EQ(ReadFile(set + "/PRODUCT.FLE"), expected);

  // Opens the index the import left beside the file, with the record length of 68. The first
  // request makes the service load it, and last_load tells whether it matched PRODUCT.FLE.
  ProductIndexService service(set + "/", 68);
  service.Request("1");
  EXPECT_EQ(service.last_load(), ProductIndexService::LoadResult::kValid);
  // Looks up a stock number padded to 8 characters; the answer is the record number, set right in
  // 8 columns.
  EXPECT_EQ(service.Request("3AB12    "), "       1");
}

TEST(ToolImport, ColumnsLeftOutTakeWhatANewProductGets) {
  TempDir dir;
  const std::string set = MakeSet(dir, "set", {"init"});
  // "-" takes the rows from standard input. These lines end in a bare line feed, where other tests
  // use CR LF; both are accepted.
  const ToolRun run = RunTool({"--dir", set, "import-products", "-"}, "stock_no\nZ9\n");
  ASSERT_EQ(run.status, 0) << run.err;
  // Status "A", case quantity 1, tax category "0"; everything else zero.
  std::string expected(68, '\0');
  expected[24] = 'A';
  Put(expected, 25, "Z9      ");
  Put(expected, 61, Bytes({1, 0}));
  expected[63] = '0';
  EXPECT_EQ(ReadFile(set + "/PRODUCT.FLE"), expected);
}

TEST(ToolImport, SuiteRecordsTakeTheWorkingDateTagAndStockCopy) {
  TempDir dir;
  // --suite is given to init and again to the import, and comes before the command.
  const std::string set = MakeSet(dir, "set", {"--suite", "init"});
  // Working date 270104: 2^18 x (1 + 7960 / 2^18), mantissa 7960 x 32 =
  // 0x03E300, MBF exponent 18 + 129 = 0x93. Product tag 0x1234.
  std::string system = ReadFile(set + "/DSYS.FLE");
  // The four bytes are the working date as a single, low byte first: 270104 - 262144 = 7960 is
  // what is left after 2^18.
  Put(system, 166, Bytes({0x00, 0xE3, 0x03, 0x93}));
  Put(system, 202, Bytes({0x34, 0x12}));
  WriteFile(set + "/DSYS.FLE", system);

  const ToolRun run = RunTool({"--suite", "--dir", set, "import-products", "-"}, "stock_no,on_hand\r\nQ1,5\r\n");
  ASSERT_EQ(run.status, 0) << run.err;
  // A suite record is 128 bytes; its first 64 hold status, stock number, case quantity and tax
  // category at the standalone offsets.
  std::string expected(128, '\0');
  expected[24] = 'A';
  Put(expected, 25, "Q1      ");
  Put(expected, 33, Bytes({5, 0}));
  Put(expected, 61, Bytes({1, 0}));
  expected[63] = '0';
  // The same four bytes as in DSYS.FLE: the date is carried over unchanged.
  Put(expected, 64, Bytes({0x00, 0xE3, 0x03, 0x93}));  // last date
  Put(expected, 68, Bytes({0x34, 0x12}));              // tag
  // The on_hand cell is stored twice, here and at 33. This copy keeps the starting count.
  Put(expected, 78, Bytes({5, 0}));                    // on hand when added
  // Text fields left empty are blanks, so zeros would be wrong here.
  Put(expected, 84, "    ");                           // reserved text and flag
  Put(expected, 92, "Q1      ");                       // the stock number again
  // 2701 is 0x0A8D, stored low byte first.
  Put(expected, 102, Bytes({0x8D, 0x0A}));             // 2701 = INT(270104 / 100)
  EXPECT_EQ(ReadFile(set + "/PRODUCT.FLE"), expected);
}

TEST(ToolImport, ABadRowWritesNothingAndEveryBadLineIsNamed) {
  TempDir dir;
  // The demo set is used because it already has products, so a stock number can clash with the
  // file and the file has contents to lose.
  const std::string set = MakeSet(dir, "set", {"demo"});  // holds 1001
  const std::string products = ReadFile(set + "/PRODUCT.FLE");
  const std::string index = ReadFile(set + "/PRODUCT.IDX");
  WriteFile(dir.File("bad.csv"),
            "stock_no,description,tax_category,case_qty,pv\r\n"  // 1
            "G1,GOOD ONE,0,1,1\r\n"                              // 2
            "TOOLONG99,X,0,1,1\r\n"                              // 3 stock number of 9
            "G2,ABCDEFGHIJKLMNOPQRSTUVWXYZ,0,1,1\r\n"            // 4 description of 26
            "G3,OK,7,1,1\r\n"                                    // 5 tax category 7
            "G4,OK,0,1,1.2.3\r\n"                                // 6 bad number
            "G1,AGAIN,0,1,1\r\n"                                 // 7 repeats line 2
            "1001,ON FILE,0,1,1\r\n"                             // 8 already in the data set
            "G5,\"TWO\r\nLINES\",0,1,1\r\n"                      // 9-10 a line end cannot be packed
            "G6,FINE,0,0,1\r\n"                                  // 11 case quantity 0
            "G7,FINE,3,2,1\r\n");                                // 12
  // All rows are read before anything is written: the good rows 2 and 12 must not be imported on
  // account of the eight bad ones.
  const ToolRun run = RunTool({"--dir", set, "import-products", dir.File("bad.csv")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  const std::string name = dir.File("bad.csv");
  const struct {
    int line;
    const char* reason;
  } expected[] = {{3, "stock number \"TOOLONG99\" is 9 characters; at most 8 fit"},
                  {4, "is 26 characters; at most 25 fit"},
                  {5, "tax category \"7\" is not one of 0 1 2 3 9"},
                  {6, "pv \"1.2.3\" is not a number"},
                  {7, "stock number \"G1\" is already on line 2"},
                  {8, "stock number \"1001\" is already in PRODUCT.FLE (record 2)"},
                  {9, "cannot be stored"},
                  {11, "case quantity 0 is below 1"}};
  for (const auto& e : expected) {
    const std::string prefix = name + ":" + std::to_string(e.line) + ": ";
    const size_t at = run.err.find(prefix);
    ASSERT_NE(at, std::string::npos) << "line " << e.line << " not named in\n" << run.err;
    // Cuts the message at its line end, so that the reason must stand on the line that names the
    // row and not on a later one.
    EXPECT_NE(run.err.substr(at, run.err.find('\n', at) - at).find(e.reason), std::string::npos)
        << "line " << e.line << ": " << run.err;
  }
  for (int good : {2, 10, 12}) EXPECT_EQ(run.err.find(name + ":" + std::to_string(good) + ":"), std::string::npos);
  EXPECT_NE(run.err.find("nothing imported: 8 lines have problems"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFile(set + "/PRODUCT.FLE"), products);
  EXPECT_EQ(ReadFile(set + "/PRODUCT.IDX"), index);
}

TEST(ToolImport, HeaderProblemsWriteNothing) {
  TempDir dir;
  const std::string set = MakeSet(dir, "set", {"init"});
  const struct {
    const char* csv;
    const char* reason;
  } cases[] = {
      {"stock_no,colour\r\nA1,RED\r\n", "unknown column \"colour\""},
      {"description\r\nSOAP\r\n", "no stock_no column"},
      {"stock_no,stock_no\r\nA1,A1\r\n", "named twice"},
      {"stock_no,last_date\r\nA1,270104\r\n", "belongs to the suite layout"},
      {"", "no header row"},
      {"stock_no\r\nA1,EXTRA\r\n", "has 2 cells; the header has 1"},
  };
  // All cases share one data set, which works because none of them may write: PRODUCT.FLE must
  // still be empty after each.
  for (const auto& c : cases) {
    const ToolRun run = RunTool({"--dir", set, "import-products", "-"}, c.csv);
    EXPECT_EQ(run.status, 1) << c.csv;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.csv << "\n" << run.err;
    EXPECT_EQ(ReadFile(set + "/PRODUCT.FLE"), "") << c.csv;
  }
}

TEST(ToolImport, ReplaceMakesTheRowsTheWholeFile) {
  TempDir dir;
  const std::string set = MakeSet(dir, "set", {"demo"});
  // 1001 is already in the demo's file, which a plain import refuses; with --replace the old
  // records do not count.
  const ToolRun run = RunTool({"--dir", set, "import-products", "-", "--replace"}, "stock_no\r\n1001\r\nN2\r\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(set + "/PRODUCT.FLE").size(), 2u * 68);
  ProductIndexService service(set + "/", 68);
  service.Request("1");
  EXPECT_EQ(service.last_load(), ProductIndexService::LoadResult::kValid);
  EXPECT_EQ(service.size(), 2u);
  // N2 was the second row, so it is record 2: the records follow the order of the rows.
  EXPECT_EQ(service.Request("3N2      "), "       2");
}

TEST(ToolExport, WritesTheColumnsWithQuotingAndUnits) {
  TempDir dir;
  const std::string set = MakeSet(dir, "set", {"init"});
  // The description holds a comma, so it has to be quoted here and again on the way out.
  ASSERT_EQ(RunTool({"--dir", set, "import-products", "-"},
                    "stock_no,description,pv,handling,eaches_pct\r\nS1,\"SOAP, LAVENDER\",1.25,2,0.5\r\n")
                .status,
            0);
  const ToolRun run = RunTool({"--dir", set, "export-products"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Handling 2 and eaches 0.5 come back as 2.00 and 0.50, while P.V. is written without padding.
  // Raw is empty because the other cells give back the whole record, and so the row ends in a
  // comma.
  EXPECT_EQ(run.out,
            "stock_no,description,status,on_hand,pv,bv,wholesale,srp,case_qty,tax_category,group,handling,"
            "eaches_pct,reduction_pct,raw\r\n"
            "S1,\"SOAP, LAVENDER\",A,0,1.25,0,0,0,1,0,0,2.00,0.50,0,\r\n");
  // To a file as well.
  ASSERT_EQ(RunTool({"--dir", set, "export-products", dir.File("out.csv")}).status, 0);
  EXPECT_EQ(ReadFile(dir.File("out.csv")), run.out);
}

// Export then import into a fresh data set gives PRODUCT.FLE byte for byte.
void ExpectRoundTrip(const TempDir& dir, const std::string& set, const std::vector<std::string>& layout) {
  // layout is empty or holds --suite and starts each command line, so that both data sets are read
  // in the same layout. An ASSERT that fails in this helper ends the helper, not the test that
  // called it.
  std::vector<std::string> export_args = layout;
  for (const char* a : {"--dir", set.c_str(), "export-products", "-"}) export_args.push_back(a);
  const ToolRun exported = RunTool(export_args);
  ASSERT_EQ(exported.status, 0) << exported.err;

  // The name is fixed, so call this once for each TempDir.
  const std::string fresh = dir.File("fresh");
  std::vector<std::string> init_args = layout;
  init_args.push_back("init");
  init_args.push_back(fresh);
  ASSERT_EQ(RunTool(init_args).status, 0);
  std::vector<std::string> import_args = layout;
  for (const char* a : {"--dir", fresh.c_str(), "import-products", "-"}) import_args.push_back(a);
  // What the export printed goes in unchanged as standard input.
  const ToolRun imported = RunTool(import_args, exported.out);
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(ReadFile(fresh + "/PRODUCT.FLE"), ReadFile(set + "/PRODUCT.FLE"));

  // Equal bytes in PRODUCT.FLE say nothing of the other files, so the new data set is checked as a
  // whole too.
  std::vector<std::string> check_args = layout;
  for (const char* a : {"--dir", fresh.c_str(), "check"}) check_args.push_back(a);
  const ToolRun check = RunTool(check_args);
  EXPECT_EQ(check.status, 0) << check.out;
}

TEST(ToolRoundTrip, DemoOfBothLayouts) {
  for (const std::vector<std::string>& layout : {std::vector<std::string>{}, std::vector<std::string>{"--suite"}}) {
    // A new directory for each layout, since both rounds use the names demo and fresh.
    TempDir dir;
    std::vector<std::string> args = layout;
    args.push_back("demo");
    const std::string set = MakeSet(dir, "demo", args);
    ExpectRoundTrip(dir, set, layout);
  }
}

TEST(ToolRoundTrip, BytesTheColumnsCannotCarryTravelInRaw) {
  TempDir dir;
  const std::string set = MakeSet(dir, "demo", {"demo"});
  std::string products = ReadFile(set + "/PRODUCT.FLE");
  // Record n starts at (n - 1) x 68, so record 2, which is 1001, starts at 68.
  products[1 * 68 + 20] = 0x12;                                 // record 2: a reserved integer set
  Put(products, 2 * 68 + 35, Bytes({0x05, 0x00, 0x00, 0x00}));  // record 3: a zero P.V. with mantissa bits
  products += std::string(68, '\0');                            // a zero-filled record, as a gap leaves
  WriteFile(set + "/PRODUCT.FLE", products);

  const ToolRun exported = RunTool({"--dir", set, "export-products"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  // Only those three rows carry a raw cell (a row without one ends in ",").
  std::vector<std::string> with_raw;
  size_t start = 0;
  // Splits at CR LF, which holds as long as no cell contains a line end; descriptions cannot, as
  // the import refuses them.
  for (size_t end; (end = exported.out.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string line = exported.out.substr(start, end - start);
    // The heading ends in "raw" and not in a comma, so it is collected too; that is why "stock_no"
    // leads the expected list. The zero-filled record has no stock number and gives the empty
    // string at its end.
    if (line.back() != ',') with_raw.push_back(line.substr(0, line.find(',')));
  }
  EXPECT_EQ(with_raw, (std::vector<std::string>{"stock_no", "1001", "1002", ""}));
  // The import must take these three records from their raw cells, or the files would differ in
  // the bytes changed above.
  ExpectRoundTrip(dir, set, {});
}

TEST(ToolImport, NamesAValueAsItWasTyped) {
  // 99999999999 is stored as the nearest single, 99999997952; the message
  // quotes what the user wrote.
  TempDir dir;
  // The data set starts empty, so the last check can ask for an empty PRODUCT.FLE.
  const std::string set = MakeSet(dir, "set", {"init"});
  const ToolRun run = RunTool({"--dir", set, "import-products", "-"},
                              "stock_no,pv,srp,case_qty,group\r\n"
                              "A1,99999999999,1,1,0\r\n"
                              "A2,1,-0.50,1,0\r\n"
                              "A3,1,1,00,0\r\n"
                              "A4,1,1,1,041\r\n");
  EXPECT_EQ(run.status, 1);
  const struct {
    int line;
    const char* reason;
  } expected[] = {{2, "pv 99999999999 is not a plausible amount (0 to 999999.99)"},
                  {3, "srp -0.50 is not a plausible amount"},
                  {4, "case quantity 00 is below 1"},
                  {5, "group 041 is outside 0 to 40"}};
  // The leading zeros of 00 and 041 and the last zero of -0.50 would be lost if the message
  // printed the parsed value.
  for (const auto& e : expected) {
    // With "-" the messages give "standard input" in place of a file name.
    const std::string line = "standard input:" + std::to_string(e.line) + ": ";
    const size_t at = run.err.find(line);
    ASSERT_NE(at, std::string::npos) << run.err;
    EXPECT_NE(run.err.substr(at, run.err.find('\n', at) - at).find(e.reason), std::string::npos) << run.err;
  }
  // The value as stored must not appear anywhere in the messages, not even beside the typed one.
  EXPECT_EQ(run.err.find("99999997952"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFile(set + "/PRODUCT.FLE"), "");
}

}  // namespace
}  // namespace kumro::testing
