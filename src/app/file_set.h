#pragma once
// The data files kept open for the whole run, under the program's fixed
// handles, and what the routines do with them once they are open.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "records/data_set_lock.h"
#include "records/file_names.h"
#include "records/index_service.h"
#include "records/print_file.h"
#include "records/product_index.h"
#include "records/random_file.h"
#include "records/system_record.h"

namespace kumro {

class Program;

// The data set: where it is, its open files, the lock that keeps a second
// program off it, the product index and what start-up counted in the files.
// (Declared in this order so that at the end of a run the index is closed
// first, then the lock given up, and the files closed last.)
struct FileSet {
  std::string DataPrefix;   // prepended to every data-file name
  RandomFile system;        // handle 1: DSYS.FLE
  RandomFile products;      // handle 2: PRODUCT.FLE
  RandomFile accounts;      // handle 3 (suite)
  RandomFile backorders;    // handle 4 (suite)
  RandomFile saved_orders;  // handle 5 (suite)
  RandomFile audit_trail;   // handle 6 (suite, when enabled)
  RandomFile returns;       // handle 8 (suite)

  // Keeps a second program off the data set; taken before anything is
  // written, kept over a restart, given up when the run ends.
  DataSetLock data_set_lock;

  // The product index service and the client that speaks to it.
  std::unique_ptr<IndexService> index_service;
  std::unique_ptr<ProductIndexClient> index;

  long ProductCount = 0;       // records in PRODUCT.FLE
  long AccountCount = 0;       // records in the suite's account file
  double GroupCodeCount = 40;  // the product group codes run from 0 to this
  // The name of the price file in use, from the product file's marker
  // record; empty when it has none.
  std::string PriceFileName;

  // Every file of the set, for what is done to all of them.
  std::array<RandomFile*, 7> All() {
    return {&system, &products, &accounts, &backorders, &saved_orders, &audit_trail, &returns};
  }
};

// Where ORDER.FLE is written and read: the current directory, in both
// editions (the data prefix is not put before it).
std::string OrderFilePath(const Program& program);

// The path of a data file: the data prefix and the name.
std::string DataPath(const FileSet& files, std::string_view name);

// Writes `sys`, the working copy of the system record, back as record 1.
// Raises error 53, writing nothing, when DSYS.FLE is no longer the file the
// data-set lock is on (replaced or removed while the program ran).
void WriteSystemRecord(FileSet& files, const SystemRecord& sys);
void CloseAllFiles(FileSet& files);
// Tells the product index service to close.
void CloseIndexService(FileSet& files);
// Closes the invoice's sequential file and makes ORDER.FLE, at `order_file`,
// empty.
void EmptyOrderFile(PrintFile& invoice_file, const std::string& order_file);

}  // namespace kumro
