#pragma once
// init and demo: a new data set in a directory.
#include <string>
#include <vector>

#include "data_set.h"
#include "records/product_record.h"
#include "records/system_record.h"

namespace kumro::datatool {

struct NewDataSet {
  std::string system_file;  // DSYS.FLE: record 1 and any further records
  std::vector<ProductRecord> products;
  std::string accounts_file;  // suite only
  bool audit_trail = false;   // suite only: AUDTRL.FLE is made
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

void InitDataSet(const DataSet& set, bool force, bool audit_trail);
void DemoDataSet(const DataSet& set, bool force);

}  // namespace kumro::datatool
