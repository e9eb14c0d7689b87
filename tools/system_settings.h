#pragma once
// show-system and set-system: the distributor's settings in record 1 of
// DSYS.FLE, as FIELD=VALUE lines.
//
// Fields: name street city state zip area_code phone (text, at most 34 20 13
// 2 6 3 8 characters; letters are stored in capitals), tax_general tax_food tax_vitamins tax_medicine
// (fractions from 0 to 0.0999, as the program's own rate entry takes them),
// handling_rate (a fraction above -1 and below 1; 0.05 is 5 %),
// handling_basis (retail|wholesale: bit 2 of the second byte of
// sys_default_bits), terms (cash|cod|net10|net30: bits 0-1 of that byte),
// printer_port (1|2), last_invoice (a whole number from 0 to 32766; the next
// invoice gets this number plus 1). On a suite data set also date (YYMMDD:
// the four date forms), first_month (1 to 12), audit_trail (yes|no:
// character 6 of sys_options), options (the ten characters of sys_options)
// and option_bits (0 to 255); month and the four counters are shown only.
#include <string>
#include <vector>

#include "data_set.h"
#include "records/system_record.h"

namespace kumro::datatool {

// The settings, one FIELD=VALUE line each, in the order above.
std::string SystemSettingsText(const DataSet& set);
void ShowSystem(const DataSet& set);
// Applies the FIELD=VALUE assignments to the record and says what is wrong
// with each bad one (empty when all are good). A bad one changes nothing;
// the good ones are applied whatever the others say.
// `suite`: the suite's fields are taken too (else each is refused, naming
// --suite).
std::vector<std::string> ApplySystemSettings(SystemRecord& r, const std::vector<std::string>& assignments,
                                             bool suite = false);

// Validates every assignment first; any bad one writes nothing (each is
// named on standard error, then ToolError). Otherwise record 1 is written
// back whole, every byte not changed as it was, unless the DSYS.FLE `lock`
// holds was replaced meanwhile (RequireLockedSystemFile).
void SetSystem(const DataSet& set, const std::vector<std::string>& assignments, const DataSetLock& lock);

}  // namespace kumro::datatool
