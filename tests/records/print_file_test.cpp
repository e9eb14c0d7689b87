#include "records/print_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/program_error.h"
#include "support/temp_dir.h"

namespace kumro {
namespace {

using testing::TempDir;

class OrderFileTest : public ::testing::Test {
 protected:
  std::string Path() const { return dir.File("ORDER.FLE"); }
  std::string Written() const { return dir.Read("ORDER.FLE"); }

  TempDir dir;
  PrintFile file;
};

struct TabCase {
  const char* name;
  const char* before;  // text already on the line
  int column;
  const char* expected;
};

// TAB(n) by where the line stands: short of n, at n, past n, and n below 1.
const TabCase kTabCases[] = {
    {"PadsToColumn", "", 5, "    X\r\n"},
    {"PadsAfterText", "AB", 6, "AB   X\r\n"},
    {"AtColumnNothingAdded", "AB", 3, "ABX\r\n"},
    {"PastColumnGoesToNextLine", "ABC", 3, "ABC\r\n  X\r\n"},
    {"PastFirstColumnGoesToNextLine", "AB", 1, "AB\r\nX\r\n"},
    {"ZeroCountsAsOne", "", 0, "X\r\n"},
    {"NegativeCountsAsOne", "", -4, "X\r\n"},
};

class OrderFileTabTest : public OrderFileTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(OrderFileTabTest, Tab) {
  const TabCase& c = GetParam();
  file.Create(Path());
  file.Text(c.before).Tab(c.column).Text("X").EndLine();
  file.Close();
  EXPECT_EQ(Written(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrderFileTabTest, ::testing::ValuesIn(kTabCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(OrderFileTest, ColumnFollowsTheLine) {
  file.Create(Path());
  EXPECT_EQ(file.Column(), 1);
  file.Text("ABCD");
  EXPECT_EQ(file.Column(), 5);
  file.Tab(10);
  EXPECT_EQ(file.Column(), 10);
  file.EndLine();
  EXPECT_EQ(file.Column(), 1);
}

struct ItemCase {
  const char* name;
  std::function<void(PrintFile&)> write;
  const char* expected;
};

// Numbers without picture carry the sign position and a trailing blank;
// pictures are right-aligned in their width.
const ItemCase kItemCases[] = {
    {"WholeNumber", [](PrintFile& f) { f.Number(7); }, " 7 "},
    {"NegativeNumber", [](PrintFile& f) { f.Number(-2.5); }, "-2.5 "},
    {"FractionWithoutLeadingZero", [](PrintFile& f) { f.Number(0.5); }, " .5 "},
    {"Zero", [](PrintFile& f) { f.Number(0); }, " 0 "},
    {"FiveDigits", [](PrintFile& f) { f.Number(12345); }, " 12345 "},
    {"MoneyPicture", [](PrintFile& f) { f.Using("#####.##", 1234.5); }, " 1234.50"},
    {"FloatingDollar", [](PrintFile& f) { f.Using("$$####.##", 1234.5); }, " $1234.50"},
    {"NegativeCharge", [](PrintFile& f) { f.Using("######.##", -2.5); }, "    -2.50"},
    {"InvoiceNumber", [](PrintFile& f) { f.Using("#####", 101); }, "  101"},
    {"TooWideGetsPercent", [](PrintFile& f) { f.Using("#####.##", 123456.5); }, "%123456.50"},
    {"ItemsFollowWithoutSeparator", [](PrintFile& f) { f.Text("PAGE ").Number(2).Using("##.#", 1.25).Text("|"); },
     "PAGE  2  1.3|"},
};

class OrderFileItemTest : public OrderFileTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(OrderFileItemTest, Item) {
  const ItemCase& c = GetParam();
  file.Create(Path());
  c.write(file);
  file.EndLine();
  file.Close();
  EXPECT_EQ(Written(), std::string(c.expected) + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, OrderFileItemTest, ::testing::ValuesIn(kItemCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(OrderFileTest, CreateEmptiesAnExistingFile) {
  dir.Write("ORDER.FLE", "OLD INVOICE\r\n");
  file.Create(Path());
  EXPECT_TRUE(file.IsOpen());
  EXPECT_EQ(Written(), "");
  file.Text("NEW").EndLine();
  file.Close();
  EXPECT_EQ(Written(), "NEW\r\n");
}

TEST_F(OrderFileTest, EndedLinesReachTheFileAtOnce) {
  file.Create(Path());
  file.Text("ONE").EndLine().Text("TWO");
  EXPECT_EQ(Written(), "ONE\r\n");
  // Closing writes out the line not yet ended, without a line end.
  file.Close();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(Written(), "ONE\r\nTWO");
  file.Close();  // closing a closed file does nothing
  EXPECT_EQ(Written(), "ONE\r\nTWO");
}

TEST_F(OrderFileTest, WritingToAClosedFileIsBadFileNumber) {
  try {
    file.Text("X").EndLine();
    FAIL() << "no error";
  } catch (const ProgramError& e) {
    EXPECT_EQ(e.code(), 52);
  }
}

TEST_F(OrderFileTest, MissingDirectoryIsPathNotFound) {
  try {
    file.Create(dir.File("NO-SUCH-DIR/ORDER.FLE"));
    FAIL() << "no error";
  } catch (const ProgramError& e) {
    EXPECT_EQ(e.code(), 76);
  }
  EXPECT_FALSE(file.IsOpen());
}

TEST_F(OrderFileTest, FullDiskIsErrorSixtyOneAndCloseStillLetsGo) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  file.Create("/dev/full");
  try {
    file.Text("LINE").EndLine();
    FAIL() << "no error";
  } catch (const ProgramError& e) {
    EXPECT_EQ(e.code(), 61);
  }
  // The unwritten text makes closing fail as well, but the file is let go.
  try {
    file.Close();
    FAIL() << "no error";
  } catch (const ProgramError& e) {
    EXPECT_EQ(e.code(), 61);
  }
  EXPECT_FALSE(file.IsOpen());
  file.Close();
  // The writer can be used again.
  file.Create(Path());
  file.Text("NEXT").EndLine();
  file.Close();
  EXPECT_EQ(Written(), "NEXT\r\n");
}

// Held lines reach the file together when the hold ends, with the columns
// counted as ever; a hold left without its end (an error on the way) loses
// nothing: its lines go out with the next line.
TEST_F(OrderFileTest, HeldLinesGoOutTogether) {
  file.Create(Path());
  file.Text("A").EndLine();
  {
    PrintFile::HeldLines heading(file);
    file.Text("B").EndLine();
    file.Text("CD").Tab(5).Text("E");
    EXPECT_EQ(file.Column(), 6);
    file.EndLine();
    EXPECT_EQ(Written(), "A\r\n");
    heading.End();
  }
  EXPECT_EQ(Written(), "A\r\nB\r\nCD  E\r\n");
  {
    PrintFile::HeldLines abandoned(file);
    file.Text("F").EndLine();
  }
  EXPECT_EQ(Written(), "A\r\nB\r\nCD  E\r\n");
  file.Text("G").EndLine();
  EXPECT_EQ(Written(), "A\r\nB\r\nCD  E\r\nF\r\nG\r\n");
  {
    PrintFile::HeldLines at_close(file);
    file.Text("H").EndLine();
  }
  file.Close();
  EXPECT_EQ(Written(), "A\r\nB\r\nCD  E\r\nF\r\nG\r\nH\r\n");
}

}  // namespace
}  // namespace kumro
