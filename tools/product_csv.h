#pragma once
// export-products and import-products.
#include <string>

#include "data_set.h"
#include "product_columns.h"

namespace kumro::datatool {

// The row context of a data set: its working date, product tag and group
// count (the system record must be there).
RowContext ContextOf(const DataSet& set);

// Every record of PRODUCT.FLE in record order, blank and deleted ones
// included, so that record numbers (which other files refer to) survive a
// round trip. `out_path` "-" is standard output.
void ExportProducts(const DataSet& set, const std::string& out_path);

// Reads the CSV and appends its rows to PRODUCT.FLE (or, with `replace`,
// makes them the whole file), then registers every product with the index
// service. Any bad row: nothing is written, every bad line is named on
// standard error, and ToolError is thrown with the summary.
void ImportProducts(const DataSet& set, const std::string& csv_path, bool replace);

}  // namespace kumro::datatool
