#pragma once
// The account and counter findings of check on a suite data set.
#include <string>
#include <vector>

#include "records/system_record.h"

namespace kumro::datatool {

// The accounts of ACCOUNTS.FLE's bytes (whole records only): a status that
// is not a digit, a tax code the program does not know, a sponsor that is no
// account, and each sponsor chain that comes back to an account already on
// it (named once, from its lowest account). A wholly blank record is an
// unused account and is not reported.
std::vector<std::string> AccountFindings(const std::string& accounts_file);

// The system record's four counters that stand within 5 % of 32767, the
// most they can hold.
std::vector<std::string> CounterFindings(const SystemRecord& sys);

}  // namespace kumro::datatool
