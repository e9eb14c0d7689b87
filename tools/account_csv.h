#pragma once
// export-accounts and import-accounts: ACCOUNTS.FLE as CSV, one row per
// record in record order (the record number is the account number).
//
// Columns, in export order:
//   account status tax_code name street city state zip area_code exchange
//   line tax_exempt_no sponsor handling_rate order_count last_date pv_total
//   bv_total sales_total retail_total tax_total mtd_pv mtd_bv balance raw
// Texts as stored (trailing blanks dropped), the 16-bit fields as whole
// numbers, the single-precision ones (zip, last_date and the money and volume
// figures) as the shortest decimal that reads back as the stored number.
// `raw` carries the whole record in hexadecimal when the other columns
// cannot give its bytes back (reserved bytes set by another program, odd
// number forms); an import starts such a row from those bytes and changes only
// the cells that differ from what the bytes show. So export and import give
// ACCOUNTS.FLE back byte for byte.
#include <string>
#include <vector>

#include "data_set.h"

namespace kumro::datatool {

// The column names in export order.
std::vector<std::string> AccountColumnNames();

// Every record of ACCOUNTS.FLE as CSV; `out_path` "-" is standard output.
void ExportAccounts(const DataSet& set, const std::string& out_path);

// Reads the CSV and appends its rows to ACCOUNTS.FLE (with `replace`, makes
// them the whole file). A row that cannot be stored exactly (a text longer
// than its field, a whole number outside 16 bits, a number a single cannot
// hold as written, an account column that is not the row's record number)
// writes nothing: each such cell is named on standard error with its line and
// column, then ToolError.
void ImportAccounts(const DataSet& set, const std::string& csv_path, bool replace);

}  // namespace kumro::datatool
