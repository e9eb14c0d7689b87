#pragma once
// The demo's sales journal: some three months of invoices finished by the
// program itself on a scratch copy of the demo data set, so that every report
// can be tried at once and holds what the program would have recorded.
#include <string>

#include "data_set.h"

namespace kumro::datatool {

// Writes SALES.DB into the (standalone) demo data set, whose last invoice
// number is that of the journal's last invoice. Returns the number of
// invoices; a ToolError when the program could not finish one.
int WriteDemoJournal(const DataSet& set);

}  // namespace kumro::datatool
