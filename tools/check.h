#pragma once
// check: what in a data set the program would refuse or misread. It changes
// nothing: files are only read, and the product index is judged by opening
// the index service on copies of PRODUCT.FLE and PRODUCT.IDX in a temporary
// directory (the service rebuilds an index it finds out of step, which must
// not happen to the real one here).
#include <string>
#include <vector>

#include "data_set.h"

namespace kumro::datatool {

// One line per finding; empty when there is none.
std::vector<std::string> CheckDataSet(const DataSet& set);

}  // namespace kumro::datatool
