// kumro-data show-system and set-system.
#include <gtest/gtest.h>

#include "tool_runner.h"

namespace kumro::testing {
namespace {

// A system file whose every byte is set (a pattern), with the bits byte of
// sys_default_bits at 0xF4 (retail, cash, other bits set), and three more
// records of text, so that a byte the tool must not touch shows when it does.
std::string PatternedSystemFile() {
  std::string file(4 * 256, '\0');
  for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<char>((i * 7 + 3) & 0xFF);
  file[170] = '1';
  file[174] = 0x5A;
  file[175] = static_cast<char>(0xF4);
  return file;
}

std::string MakeSet(const TempDir& dir) {
  const std::string set = dir.File("set");
  EXPECT_EQ(RunTool({"init", set}).status, 0);
  return set;
}

TEST(ToolSetSystem, ChangesOnlyTheFieldsGivenAndShowSystemReadsThemBack) {
  TempDir dir;
  const std::string set = MakeSet(dir);
  const std::string before = PatternedSystemFile();
  WriteFile(set + "/DSYS.FLE", before);
  const ToolRun run = RunTool({"--dir", set, "set-system", "name=ACME SUPPLY", "street=1 MAIN ST", "city=PEORIA",
                               "state=IL", "zip=61602", "area_code=309", "phone=555-0199", "tax_general=0.0625",
                               "tax_food=0.01", "tax_vitamins=0.05", "tax_medicine=0", "handling_rate=0.125",
                               "handling_basis=wholesale", "terms=cod", "printer_port=2", "last_invoice=250"});
  ASSERT_EQ(run.status, 0) << run.err;

  std::string expected = before;
  Put(expected, 0, "ACME SUPPLY" + std::string(23, ' '));
  Put(expected, 34, "1 MAIN ST" + std::string(11, ' '));
  Put(expected, 54, "PEORIA       ");
  Put(expected, 67, "IL");
  Put(expected, 69, "61602 ");
  Put(expected, 75, "309");
  Put(expected, 78, "555-0199");
  Put(expected, 90, Bytes({0x00, 0x00, 0x00, 0x7D}));   // 0.0625 = 2^-4
  Put(expected, 94, Bytes({0x0A, 0xD7, 0x23, 0x7A}));   // 0.01 (IEEE 3C23D70A)
  Put(expected, 98, Bytes({0xCD, 0xCC, 0x4C, 0x7C}));   // 0.05 (IEEE 3D4CCCCD)
  Put(expected, 102, Bytes({0x00, 0x00, 0x00, 0x00}));  // 0
  Put(expected, 118, Bytes({0x00, 0x00, 0x7A, 0x88}));  // 250 = 61/32 x 2^7
  expected[170] = '2';
  expected[175] = static_cast<char>(0xF1);              // wholesale clears bit 2; COD = 1
  Put(expected, 188, Bytes({0x00, 0x00, 0x00, 0x7E}));  // 0.125 = 2^-3
  EXPECT_EQ(ReadFile(set + "/DSYS.FLE"), expected);

  const ToolRun show = RunTool({"--dir", set, "show-system"});
  ASSERT_EQ(show.status, 0) << show.err;
  EXPECT_EQ(show.out,
            "name=ACME SUPPLY\nstreet=1 MAIN ST\ncity=PEORIA\nstate=IL\nzip=61602\narea_code=309\nphone=555-0199\n"
            "tax_general=0.0625\ntax_food=0.01\ntax_vitamins=0.05\ntax_medicine=0\nhandling_rate=0.125\n"
            "handling_basis=wholesale\nterms=cod\nprinter_port=2\nlast_invoice=250\n");
}

TEST(ToolSetSystem, TermsAndBasisTouchOnlyTheirBits) {
  TempDir dir;
  const std::string set = MakeSet(dir);
  WriteFile(set + "/DSYS.FLE", PatternedSystemFile());
  const struct {
    const char* assignment;
    int bits;
  } cases[] = {{"terms=cash", 0xF4},
               {"terms=net10", 0xF6},
               {"terms=NET30", 0xF7},
               {"handling_basis=wholesale", 0xF3},
               {"handling_basis=retail", 0xF7}};
  for (const auto& c : cases) {
    ASSERT_EQ(RunTool({"--dir", set, "set-system", c.assignment}).status, 0) << c.assignment;
    const std::string bytes = ReadFile(set + "/DSYS.FLE");
    EXPECT_EQ(static_cast<unsigned char>(bytes[175]), c.bits) << c.assignment;
    EXPECT_EQ(bytes[174], 0x5A) << c.assignment;
  }
}

TEST(ToolSetSystem, RefusesABadValueAndWritesNothing) {
  TempDir dir;
  const std::string set = dir.File("demo");
  ASSERT_EQ(RunTool({"demo", set}).status, 0);
  const std::string before = ReadFile(set + "/DSYS.FLE");
  const struct {
    std::vector<std::string> assignments;
    const char* named;
  } cases[] = {
      {{"tax_general=0.1"}, "tax_general"},
      {{"tax_food=-0.01"}, "tax_food"},
      {{"tax_vitamins=abc"}, "tax_vitamins"},
      {{"name=" + std::string(35, 'N')}, "name is 35 characters; at most 34 fit"},
      {{"state=ILL"}, "state"},
      {{"terms=net60"}, "terms"},
      {{"handling_basis=cost"}, "handling_basis"},
      {{"handling_rate=100.5"}, "handling_rate"},  // 100.5 %
      {{"printer_port=3"}, "printer_port"},
      {{"last_invoice=1.5"}, "last_invoice"},
      {{"last_invoice=32768"}, "last_invoice \"32768\" is not a whole number from 0 to 32767"},
      {{"last_invoice=-1"}, "last_invoice"},
      {{"colour=7"}, "unknown field"},
      {{"city"}, "not FIELD=VALUE"},
      {{"city=OK", "city=TWICE"}, "given twice"},
      {{"name=GOOD", "tax_medicine=0.5"}, "tax_medicine"},  // a good one does not get through either
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--dir", set, "set-system"};
    args.insert(args.end(), c.assignments.begin(), c.assignments.end());
    const ToolRun run = RunTool(args);
    EXPECT_EQ(run.status, 1) << c.assignments[0];
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(set + "/DSYS.FLE"), before) << c.assignments[0];
  }
  // At the limits the program itself takes.
  // (A last invoice number of 32767 has the next invoice numbered 1, as 0 does.)
  EXPECT_EQ(RunTool({"--dir", set, "set-system", "tax_general=0.0999", "last_invoice=32767"}).status, 0);
}

TEST(ToolSetSystem, StoresTheNameAndAddressInCapitals) {
  // As the defaults menu keys them: a customer in "PEORIA, IL" is then in
  // the distributor's state, which a stored "il" would never match.
  TempDir dir;
  const std::string set = MakeSet(dir);
  const ToolRun run = RunTool({"--dir", set, "set-system", "name=Acme Supply", "street=1 main st", "city=peoria",
                               "state=il", "zip=k1a0b1", "area_code=309", "phone=555-0199"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string bytes = ReadFile(set + "/DSYS.FLE");
  EXPECT_EQ(bytes.substr(0, 86), "ACME SUPPLY" + std::string(23, ' ') + "1 MAIN ST" + std::string(11, ' ') +
                                     "PEORIA       " + "IL" + "K1A0B1" + "309" + "555-0199");
  const ToolRun show = RunTool({"--dir", set, "show-system"});
  EXPECT_EQ(show.out.substr(0, show.out.find("tax_general")),
            "name=ACME SUPPLY\nstreet=1 MAIN ST\ncity=PEORIA\nstate=IL\nzip=K1A0B1\narea_code=309\nphone=555-0199\n");
  EXPECT_EQ(RunTool({"--dir", set, "check"}).out, "no problems found\n");
}

// handling_rate in the forms the defaults menu takes: 1 or more (either
// sign) is a percentage, less a fraction; more than 100 % is refused. The
// stored singles are the IEEE singles nearest the fractions, read back by
// show-system in their shortest form.
TEST(ToolSetSystem, HandlingRateInTheMenusForms) {
  TempDir dir;
  const std::string set = MakeSet(dir);
  const struct {
    const char* typed;
    int status;
    const char* shown;  // show-system's handling_rate afterwards; nullptr: as before
  } cases[] = {
      {"1.5", 0, "0.015"},     // 1.5 %
      {".015", 0, "0.015"},    // the fraction of 1.5 %
      {"0.5", 0, "0.5"},       // 50 %
      {"-2", 0, "-0.02"},      // a discount of 2 %
      {"100", 0, "100"},       // 100 %, the most, shown as it is given back
      {"-100", 0, "-100"},     // a discount of 100 %
      {"0.99", 0, "0.99"},     // a fraction just below 1
      {"999999", 1, nullptr},  // 9999.99 as a fraction: refused
      {"100.01", 1, nullptr}, {"-100.01", 1, nullptr},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(RunTool({"--dir", set, "set-system", "handling_rate=0.05"}).status, 0);
    const ToolRun run = RunTool({"--dir", set, "set-system", std::string("handling_rate=") + c.typed});
    EXPECT_EQ(run.status, c.status) << c.typed << ": " << run.err;
    const std::string out = RunTool({"--dir", set, "show-system"}).out;
    const std::string expected = std::string("\nhandling_rate=") + (c.shown ? c.shown : "0.05") + "\n";
    EXPECT_NE(out.find(expected), std::string::npos) << c.typed << ": " << out;
  }
  // What show-system says of 100 % is 100 % again when given back.
  ASSERT_EQ(RunTool({"--dir", set, "set-system", "handling_rate=100"}).status, 0);
  ASSERT_EQ(RunTool({"--dir", set, "set-system", "handling_rate=100"}).status, 0);
  EXPECT_EQ(ReadFile(set + "/DSYS.FLE").substr(188, 4), Bytes({0x00, 0x00, 0x00, 0x81}));  // 1.0 = 2^0
}

TEST(ToolSetSystem, NamesAValueAsItWasTyped) {
  TempDir dir;
  const std::string set = MakeSet(dir);
  const struct {
    const char* assignment;
    const char* message;
  } cases[] = {
      {"tax_food=0.09999999999", "set-system: tax_food 0.09999999999 is outside 0 to 0.0999"},
      {"handling_rate=99999999999", "set-system: handling_rate 99999999999 is more than 100 %"},
      {"state=ill", "set-system: state is 3 characters; at most 2 fit"},
  };
  for (const auto& c : cases) {
    const ToolRun run = RunTool({"--dir", set, "set-system", c.assignment});
    EXPECT_EQ(run.status, 1) << c.assignment;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace kumro::testing
