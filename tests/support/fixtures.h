#pragma once
// Small data sets built in code for the whole-program tests.
#include <functional>
#include <string>

#include "records/product_record.h"
#include "records/system_record.h"

namespace kumro::testing {

// Writes record 1 of DSYS.FLE in `dir` from a blank record changed by `edit`.
void WriteSystemFile(const std::string& dir, const std::function<void(SystemRecord&)>& edit);
// A distributor in Illinois with tax rates set.
void TypicalDistributor(SystemRecord& sys);

// Appends a product record to PRODUCT.FLE in `dir` (no index entry: the
// index service rebuilds PRODUCT.IDX when it finds it out of step).
void AppendProduct(const std::string& dir, ProductLayout layout, const std::function<void(ProductRecord&)>& edit);

}  // namespace kumro::testing
