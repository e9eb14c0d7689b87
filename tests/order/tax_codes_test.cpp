/*
 * Checks that a tax code is found by its one-character text, that the table behind the lookup has
 * the expected shape, and that a separate mapping turns a code into a number. The lookup and the
 * table cover the same twenty codes, while the mapping also answers for some characters the lookup
 * calls unknown.
 */
#include "order/tax_codes.h"

#include <gtest/gtest.h>

#include <string>

namespace kumro {
namespace {

struct LookUpCase {
  const char* code;
  const char* found_code;
  const char* name;
  int index;
};

// The twenty codes in their order, "0" tenth and "J" last; anything else is
// unknown, the special codes included.
const LookUpCase kLookUpCases[] = {
    {"1", "1", "12345678901234567", 1},
    {"9", "9", "12345678901234567", 9},
    {"0", "0", "12345678901234567", 10},
    {"A", "A", "12345678901234567", 11},
    {"J", "J", "12345678901234567", 20},
    {"K", "?", "UNKNOWN", 0},
    {"Z", "?", "UNKNOWN", 0},
    {"a", "?", "UNKNOWN", 0},
    {"", "?", "UNKNOWN", 0},
};

TEST(TaxCodesTest, LookUp) {
  for (const LookUpCase& c : kLookUpCases) {
    SCOPED_TRACE(c.code);
    const TaxCodeLookup found = FindTaxCode(c.code);
    EXPECT_EQ(found.code, c.found_code);
    EXPECT_EQ(found.name, c.name);
    EXPECT_EQ(found.index, c.index);
    // The rates are zero for found and unknown codes alike.
    for (float rate : found.rates) EXPECT_EQ(rate, 0);
  }
}

TEST(TaxCodesTest, TableShape) {
  const std::string codes = "1234567890ABCDEFGHIJ";
  ASSERT_EQ(TaxCodeTable().size(), codes.size());
  for (size_t i = 0; i < codes.size(); ++i) {
    // Position i holds the code found with index i + 1: "0" is at 9 and has index 10.
    EXPECT_EQ(TaxCodeTable()[i].code, codes[i]);
    EXPECT_EQ(std::string(TaxCodeTable()[i].name).size(), 17u);
  }
}

TEST(TaxCodesTest, LogNumber) {
  // K is unknown to FindTaxCode but numbered 21 here, and ? shares 10 with "0".
  const std::pair<const char*, int> cases[] = {{"1", 1},  {"9", 9}, {"0", 10}, {"A", 11},
                                               {"J", 20}, {"Z", 0}, {"K", 21}, {"?", 10}};
  for (const auto& [code, number] : cases) EXPECT_EQ(TaxCodeNumber(code), number) << code;
}

}  // namespace
}  // namespace kumro
