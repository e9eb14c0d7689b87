#pragma once
// The suite's fields of the system record as the tool reads and sets them:
// the working date, the first month of the product year, the audit-trail
// option and the four counters of the appended files.
#include <optional>
#include <string>

#include "data_set.h"
#include "records/system_record.h"

namespace kumro::datatool {

// The position of the audit-trail option among sys_options (character 6).
inline constexpr size_t kAuditTrailOption = 5;
// The largest value a counter of the system record holds.
inline constexpr int kHighestCount = 32767;

bool AuditTrailOn(const SystemRecord& sys);
// Character 6 of sys_options "Y" or blank; the other characters stay.
void SetAuditTrail(SystemRecord& sys, bool on);

// Today's date on the machine's clock as YYMMDD.
std::string TodayYymmdd();

// Sets the working date from six digits YYMMDD as the program's date change
// stores it (the date number, its text, the month and the day number), or
// says why it cannot: the program takes a month from 1 to 12 and a day from
// 1 to 31.
std::optional<std::string> SetWorkingDate(SystemRecord& sys, const std::string& yymmdd);
// A month from 1 to 12 as sys_first_month, or why not.
std::optional<std::string> SetFirstMonth(SystemRecord& sys, const std::string& text);

// Whether the data set is one of the suite: --suite given, or ACCOUNTS.FLE
// there.
bool IsSuiteDataSet(const DataSet& set);
// Refuses (ToolError) a command of the suite's files without --suite.
void RequireSuite(const DataSet& set, const std::string& command);

}  // namespace kumro::datatool
