#pragma once
// The order the whole-program benchmarks key: 500 products, lines of units,
// cases and credits in turn, the header keys before them and the keys that
// end the order after them.
#include <string>

#include "records/product_record.h"
#include "records/random_file.h"

namespace kumro::bench {

inline constexpr int kProducts = 500;

// Menu choice 1 has been made: the account, the customer and F2.
inline constexpr const char* kOrderHead =
    "7{Enter}JOHN SMITH{Enter}12 OAK ST{Enter}PEORIA, IL 61602{Enter}309-555-0199{Enter}{F2}";
// Enter on an empty stock number ends the lines (after a full order, the
// full order's warning takes it); F10 ends the order, printing no copies; the
// next order's account prompt then takes Enter on "?" and order entry returns.
inline constexpr const char* kOrderTail = "{Enter}{F10}0{Enter}{Enter}";

inline void FillProducts(const std::string& dir) {
  RandomFile file(dir + "/PRODUCT.FLE", ProductRecordLength(ProductLayout::kStandalone));
  ProductRecord product = ProductRecord::Blank(ProductLayout::kStandalone);
  product.prod_status = "A";
  product.prod_tax_category = "0";
  product.SetDescriptionText("BENCH PRODUCT");
  for (int n = 1; n <= kProducts; ++n) {
    product.prod_stock_no = "P" + std::to_string(n);
    product.prod_case_qty = n % 3 == 0 ? 12 : 1;
    product.prod_pv = static_cast<float>(n % 13);
    product.prod_bv = static_cast<float>(n % 11);
    product.prod_wholesale = static_cast<float>(n % 97) + 0.231f;
    product.prod_srp = static_cast<float>(n % 97) * 1.5f + 1;
    file.Write(n, product.ToBytes());
  }
}

// The keys of line i (from 0): its stock number and quantity.
inline std::string LineKeys(int i) {
  static const char* const kQuantities[] = {"2", "1C", "-1", "3"};
  return "P" + std::to_string(i % kProducts + 1) + "{Enter}" + kQuantities[i % 4] + "{Enter}";
}

}  // namespace kumro::bench
