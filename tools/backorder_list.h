#pragma once
// backorders: the open back orders of BACKORDR.FLE (quantity still owed above
// 0), from back order 1 (record 17) to the count the system record holds.
#include <cstdio>
#include <optional>
#include <string>

#include "data_set.h"

namespace kumro::datatool {

// One line per open back order, oldest first, with its record, working
// date, account and name, invoice, product record, stock number and
// description, the quantity owed and a note for one not offered for release
// (flag "V"); "no open back orders" when there is none. `account` keeps one
// account's.
void ListBackorders(const DataSet& set, std::optional<int> account, std::FILE* out);

}  // namespace kumro::datatool
