/*
 * Checks the conversions between an order header's values and their text: the customer's state out
 * of the city line, the text a tax or handling rate starts with, and the handling rate read back
 * from what was keyed.
 */
#include "order_entry/order_header.h"

#include <gtest/gtest.h>

namespace kumro {
namespace {

// At most two characters after the separator are taken, and nothing checks that they name a state.
TEST(OrderHeaderTest, CustomerStateFromTheCityLine) {
  struct Case {
    const char* city_line;
    const char* expected;
  } cases[] = {
      {"PEORIA, IL 61602", "IL"},   {"CHICAGO, ILLINOIS", "IL"},  // the text after ", " begins with IL
      {"ST LOUIS, MO 63101", "MO"}, {"PEORIA", "OR"},             // no ", ": the distributor's own state
      {"PEORIA,IL", "OR"},          {"A, B, C", "B,"},            // the first ", " counts
      {"SPRINGFIELD, I", "I"},      {"", "OR"},
  };
  for (const Case& c : cases) EXPECT_EQ(CustomerStateOf(c.city_line, "OR"), c.expected) << c.city_line;
}

// Four decimals without a leading zero; .00625 gives .0062, not .0063.
TEST(OrderHeaderTest, TaxRateStartText) {
  struct Case {
    float rate;
    const char* text;
  } cases[] = {{0.0625f, ".0625"}, {0, ".0000"},       {0.05f, ".0500"},
               {0.1f, ".1000"},    {0.0999f, ".0999"}, {0.00625f, ".0062"}};
  for (const Case& c : cases) EXPECT_EQ(TaxRateStartText(c.rate), c.text) << c.rate;
}

// The first place holds a minus sign or a space, so both signs give five characters.
TEST(OrderHeaderTest, HandlingRateStartText) {
  struct Case {
    float rate;
    const char* text;
  } cases[] = {{0.05f, " .050"}, {-0.02f, "-.020"}, {0, " .000"},
               {0.5f, " .500"},  {0.125f, " .125"}, {0.0625f, " .062"}};
  for (const Case& c : cases) EXPECT_EQ(HandlingRateStartText(c.rate), c.text) << c.rate;
}

// A number of 1 or more, either sign, is a percentage and is divided by 100; a smaller one is the
// rate itself. So "1" is .01 but "0.5" is .5, and the start text " .050" reads back unchanged.
TEST(OrderHeaderTest, KeyedHandlingRate) {
  struct Case {
    const char* text;
    float rate;
  } cases[] = {{"5", 0.05f},   {"0.5", 0.5f},    {"-2", -0.02f}, {"1", 0.01f},    {"-1", -0.01f},
               {".05", 0.05f}, {" .050", 0.05f}, {"", 0},        {"12.5", 0.125f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(HandlingRateOf(c.text), c.rate) << c.text;
}

}  // namespace
}  // namespace kumro
