#include "text/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "platform/program_error.h"

namespace kumro {
namespace {

struct PrintCase {
  double value;
  const char* text;
};

TEST(NumberTextTest, PrintFormOfSingles) {
  const PrintCase cases[] = {
      {6.04f, " 6.04 "},
      {0.0, " 0 "},
      {-0.0, " 0 "},
      {0.5, " .5 "},
      {-0.25, "-.25 "},
      {7, " 7 "},
      {-3, "-3 "},
      {100, " 100 "},
      {1.5, " 1.5 "},
      {0.0625f, " .0625 "},
      {0.1f, " .1 "},
      {-1234.5, "-1234.5 "},
      {123456.7f, " 123456.7 "},
      {1234567, " 1234567 "},
      {9999999, " 9999999 "},
      // Seven significant digits of the float value.
      {1.0f / 3.0f, " .3333333 "},
      {2.0f / 3.0f, " .6666667 "},
      // An exact half at the eighth digit goes up, away from zero, as the
      // old print form did: 1000 + 1/16 = 1000.0625 shows 1000.063.
      {1000.0625, " 1000.063 "},
      {-1000.0625, "-1000.063 "},
      {123456.25, " 123456.3 "},
      {1234566.5, " 1234567 "},
      // Beyond 7 digits the exponent form.
      {12345678, " 1.234568E+07 "},
      {1E+07, " 1E+07 "},
      {1E+20, " 1E+20 "},
      {1E-07f, " .0000001 "},
      {1E-08f, " 1E-08 "},
      {1.5E-07f, " 1.5E-07 "},
      {-1.5E-08f, "-1.5E-08 "},
      // Around 2^-24, below which the exact digits grow past 41. From 2^-24 up:
      // (2^24 - 1) x 2^-47 = 1.1920928244535389239899814128875732421875E-07,
      // all 41 digits. 2^-24 = 5.9604644775390625E-08. Just below:
      // 11431843 x 2^-48 = 4.0614064999999754945747554302215576171875E-08,
      // whose eighth digit is a 4 followed by six nines, so it rounds down.
      {0x1.fffffep-24, " 1.192093E-07 "},
      {0x1p-24, " 5.960464E-08 "},
      {std::ldexp(11431843.0, -48), " 4.061406E-08 "},
      {-std::ldexp(11431843.0, -48), "-4.061406E-08 "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberText(c.value), c.text) << c.value;
  }
}

TEST(NumberTextTest, StrTextHasNoTrailingBlank) {
  EXPECT_EQ(StrText(5), " 5");
  EXPECT_EQ(StrText(-0.25), "-.25");
  EXPECT_EQ(StrText(6.04f), " 6.04");
  EXPECT_EQ(StrText(0), " 0");
}

TEST(NumberTextTest, ValueOutsideSingleRangeIsOverflow) {
  try {
    NumberText(1e300);
    FAIL() << "no error";
  } catch (const ProgramError& e) {
    EXPECT_EQ(e.code(), kErrOverflow);
  }
}

struct UsingCase {
  const char* picture;
  double value;
  const char* text;
};

TEST(NumberTextTest, PictureFormats) {
  const UsingCase cases[] = {
      {"##", 5, " 5"},
      {"##", 42, "42"},
      {"##", -5, "-5"},
      {"##", 2.5, " 3"},
      {"##", 0, " 0"},
      {"##", 0.4, " 0"},
      {"##", -0.4, " 0"},
      {"##", 123, "%123"},
      {"##", -12, "%-12"},
      {"####", 1234, "1234"},
      {"####", 12, "  12"},
      {"####", -123, "-123"},
      {"####", 99.5, " 100"},
      {"####", 1234.5, "1235"},
      {"####", -1234, "%-1234"},
      {"#####", 1001, " 1001"},
      {"#####", 12345, "12345"},
      {"#####", 123456, "%123456"},
      {"##.##", 2.675, " 2.68"},
      {"##.##", 0.5, " 0.50"},
      {"##.##", 1.5, " 1.50"},
      {"##.##", -1.5, "-1.50"},
      {"##.##", -0.5, "-0.50"},
      {"##.##", 12.345, "12.35"},
      {"##.##", 0.004, " 0.00"},
      {"##.##", -0.004, " 0.00"},
      {"##.##", 0.005, " 0.01"},
      {"##.##", 99.999, "%100.00"},
      {"##.##", -12.5, "%-12.50"},
      {"####.##", 1234.56, "1234.56"},
      {"####.##", -123.4, "-123.40"},
      {"####.##", 0.07, "   0.07"},
      {"####.##", 12345.6, "%12345.60"},
      {"#####.##", 12345.67, "12345.67"},
      {"#####.##", 0, "    0.00"},
      {"######.##", 123456.78, "123456.80"},
      {"######.##", -5, "    -5.00"},
      {"$$####.##", 1234.5, " $1234.50"},
      {"$$####.##", 12.34, "   $12.34"},
      {"$$####.##", -12.34, "  -$12.34"},
      {"$$####.##", 0.5, "    $0.50"},
      {"$$####.##", 0, "    $0.00"},
      {"$$####.##", 12345, "$12345.00"},
      {"$$####.##", 123456, "%$123456.00"},
      {".####", 0.0625, ".0625"},
      {".####", 0.5, ".5000"},
      {".####", 0, ".0000"},
      {".####", 0.12345, ".1235"},
      {".####", 0.99995, "%1.0000"},
      {".####", 1.5, "%1.5000"},
      {".####", -0.5, "%-.5000"},
      {"+.###", 0.0525, "+.053"},
      {"+.###", -0.0525, "-.053"},
      {"+.###", 0.5, "+.500"},
      {"+.###", 0, "+.000"},
      {"+.###", 1.25, "%+1.250"},
      {"#.###", 0.5, "0.500"},
      {"#.###", 1.2345, "1.235"},
      {"#.###", -0.5, "-.500"},
      {"#.###", 12.5, "%12.500"},
      {"#.###", -1.5, "%-1.500"},
      {"##.###", 3.14159, " 3.142"},
      {"##.###", -3.14159, "-3.142"},
      {"##.###", 0.5, " 0.500"},
      {"###.###", 123.4567, "123.457"},
      {"###.###", -0.001, " -0.001"},
      {"###.##", 5.555, "  5.56"},
      {"###.##", -99.5, "-99.50"},
      // The printed form of 1000.0625 is 1000.063 (its eighth digit is an exact half).
      {"####.###", 1000.0625, "1000.063"},
      {"#######", 1234566.5, "1234567"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatUsing(c.picture, c.value), c.text) << c.picture << " of " << c.value;
  }
}

TEST(NumberTextTest, PictureWithoutDigitFieldIsError5) {
  for (const char* picture : {"", "abc", "##x", "+", "."}) {
    try {
      FormatUsing(picture, 1);
      ADD_FAILURE() << "no error for '" << picture << "'";
    } catch (const ProgramError& e) {
      EXPECT_EQ(e.code(), kErrIllegalFunctionCall) << picture;
    }
  }
}

struct ValCase {
  const char* text;
  double value;
};

TEST(NumberTextTest, ValReadsTheLeadingNumber) {
  const ValCase cases[] = {
      {"", 0},         {"   ", 0},       {"ABC", 0},     {"-", 0},          {".", 0},
      {"12", 12},      {"  12.5", 12.5}, {"-3", -3},     {"+4", 4},         {".5", 0.5},
      {"-.25", -0.25}, {"0012", 12},     {"12AB", 12},   {"1/2", 1},        {"3C", 3},
      {"1.2.3", 1.2},  {"12 34", 12},    {"1.5E2", 150}, {"1.5e2", 150},    {"2D-1", 0.2},
      {"1E", 1},       {"1E+", 1},       {"  -0", 0},    {"1E99", FLT_MAX}, {"-1E99", -FLT_MAX},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(ValText(c.text), c.value) << "'" << c.text << "'";
  }
}

// The starting text of a field keeps the leading digits (and, when asked, the
// sign) of a value too long for it; decimals go first, rounded.
TEST(NumberTextTest, StartingTextFitsTheField) {
  const struct {
    float value;
    int width;
    bool keep_sign;
    const char* text;
  } cases[] = {
      {2.5f, 7, false, "2.5"},
      {-4, 7, false, "4"},
      {-4, 7, true, "-4"},
      {0.05f, 5, true, ".05"},
      {3.1333333f, 7, false, "3.13333"},  // " 3.133333" less its sign position is 8 long
      {123.45f, 5, true, "123.5"},
      {-1.5f, 5, true, "-1.5"},
      {-1.5f, 5, false, "1.5"},
      {-327.67f, 5, true, "-328"},
      {-0.123456f, 5, true, "-.123"},
      {1234567, 7, true, "1234567"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StartingText(c.value, c.width, c.keep_sign), c.text) << c.value << " in " << c.width;
}

// The value of a single's printed form: its seven digits, not its binary
// value (25344.548828125 is the single the sum 16384.03 + 8960.52 leaves).
TEST(NumberTextTest, PrintedValueIsTheSevenDigits) {
  const struct {
    float value;
    double printed;
  } cases[] = {
      {25344.548828125f, 25344.55},
      {25344.55f, 25344.55},
      {79.95999f, 79.95999},
      {4.00f - 4.01f, -0.01000023},  // -0.0100002289...
      {-4.49f, -4.49},
      {0, 0},
      {1.0e7f, 1.0e7},  // the exponent form " 1E+07"
  };
  for (const auto& c : cases) EXPECT_EQ(PrintedValue(c.value), c.printed) << c.value;
}

// On the screen a value too wide for its picture stays in the picture's width.
TEST(NumberTextTest, FormatInColumnKeepsThePicturesWidth) {
  const struct {
    const char* picture;
    double value;
    const char* text;
  } cases[] = {
      {"####.##", 12.5, "  12.50"},      {"####.##", 11088, " %11088"},  // "%11088.00" cut before the point
      {"####.##", -12345.67, "%-12345"}, {"####", 998001, "%998"},      {"##", 100, "%1"}, {"+.###", 2.5, "%+2.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatInColumn(c.picture, c.value), c.text) << c.value;
}

}  // namespace
}  // namespace kumro
