/*
 * Finds an account's one-character code in a fixed table and copies the entry into the order
 * header and the order's rates, which the totals then work from. A separate conversion gives the
 * number a code is logged under.
 */
#include "order/tax_codes.h"

#include "text/number_text.h"

namespace kumro {
namespace {

// As delivered every jurisdiction carries a placeholder name and no rates; a
// distributor's build fills in the real ones.
constexpr const char* kPlaceholderName = "12345678901234567";
constexpr std::array<float, 4> kNoRates{0, 0, 0, 0};

constexpr std::array<TaxCodeEntry, kTaxCodeEntries> kTable = {{
    {'1', kPlaceholderName, kNoRates}, {'2', kPlaceholderName, kNoRates}, {'3', kPlaceholderName, kNoRates},
    {'4', kPlaceholderName, kNoRates}, {'5', kPlaceholderName, kNoRates}, {'6', kPlaceholderName, kNoRates},
    {'7', kPlaceholderName, kNoRates}, {'8', kPlaceholderName, kNoRates}, {'9', kPlaceholderName, kNoRates},
    {'0', kPlaceholderName, kNoRates}, {'A', kPlaceholderName, kNoRates}, {'B', kPlaceholderName, kNoRates},
    {'C', kPlaceholderName, kNoRates}, {'D', kPlaceholderName, kNoRates}, {'E', kPlaceholderName, kNoRates},
    {'F', kPlaceholderName, kNoRates}, {'G', kPlaceholderName, kNoRates}, {'H', kPlaceholderName, kNoRates},
    {'I', kPlaceholderName, kNoRates}, {'J', kPlaceholderName, kNoRates},
}};

}  // namespace

const std::array<TaxCodeEntry, kTaxCodeEntries>& TaxCodeTable() { return kTable; }

TaxCodeLookup FindTaxCode(std::string_view account_code) {
  for (size_t i = 0; i < kTable.size(); ++i) {
    const TaxCodeEntry& entry = kTable[i];
    // The length is tested first, so an empty or longer code matches no entry and ends as "?".
    if (account_code.size() == 1 && account_code[0] == entry.code)
      return {std::string(1, entry.code), entry.name, entry.rates, static_cast<int>(i) + 1};
  }
  return {"?", "UNKNOWN", kNoRates, 0};
}

void LookUpTaxCode(OrderHeader& header, std::array<float, 11>& rates, std::string_view account_code) {
  const TaxCodeLookup found = FindTaxCode(account_code);
  header.TaxCode = found.code;
  header.TaxName = found.name;
  // A found entry gives 1 or more, which MakeTaxContext takes as away from home; an unknown code
  // gives 0.
  header.TaxTableIndex = static_cast<float>(found.index);
  // The other entries, among them the home rates from kHomeRates on, must survive, since
  // RestoreDefaultTaxRates copies from them.
  for (int i = 0; i < 4; ++i) rates[i] = found.rates[i];
}

int TaxCodeNumber(std::string_view code) {
  if (code == "Z") return 0;
  const char c = code.empty() ? ' ' : code[0];
  if (c < 'A') {
    const int value = static_cast<int>(ValText(code));
    return value == 0 ? 10 : value;
  }
  // 'A' is character 65, so it becomes 11 and follows the 10 of "0".
  return static_cast<unsigned char>(c) - 54;
}

}  // namespace kumro
