#pragma once
// Products and key scripts for the order-entry tests.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/account_record.h"
#include "records/product_record.h"
#include "records/record_builders.h"

namespace kumro::testing {

class Scenario;

// A product of the order tests, as a price list gives it.
using FixtureProduct = CatalogueProduct;

// Appends a standalone product record to PRODUCT.FLE in `dir`.
void AppendFixtureProduct(const std::string& dir, const FixtureProduct& product);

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

// The Illinois distributor of TypicalDistributor and the fixture products.
void PrepareOrderData(Scenario& s);

// ACCOUNTS.FLE in the suite's data directory with the given records 1, 2, ...
void WriteAccounts(Scenario& s, std::initializer_list<AccountRecord> accounts);

// A row (UTF-8) with texts (UTF-8) laid over it from the given columns.
std::string Overlay(std::string_view row, std::initializer_list<std::pair<int, std::string>> texts);
// A row of the empty order form with texts laid over it.
std::string FormRow(int row, std::initializer_list<std::pair<int, std::string>> texts);
// An empty line row whose stock-number field waits for a key.
std::string WaitingLineRow();
// The print lines after the column headings (`headings` lines) of the first page.
std::vector<std::string> ProductLines(const std::vector<std::string>& lines, size_t headings);
// Print lines of ORDER.FLE: quantity (5), stock number (8), description (32),
// then the retail columns from print position 64 or the wholesale ones from 48.
std::string RetailLine(const std::string& qty, const std::string& stock, const std::string& description,
                       const std::string& unit, const std::string& total);
std::string WholesaleLine(const std::string& qty, const std::string& stock, const std::string& description,
                          const std::string& pv, const std::string& bv, const std::string& cost,
                          const std::string& srp);
// A row of the totals block with its four value cells.
std::string TotalsRow(const char* label, const std::string& pv, const std::string& bv, const std::string& cost,
                      const std::string& srp);

}  // namespace kumro::testing
