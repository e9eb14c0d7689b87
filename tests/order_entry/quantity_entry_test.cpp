/*
 * Checks how the text keyed as a quantity is read. It is accepted with a number of units, a text
 * for the form and flags for cases and fractions, or dropped as nothing ordered, or refused
 * because it divides by zero.
 */
#include "order_entry/quantity_entry.h"

#include <gtest/gtest.h>

namespace kumro {
namespace {

TEST(QuantityEntryTest, TheQuantityLanguage) {
  struct Case {
    const char* keyed;
    float case_qty;
    float qty;
    const char* text;
    bool cases;
    bool fraction;
  } cases[] = {
      {"2", 12, 2, "    2", false, false},
      {"2C", 12, 24, "   2C", true, false},  // units: tested and shipped as 24
      {"1/2", 1, 0.5f, "  1/2", false, true},
      {"3/4", 1, 0.75f, "  3/4", false, true},
      {"3/", 1, 3, "    3", false, false},  // trailing "/" dropped
      {"3//", 1, 3, "    3", false, false},
      {"-3", 1, -3, "   -3", false, false},  // a credit
      {"-1/4", 1, -0.25f, " -1/4", false, true},
      {"1/2/4", 1, 0.5f, "1/2/4", false, true},  // the text after the first "/" reads as 2
      {"2/4C", 6, 12, " 2/4C", true, false},     // ends in C: the leading 2 cases
      {"12C3", 12, 12, " 12C3", false, false},   // the leading number only
  };
  // Cases are turned into units, 2C at 12 a case being 24. A final C outranks a slash, so 2/4C is
  // 2 x 6 = 12 and no fraction. The text is right-aligned in five places.
  for (const Case& c : cases) {
    const QuantityText q = ReadQuantityText(c.keyed, c.case_qty);
    EXPECT_FALSE(q.drop) << c.keyed;
    EXPECT_FALSE(q.refused) << c.keyed;
    EXPECT_FLOAT_EQ(q.qty, c.qty) << c.keyed;
    EXPECT_EQ(q.text, c.text) << c.keyed;
    EXPECT_EQ(q.cases, c.cases) << c.keyed;
    EXPECT_EQ(q.fraction, c.fraction) << c.keyed;
  }
}

// A leading number of zero settles it before the divisor is looked at, so 0/0 is dropped and not
// refused. C5 has no leading number and counts as zero.
TEST(QuantityEntryTest, NothingOrderedIsDropped) {
  for (const char* keyed : {"0", "C", "", "-", "00", "0C", "0/0", "/", "-0", "C5"})
    EXPECT_TRUE(ReadQuantityText(keyed, 12).drop) << keyed;
}

// A divisor without digits, as in "1/-", counts as zero too.
TEST(QuantityEntryTest, AFractionOverZeroIsRefused) {
  for (const char* keyed : {"1/0", "5/00", "1/-", "-2/0"}) {
    const QuantityText q = ReadQuantityText(keyed, 1);
    EXPECT_TRUE(q.refused) << keyed;
    EXPECT_FALSE(q.drop) << keyed;
  }
}

}  // namespace
}  // namespace kumro
