#pragma once
// The order header: the order reset, the account, the customer and ship-to
// addresses, the tax rates, the price type and the handling charge, up to the
// beginning of the order with F2.
#include <string>
#include <string_view>

namespace kumro {

class Program;

// The start of each order: totals, page counters, flags and the per-line
// tables reset, and the form drawn.
void ResetOrder(Program& program);

enum class HeaderOutcome {
  kBegin,  // F2: ORDER.FLE is open and empty, line 1 on row 10
  kLeave,  // the account number was below 1: back to the main menu
};

// Account entry and the header key loop until F2 or an account below 1.
HeaderOutcome EnterOrderHeader(Program& program);

// The single entries of the header, also used on their own.
void AddressEditor(Program& program);  // customer lines when AddressTarget is set
void TaxRateEntry(Program& program);
void HandlingEntry(Program& program);
void ShowPriceType(Program& program);

// The customer's state: the two characters after the first ", " of the city
// line, or the distributor's state when the line holds none.
std::string CustomerStateOf(std::string_view city_line, std::string_view home_state);
// The starting text of a tax-rate field: ".0625" for .0625, ".0000" for 0.
std::string TaxRateStartText(float rate);
// The starting text of the handling-rate field: a sign position ("-" or a
// blank) and four characters of the rate (" .050" for 0.05).
std::string HandlingRateStartText(float rate);
// A keyed handling rate: 1 or more (either sign) is a percentage.
float HandlingRateOf(std::string_view text);

}  // namespace kumro
