/*
 * Pins down the rules for padding, dates, money, names and packed text with fixed inputs and
 * results, including values at and just past the limits. Calls that must be refused go through
 * ExpectError5, which wants one particular ProgramError code. The packing tests first fix the
 * exact bytes PackText produces, then use UnpackText to show which characters survive the way
 * there and back.
 */
#include "text/format_rules.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/program_error.h"

namespace kumro {
namespace {

// Fails if the call returns or throws a ProgramError with another code; other exception types pass
// through to the test framework. The text in what tells which call failed.
void ExpectError5(const std::function<void()>& call, const char* what) {
  try {
    call();
    ADD_FAILURE() << what << ": no error";
  } catch (const ProgramError& e) {
    EXPECT_EQ(e.code(), kErrIllegalFunctionCall) << what;
  }
}

// Takes numbers so that zero bytes can stand inside the string, where a C string literal would
// end.
std::string Bytes(std::initializer_list<unsigned> values) {
  std::string s;
  for (unsigned v : values) s += static_cast<char>(v);
  return s;
}

TEST(CommonTest, ZeroPad) {
  EXPECT_EQ(ZeroPad(7, 2), "07");
  EXPECT_EQ(ZeroPad(5, 2), "05");
  EXPECT_EQ(ZeroPad(0, 2), "00");
  EXPECT_EQ(ZeroPad(92, 2), "92");
  EXPECT_EQ(ZeroPad(801, 5), "00801");
  EXPECT_EQ(ZeroPad(12345, 5), "12345");
  // A number too long for the width is an error and is not cut.
  ExpectError5([] { ZeroPad(123, 2); }, "123 in 2");
  ExpectError5([] { ZeroPad(10, 1); }, "10 in 1");
  ExpectError5([] { ZeroPad(5, 0); }, "5 in 0");
}

TEST(CommonTest, DateText) {
  EXPECT_EQ(DateText(920105), "05JAN92");
  EXPECT_EQ(DateText(991231), "31DEC99");
  EXPECT_EQ(DateText(870615), "15JUN87");
  // 10101 is 010101 without its leading zero: year 01, month 01, day 01.
  EXPECT_EQ(DateText(10101), "01JAN01");
  EXPECT_EQ(DateText(920229), "29FEB92");
  ExpectError5([] { DateText(920005); }, "month 0");
  ExpectError5([] { DateText(921305); }, "month 13");
}

// One amount with its result under both rounding rules.
struct MoneyCase {
  double amount;
  double up;       // RoundUpCents
  double nearest;  // RoundCents
};

TEST(CommonTest, MoneyRounding) {
  // Amounts exact in binary, so the thousandths are what they look like.
  const MoneyCase cases[] = {
      {0, 0, 0},
      {1.0625, 1.07, 1.06},
      {2.125, 2.13, 2.13},
      {2.5, 2.5, 2.5},
      {1.5, 1.5, 1.5},
      {0.125, 0.13, 0.13},
      {1.00048828125, 1.00, 1.00},
      {3.0078125, 3.01, 3.01},
      {0.0009765625, 0, 0},
      {0.001953125, 0.01, 0},
      // Negative amounts mirror the positive ones.
      {-1.0625, -1.07, -1.06},
      {-2.125, -2.13, -2.13},
      {-1.00048828125, -1.00, -1.00},
      {-1.2301, -1.23, -1.23},
      {-1.0, -1.0, -1.0},
  };
  for (const auto& c : cases) {
    // Digits beyond the thousandths are ignored; any thousandth left then lifts the cent. So
    // 0.001953125 has thousandth 1 and gives 0.01, while 1.00048828125 has thousandth 0 and stays
    // 1.00.
    EXPECT_DOUBLE_EQ(RoundUpCents(c.amount), c.up) << c.amount;
    // A thousandth of 5 or more moves away from zero: 2.125 gives 2.13 and -2.125 gives -2.13, but
    // 1.0625 has thousandth 2 and gives 1.06.
    EXPECT_DOUBLE_EQ(RoundCents(c.amount), c.nearest) << c.amount;
  }
}

TEST(CommonTest, CenterOffset) {
  EXPECT_EQ(CenterOffset(80, "ABCD"), 38);
  EXPECT_EQ(CenterOffset(80, "ABC"), 38);
  EXPECT_EQ(CenterOffset(10, ""), 5);
  EXPECT_EQ(CenterOffset(132, "DISTRIBUTORS"), 60);
  // The half is rounded down, also below zero: (3 - 6) / 2 = -1.5 gives -2. A text wider than the
  // field thus gets a negative offset.
  EXPECT_EQ(CenterOffset(3, "ABCDEF"), -2);
}

TEST(CommonTest, TrimAtDoubleBlank) {
  EXPECT_EQ(TrimAtDoubleBlank("AB  CD"), "AB");
  EXPECT_EQ(TrimAtDoubleBlank("ACME CORP   "), "ACME CORP");
  EXPECT_EQ(TrimAtDoubleBlank("NOBLANKS"), "NOBLANKS");
  EXPECT_EQ(TrimAtDoubleBlank("A B C"), "A B C");
  // A single blank at the end is dropped too, though one between words is kept.
  EXPECT_EQ(TrimAtDoubleBlank("X "), "X");
  EXPECT_EQ(TrimAtDoubleBlank("  X"), "");
  EXPECT_EQ(TrimAtDoubleBlank(""), "");
}

TEST(CommonTest, NameFirstLast) {
  EXPECT_EQ(NameFirstLast("SMITH, JOHN         "), "JOHN SMITH");
  EXPECT_EQ(NameFirstLast("SMITH, JOHN"), "JOHN SMITH");
  EXPECT_EQ(NameFirstLast("SMITH, J"), "J SMITH");
  EXPECT_EQ(NameFirstLast("DE LA CRUZ, MARY ANN  "), "MARY ANN DE LA CRUZ");
  // Without a comma there is nothing to swap: the text keeps its trailing blanks and gains one in
  // front.
  EXPECT_EQ(NameFirstLast("ACME SUPPLY    "), " ACME SUPPLY    ");
}

TEST(CommonTest, Justify) {
  EXPECT_EQ(RightJustify("12", 5), "   12");
  // Text that is too long loses its left end here, but its right end in LeftJustify.
  EXPECT_EQ(RightJustify("ABCDEF", 3), "DEF");
  EXPECT_EQ(RightJustify("", 2), "  ");
  EXPECT_EQ(RightJustify("AB", 0), "");
  EXPECT_EQ(LeftJustify("12", 5), "12   ");
  EXPECT_EQ(LeftJustify("ABCDEF", 3), "ABC");
  EXPECT_EQ(LeftJustify("", 2), "  ");
  ExpectError5([] { RightJustify("A", -1); }, "right -1");
  ExpectError5([] { LeftJustify("A", -1); }, "left -1");
}

TEST(CommonTest, StatusIndex) {
  EXPECT_EQ(StatusIndex("I"), 1);
  EXPECT_EQ(StatusIndex("A"), 2);
  EXPECT_EQ(StatusIndex("Z"), 3);
  EXPECT_EQ(StatusIndex("T"), 4);
  EXPECT_EQ(StatusIndex("Y"), 5);
  // The match is exact: lower case, the empty string and a longer text that starts with a valid
  // letter all give 0.
  for (const char* other : {"X", "", " ", "i", "IA"}) EXPECT_EQ(StatusIndex(other), 0) << other;
}

TEST(CommonTest, DayNumber) {
  // 727272 is 365 * 1991 + day 60 of the year + 497 leap days.
  EXPECT_EQ(DayNumber(1991, 3, 1), 727272);
  EXPECT_EQ(DayNumber(1992, 3, 1), 727638);
  EXPECT_EQ(DayNumber(1992, 3, 1), DayNumber(1991, 3, 1) + 366);  // 1992 is a leap year
  EXPECT_EQ(DayNumber(1992, 2, 29) + 1, DayNumber(1992, 3, 1));
  EXPECT_EQ(DayNumber(1991, 12, 31), 727577);
  EXPECT_EQ(DayNumber(1992, 1, 1), 727578);
  // 1900 counts as a leap year: 28 February and 1 March are two days apart.
  EXPECT_EQ(DayNumber(1900, 2, 28), 694033);
  // Spans across the end of February 1900 therefore come out one day longer than on the calendar.
  EXPECT_EQ(DayNumber(1900, 3, 1), 694035);
  EXPECT_EQ(DayNumber(1900, 12, 31), 694340);
  EXPECT_EQ(DayNumber(1901, 1, 1), 694341);
  ExpectError5([] { DayNumber(1992, 0, 1); }, "month 0");
  ExpectError5([] { DayNumber(1992, 13, 1); }, "month 13");
}

// UnpackText returns 25 characters, so expected texts are filled up to that; s may not be longer.
std::string Padded(const std::string& s) { return s + std::string(25 - s.size(), ' '); }

// Three characters form one base-40 number, the first counting least, stored as a 16-bit word with
// the low byte first. A number n above 32767 does not fit a signed word and is stored as 32767 -
// n.
TEST(CommonTest, PackTextWords) {
  // A=14, B=15, C=16: 14 + 15*40 + 16*1600 = 26214 = 0x6666.
  std::string abc = Bytes({0x66, 0x66}) + std::string(18, '\0');
  EXPECT_EQ(PackText("ABC"), abc);
  EXPECT_EQ(PackText("abc"), abc);
  EXPECT_EQ(PackText(Padded("ABC")), abc);
  // 4=7, F=19, G=20: 7 + 760 + 32000 = 32767, stored as itself.
  EXPECT_EQ(PackText("4FG"), Bytes({0xFF, 0x7F}) + std::string(18, '\0'));
  // 4FH = 34367, stored as 32767 - 34367 = -1600 = 0xF9C0.
  EXPECT_EQ(PackText("4FH"), Bytes({0xC0, 0xF9}) + std::string(18, '\0'));
  // ZZZ = 39 + 1560 + 62400 = 63999, stored as -31232 = 0x8600.
  EXPECT_EQ(PackText("ZZZ"), Bytes({0x00, 0x86}) + std::string(18, '\0'));
  // A blank has code 0, so empty text packs to zero bytes.
  EXPECT_EQ(PackText(""), std::string(20, '\0'));
  // Only the first 25 characters are packed.
  EXPECT_EQ(PackText(std::string(25, 'A') + "Z"), PackText(std::string(25, 'A')));
}

// Nine words hold 27 characters, two more than the text needs. The symbol's own place is packed as
// a blank, and the pair in the two spare positions tells which symbol belongs where.
TEST(CommonTest, PackTextCarriesSymbolInSparePositions) {
  // "&" (symbol 7) at position 2: pair "*3" in positions 26-27.
  // Group 1: A + blank + B*1600 = 24014 = 0x5DCE; group 9: blank, "*"=1, "3"=6 -> 40 + 9600 = 9640 = 0x25A8.
  const std::string packed = Bytes({0xCE, 0x5D}) + std::string(14, '\0') + Bytes({0xA8, 0x25, 0, 0});
  EXPECT_EQ(PackText("A&B"), packed);
  EXPECT_EQ(UnpackText(packed), Padded("A&B"));
}

TEST(CommonTest, PackTextRoundTrips) {
  struct Case {
    std::string in;
    std::string out;
  };
  // Lower case comes back as upper case, and at most two symbols are kept. The literal with \xE1
  // is split because the B after it would be read as another hex digit.
  const Case cases[] = {
      {"VITAMIN C 100 TABLETS", "VITAMIN C 100 TABLETS"},
      {"soap-3.5 *new*", "SOAP-3.5 *NEW*"},
      {"4FG", "4FG"},
      {"4FH ZZZ", "4FH ZZZ"},
      {"A&B", "A&B"},
      {"@AB", "@AB"},                                              // symbol at position 1 kept
      {"ABCDEFGHIJKLMNOPQRSTUVWX$", "ABCDEFGHIJKLMNOPQRSTUVWX$"},  // symbol at position 25
      {"A!B@C#D", "A!B@C D"},                                      // a third symbol is lost
      {"!AB", " AB"},                                              // "!" at position 1 is lost
      {"!A@B#", " A@B "},                                          // and still takes a slot
      {"A_B{C", "A B C"},                                          // outside both lists: blank
      {"A~B", "A^B"},                                              // code 126 without bit 5 is "^"
      {std::string("A\x82\xE1"
                   "B"),
       "A  B"},  // code-page-437 letters
  };
  for (const auto& c : cases) {
    const std::string packed = PackText(c.in);
    // The packed size is 20 bytes whatever the length of the input.
    EXPECT_EQ(packed.size(), 20u);
    EXPECT_EQ(UnpackText(packed), Padded(c.out)) << c.in;
  }
}

TEST(CommonTest, UnpackTextOfOddInput) {
  // Bytes missing from a short input count as zero, which reads as blanks.
  EXPECT_EQ(UnpackText(""), Padded(""));
  EXPECT_EQ(UnpackText(Bytes({0x66, 0x66})), Padded("ABC"));
  // -32768 never comes from packing: 65535 = B + Y*40 + 40*1600, the last beyond the alphabet.
  EXPECT_EQ(UnpackText(Bytes({0x00, 0x80}) + std::string(18, '\0')), Padded("BY"));
}

}  // namespace
}  // namespace kumro
