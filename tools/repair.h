#pragma once
// repair: mends what the program refuses to start on. Today that is a
// PRODUCT.FLE whose last record is cut short: the file is cut back to whole
// records, the cut bytes are kept in a side file, and the index is rebuilt.
#include <string>

#include "data_set.h"

namespace kumro::datatool {

struct RepairResult {
  uint64_t old_length = 0;
  uint64_t new_length = 0;
  std::string side_file;  // where the cut bytes went; empty when nothing was cut
};

RepairResult RepairDataSet(const DataSet& set);

// The name of the side file for the bytes cut from `path`: path + ".cut", or
// ".cut.2", ".cut.3", ... when that is taken; an existing one is never used.
// Creates it (empty) and returns its name.
std::string CreateSideFile(const std::string& path);

}  // namespace kumro::datatool
