#pragma once
// The tax log TAX.FLE: one line appended for every order taxed by a tax code,
// from which the taxes owed to each jurisdiction are totalled.
#include "records/file_names.h"

namespace kumro {

class Program;

// Appends the order's line to TAX.FLE in the current directory: the code's
// number, a blank, the retail bases of the four taxed categories and of the
// no-tax lines, then the wholesale bases (code "Z") or the four rates used.
void AppendTaxLog(Program& program);

}  // namespace kumro

