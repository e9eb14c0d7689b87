#pragma once
// init and demo: a new data set in a directory.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data_set.h"
#include "records/product_record.h"
#include "records/system_record.h"

namespace kumro::datatool {

struct NewDataSet {
  std::string system_file;  // DSYS.FLE: record 1 and any further records
  std::vector<ProductRecord> products;
  std::string accounts_file;   // suite only
  std::string backorder_file;  // suite only
  bool audit_trail = false;    // suite only: AUDTRL.FLE is made
  // suite only: written beside the data files with these bytes, executable
  std::vector<std::pair<std::string, std::string>> programs;
};

// Writes the files of the data set (PRODUCT.FLE, DSYS.FLE, in the suite
// layout ACCOUNTS.FLE, BACKORDR.FLE, SORDER.FLE, RETURNS.FLE and AUDTRL.FLE
// when enabled) and registers the products with the index service, which
// writes PRODUCT.IDX. The directory is made when missing. A directory that
// already holds a data set is refused unless `force`.
void CreateDataSet(const DataSet& set, const NewDataSet& contents, bool force);

// The system record of a new data set: the blank record with printer port
// "1"; with the audit trail, character 6 of sys_options is "Y".
SystemRecord NewSystemRecord(bool audit_trail);

// What init is asked for beyond the empty files; the suite layout only.
struct InitSettings {
  bool audit_trail = false;
  std::optional<std::string> working_date;  // YYMMDD; today when not given
  std::optional<std::string> first_month;   // 1 to 12; 1 when not given
};

// The standalone layout gets the blank system record. The suite layout's
// program takes its working date from the system record (never from the
// clock), so a suite data set is given one: today's unless asked for
// another, with its month, the first month of the product year and the
// audit-trail option.
// Returns the system record written.
SystemRecord InitDataSet(const DataSet& set, bool force, const InitSettings& settings);
void DemoDataSet(const DataSet& set, bool force);

}  // namespace kumro::datatool
