#include "order/quantity.h"

#include <gtest/gtest.h>

namespace kumro {
namespace {

// Every text of the quantity field and what it orders, with a case of 12.
TEST(QuantityTest, TheLanguage) {
  enum Kind { kUnits, kCases, kFraction, kDrop, kRefused };
  const struct {
    const char* keyed;
    Kind kind;
    float qty;         // units
    const char* text;  // for the order file
  } cases[] = {
      {"2", kUnits, 2, "    2"},
      {"-3", kUnits, -3, "   -3"},
      {"12", kUnits, 12, "   12"},
      {"3/", kUnits, 3, "    3"},  // trailing "/" dropped
      {"3//", kUnits, 3, "    3"},
      {"2C", kCases, 24, "   2C"},
      {"-1C", kCases, -12, "  -1C"},
      {"1/2", kFraction, 0.5f, "  1/2"},
      {"-1/4", kFraction, -0.25f, " -1/4"},
      {"1/2/", kFraction, 0.5f, "  1/2"},
      {"0", kDrop, 0, ""},
      {"00", kDrop, 0, ""},
      {"-0", kDrop, 0, ""},
      {"0C", kDrop, 0, ""},
      {"0/4", kDrop, 0, ""},
      {"C", kDrop, 0, ""},
      {"", kDrop, 0, ""},
      {"-", kDrop, 0, ""},
      {"/", kDrop, 0, ""},
      {"1/0", kRefused, 0, ""},  // a fraction over 0
      {"3/00", kRefused, 0, ""},
      {"1/2C", kRefused, 0, ""},  // neither a fraction nor cases
      {"2C3", kRefused, 0, ""},
      {"12C3", kRefused, 0, ""},
      {"1-2", kRefused, 0, ""},
      {"--1", kRefused, 0, ""},
      {"C5", kRefused, 0, ""},
      {"CC", kRefused, 0, ""},
      {"1/-", kRefused, 0, ""},
      {"1/2/4", kRefused, 0, ""},
      {"/2", kRefused, 0, ""},
      {"1C/", kCases, 12, "   1C"},  // the "/" goes before the C is looked at
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyed);
    const QuantityText q = ParseQuantity(c.keyed, 12);
    EXPECT_EQ(q.refused, c.kind == kRefused);
    EXPECT_EQ(q.drop, c.kind == kDrop);
    if (c.kind != kRefused) {
      EXPECT_TRUE(IsQuantityText(c.keyed));
    }
    if (c.kind == kDrop || c.kind == kRefused) continue;
    EXPECT_EQ(q.cases, c.kind == kCases);
    EXPECT_EQ(q.fraction, c.kind == kFraction);
    EXPECT_FLOAT_EQ(q.qty, c.qty);
    EXPECT_EQ(q.text, c.text);
  }
}

// A fraction over 0 is written as the language allows; only its value is
// undefined.
TEST(QuantityTest, AZeroDenominatorIsInTheLanguageButRefused) {
  EXPECT_TRUE(IsQuantityText("1/0"));
  EXPECT_FALSE(IsQuantityText("1/2C"));
  EXPECT_TRUE(ParseQuantity("1/0", 1).refused);
}

}  // namespace
}  // namespace kumro
