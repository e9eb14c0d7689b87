#pragma once
// The tax log TAX.FLE: one line appended for every order taxed by a tax code,
// from which the taxes owed to each jurisdiction are totalled.
#include <array>

#include "app/order_state.h"
#include "records/file_names.h"

namespace kumro {

// Appends the order's line to TAX.FLE in the current directory: the code's
// number, a blank, the retail bases of the four taxed categories and of the
// no-tax lines, then the wholesale bases (code "Z") or the four rates used
// (entries 0 to 3 of `rates`, ProgramTables::TaxRate).
void AppendTaxLog(const Order& order, const std::array<float, 11>& rates);

}  // namespace kumro
