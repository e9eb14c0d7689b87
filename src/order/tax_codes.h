#pragma once
// The tax-code table built into the program: twenty jurisdictions, each with
// a one-character code, a name and rates for the four taxed categories; the
// look-up of an account's code; and the number a code is logged under.
#include <array>
#include <string>
#include <string_view>

#include "app/order_state.h"

namespace kumro {

struct TaxCodeEntry {
  char code;
  const char* name;            // 17 characters
  std::array<float, 4> rates;  // GENERAL, FOOD, VITAMINS, MEDICINE, as fractions
};

inline constexpr int kTaxCodeEntries = 20;

// The table in its fixed order: codes "1" to "9", "0", "A" to "J".
const std::array<TaxCodeEntry, kTaxCodeEntries>& TaxCodeTable();

// What a look-up gives the order: the entry's code, name and rates and its
// position from 1; a code not in the table gives "?", "UNKNOWN", zero rates
// and position 0.
struct TaxCodeLookup {
  std::string code;
  std::string name;
  std::array<float, 4> rates{};
  int index = 0;
};
TaxCodeLookup FindTaxCode(std::string_view account_code);

// Sets the order's TaxCode, TaxName and TaxTableIndex, and the order's rates
// (entries 0 to 3 of `rates`), from the table entry of the account's code.
void LookUpTaxCode(OrderHeader& header, std::array<float, 11>& rates, std::string_view account_code);

// The number of a code in the tax log: "1" to "9" are 1 to 9, "0" is 10,
// "A" to "J" are 11 to 20 and "Z" is 0. Any other code below "A" counts by its
// digit value (0 as 10), any other letter by its character code less 54.
int TaxCodeNumber(std::string_view code);

}  // namespace kumro
