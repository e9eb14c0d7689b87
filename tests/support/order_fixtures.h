#pragma once
// Products and key scripts for the order-entry tests.
#include <string>
#include <string_view>
#include <vector>

#include "records/product_record.h"

namespace kumro::testing {

struct ProductSpec {
  const char* stock_no;
  const char* description;
  float pv;
  float bv;
  float wholesale;
  float srp;
  int case_qty = 1;
  const char* tax_category = "0";
  int eaches_pct = 0;
  int handling = 0;  // cents per case
  const char* status = "A";
};

// Appends a standalone product record to PRODUCT.FLE in `dir`.
void AppendProductSpec(const std::string& dir, const ProductSpec& spec);

// The fixture products of the order tests, appended in this order (records 1-5):
//   E1 ALL PURPOSE CLEANER  case 12: 24 P.V., 18 B.V., 14.772 cost, 30 S.R.P., eaches 10 %
//   B2 VITAMIN PACK         case 1:  3 P.V., 2.5 B.V., 1.2301 cost, 4 S.R.P., vitamins
//   C3 OLD SOAP             case 1, status T (not active)
//   D4 HAND CREAM           case 6:  6, 6, 12, 18 with 1.20 handling per case
//   $&$&$&$& the price-file record
void AppendOrderProducts(const std::string& dir);

// Menu choice 1, account `account` and the four customer lines.
std::string StartOrder(std::string_view account, std::string_view city_line = "PEORIA, IL 61602");
// One product line: the stock number and the quantity, each ended by Enter.
std::string KeyLine(std::string_view stock_no, std::string_view quantity);

// A line row of the order form as it reads on the screen (UTF-8): the parts
// are the columns between the rules.
std::string LineRowText(std::string_view number, std::string_view stock, std::string_view description,
                        std::string_view qty, std::string_view ship, std::string_view pv, std::string_view bv,
                        std::string_view cost, std::string_view srp);
// The empty line row.
std::string EmptyLineRowText();

// The print lines of ORDER.FLE (each without its CR LF).
std::string ReadOrderFile(const std::string& path = "ORDER.FLE");
std::vector<std::string> OrderFileLines(const std::string& path = "ORDER.FLE");

}  // namespace kumro::testing
