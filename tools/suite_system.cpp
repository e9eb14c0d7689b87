/*
 * Reads and changes the suite's part of a system record in memory and tells whether a data set
 * belongs to the suite. The two setters that take text check it completely before they touch the
 * record, and return nothing on success or the reason for the refusal. Writing the record to disk
 * is left to the caller.
 */
#include "suite_system.h"

#include <cstdio>

#include "platform/clock.h"
#include "tool_error.h"

namespace kumro::datatool {

// A record whose options are too short to reach the position counts as off, as does any character
// but a capital Y.
bool AuditTrailOn(const SystemRecord& sys) {
  return sys.sys_options.size() > kAuditTrailOption && sys.sys_options[kAuditTrailOption] == 'Y';
}

void SetAuditTrail(SystemRecord& sys, bool on) {
  // The text is brought to ten characters first, so that the position written next exists.
  std::string options = FixedText(sys.sys_options, 10);
  options[kAuditTrailOption] = on ? 'Y' : ' ';
  sys.sys_options = options;
}

std::string TodayYymmdd() {
  const DateTime now = SystemClock().Now();
  char text[8];
  std::snprintf(text, sizeof text, "%02d%02d%02d", now.year % 100, now.month, now.day);
  return text;
}

std::optional<std::string> SetWorkingDate(SystemRecord& sys, const std::string& yymmdd) {
  // Text that is not six digits leaves month and day at 0, which keeps stoi from throwing. The day
  // is not checked against the month: 240231 is taken.
  const bool digits = yymmdd.size() == 6 && yymmdd.find_first_not_of("0123456789") == std::string::npos;
  const int year = digits ? std::stoi(yymmdd.substr(0, 2)) : 0;
  const int month = digits ? std::stoi(yymmdd.substr(2, 2)) : 0;
  const int day = digits ? std::stoi(yymmdd.substr(4, 2)) : 0;
  if (!digits || month < 1 || month > 12 || day < 1 || day > 31)
    return "\"" + yymmdd + "\" is not a date YYMMDD with a month from 01 to 12 and a day from 01 to 31";
  SetDateFields(sys, std::stod(yymmdd), year, month, day);
  return std::nullopt;
}

std::optional<std::string> SetFirstMonth(SystemRecord& sys, const std::string& text) {
  const bool digits = !text.empty() && text.size() <= 2 && text.find_first_not_of("0123456789") == std::string::npos;
  const int month = digits ? std::stoi(text) : 0;
  if (month < 1 || month > 12) return "\"" + text + "\" is not a month from 1 to 12";
  sys.sys_first_month = month;
  return std::nullopt;
}

// This is wider than RequireSuite, which accepts the flag alone.
bool IsSuiteDataSet(const DataSet& set) { return set.suite() || FileExists(set.Path(kAccountFileName)); }

void RequireSuite(const DataSet& set, const std::string& command) {
  if (!set.suite()) throw UsageError(command + " works on a suite data set (add --suite)");
}

}  // namespace kumro::datatool
