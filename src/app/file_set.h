#pragma once
// The data files kept open for the whole run, under the program's fixed
// handles, and what the routines do with them once they are open.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "records/file_names.h"
#include "records/random_file.h"

namespace kumro {

class Program;

struct FileSet {
  RandomFile system;        // handle 1: DSYS.FLE
  RandomFile products;      // handle 2: PRODUCT.FLE
  RandomFile accounts;      // handle 3 (suite)
  RandomFile backorders;    // handle 4 (suite)
  RandomFile saved_orders;  // handle 5 (suite)
  RandomFile audit_trail;   // handle 6 (suite, when enabled)
  RandomFile returns;       // handle 8 (suite)

  // Every file of the set, for what is done to all of them.
  std::array<RandomFile*, 7> All() {
    return {&system, &products, &accounts, &backorders, &saved_orders, &audit_trail, &returns};
  }
};

// Where ORDER.FLE is written and read: the current directory, in both
// editions (the data prefix is not put before it).
std::string OrderFilePath(const Program& program);

// The path of a data file: the data prefix and the name.
std::string DataPath(const Program& program, std::string_view name);

// Writes the working copy of the system record back as record 1. Raises
// error 53, writing nothing, when DSYS.FLE is no longer the file the data-set
// lock is on (replaced or removed while the program ran).
void WriteSystemRecord(Program& program);
void CloseAllFiles(Program& program);
// Tells the product index service to close.
void CloseIndexService(Program& program);
// Closes the sequential file and makes ORDER.FLE empty in the current directory.
void EmptyOrderFile(Program& program);

}  // namespace kumro
