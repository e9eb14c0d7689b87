/*
 * Shows the system record as FIELD=VALUE lines and changes it from assignments of the same form.
 * Field tables and maps of setter functions tie each name to its member; a setter checks its text
 * and either stores the value or returns the reason why not. SetSystem reads the record, has
 * ApplySystemSettings work on that copy, and writes it only when no problem came back. The suite's
 * fields have a map of their own, so that they can be refused by name on other data sets.
 */
#include "system_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

#include "invoice/invoice_number.h"
#include "records/random_file.h"
#include "records/system_record.h"
#include "suite_system.h"
#include "text_util.h"
#include "tool_error.h"

namespace kumro::datatool {

namespace {

// The position in this list is the code stored in the terms bits. Both the setter and the display
// index by it, so the order must not change.
constexpr const char* kTermNames[] = {"cash", "cod", "net10", "net30"};

// Ties a field name to a text member of the record and the most characters it takes. One table
// serves both setting and showing, so a row added here appears in both.
struct TextField {
  const char* name;
  std::string SystemRecord::*field;
  size_t width;
};
constexpr TextField kTextFields[] = {
    {"name", &SystemRecord::sys_name, 34},  {"street", &SystemRecord::sys_street, 20},
    {"city", &SystemRecord::sys_city, 13},  {"state", &SystemRecord::sys_state, 2},
    {"zip", &SystemRecord::sys_zip, 6},     {"area_code", &SystemRecord::sys_area_code, 3},
    {"phone", &SystemRecord::sys_phone, 8},
};

// The same idea for the tax rates, which share one range check and so need no limit of their own.
struct RateField {
  const char* name;
  float SystemRecord::*field;
};
constexpr RateField kTaxFields[] = {
    {"tax_general", &SystemRecord::sys_tax_general},
    {"tax_food", &SystemRecord::sys_tax_food},
    {"tax_vitamins", &SystemRecord::sys_tax_vitamins},
    {"tax_medicine", &SystemRecord::sys_tax_medicine},
};

// Reads record 1 only: what follows the first kLength bytes of the file is left out of the record.
// `file_bytes` may be null; otherwise it receives the whole file.
SystemRecord ReadRecord(const DataSet& set, std::string* file_bytes) {
  RequireDataSet(set, false);
  const auto bytes = ReadFileIfExists(set.Path(kSystemFileName));
  if (!bytes) throw ToolError(set.Path(kSystemFileName) + " is missing");
  if (file_bytes) *file_bytes = *bytes;
  return SystemRecord::FromBytes(std::string_view(*bytes).substr(0, SystemRecord::kLength));
}

// The bits byte of sys_default_bits.
uint8_t& Bits(SystemRecord& r) { return r.sys_default_bits[1]; }

// Sets one field from its text, or says why it cannot.
using Setter = std::function<std::optional<std::string>(SystemRecord&, const std::string&)>;

// Builds the setters by field name. Keys must be in lower case, because ApplySystemSettings lowers
// the given name before it looks here.
std::map<std::string, Setter> MakeSetters() {
  std::map<std::string, Setter> setters;
  for (const TextField& f : kTextFields) {
    // The table row is captured by value, so the stored function does not depend on the loop
    // variable.
    setters[f.name] = [f](SystemRecord& r, const std::string& v) -> std::optional<std::string> {
      if (!IsPrintableAscii(v)) return std::string(f.name) + " may hold only printable ASCII characters";
      // Text that is too long is refused rather than cut, and the value is not trimmed, so blanks
      // at its ends count towards the width.
      if (v.size() > f.width)
        return std::string(f.name) + " is " + std::to_string(v.size()) + " characters; at most " +
               std::to_string(f.width) + " fit";
      // Stored in capitals, as the defaults menu keys them: the program
      // compares a customer's state with sys_state letter for letter.
      r.*f.field = UpperCase(v);
      return std::nullopt;
    };
  }
  for (const RateField& f : kTaxFields) {
    setters[f.name] = [f](SystemRecord& r, const std::string& v) -> std::optional<std::string> {
      const auto rate = ParseSingle(v);
      if (!rate) return std::string(f.name) + " \"" + v + "\" is not a number";
      // Written as "not inside the range" so that a value which compares false with everything
      // would be refused as well.
      if (!(*rate >= 0 && *rate <= kHighestTaxRate))
        return std::string(f.name) + " " + v + " is outside 0 to 0.0999 (a fraction: 0.0625 is 6.25 %)";
      r.*f.field = *rate;
      return std::nullopt;
    };
  }
  setters["handling_rate"] = [](SystemRecord& r, const std::string& v) -> std::optional<std::string> {
    const auto keyed = ParseSingle(v);
    if (!keyed) return "handling_rate \"" + v + "\" is not a number";
    // Read as the defaults menu reads it: 1 or more is a percentage.
    const float rate = HandlingRateOfKeyed(*keyed);
    // The range is checked on the converted rate, not on the keyed number: 1.5 has become .015 by
    // now, and 100 has become 1.
    if (!HandlingRateInRange(rate))
      return "handling_rate " + v +
             " is more than 100 % (1 or more is a percentage: 1.5 is 1.5 %, 100 is 100 %; less is a fraction: "
             ".015 is 1.5 %, .5 is 50 %; negative is a discount)";
    r.sys_handling_rate = rate;
    return std::nullopt;
  };
  setters["handling_basis"] = [](SystemRecord& r, const std::string& v) -> std::optional<std::string> {
    const std::string basis = LowerCase(v);
    if (basis == "retail") {
      // Only this one bit changes, because the terms are kept in the same byte.
      Bits(r) |= kDefaultRetailBit;
    } else if (basis == "wholesale") {
      Bits(r) &= static_cast<uint8_t>(~kDefaultRetailBit);
    } else {
      return "handling_basis \"" + v + "\" is not retail or wholesale";
    }
    return std::nullopt;
  };
  setters["terms"] = [](SystemRecord& r, const std::string& v) -> std::optional<std::string> {
    const std::string terms = LowerCase(v);
    for (uint8_t code = 0; code < 4; ++code) {
      if (terms == kTermNames[code]) {
        // Clears the terms bits, then puts in the code, leaving the rest of the byte alone. With
        // byte 5 (retail, cod), net10 has code 2 and gives 6: still retail, new terms.
        Bits(r) = static_cast<uint8_t>((Bits(r) & ~kDefaultTermsMask) | code);
        return std::nullopt;
      }
    }
    return "terms \"" + v + "\" is not cash, cod, net10 or net30";
  };
  setters["printer_port"] = [](SystemRecord& r, const std::string& v) -> std::optional<std::string> {
    if (v != "1" && v != "2") return "printer_port \"" + v + "\" is not 1 or 2";
    r.sys_printer_port = v;
    return std::nullopt;
  };
  setters["last_invoice"] = [](SystemRecord& r, const std::string& v) -> std::optional<std::string> {
    // The range the program starts on: 0 (or 32767) has the next invoice
    // numbered 1.
    const auto number = ParseWhole(v);
    if (!number || *number < 0 || *number > kHighestInvoiceNumber)
      return "last_invoice \"" + v + "\" is not a whole number from 0 to 32767";
    // The member is a single, which holds whole numbers of this size exactly.
    r.sys_last_invoice = static_cast<float>(*number);
    return std::nullopt;
  };
  return setters;
}

// The counters and the month: shown, never set.
constexpr const char* kShownOnly[] = {"month", "backorder_count", "saved_order_count", "audit_count", "returns_count"};

// These setters are kept apart from MakeSetters so that a suite field can be recognised, and
// refused with a hint at --suite, when the data set is not of the suite.
std::map<std::string, Setter> MakeSuiteSetters() {
  std::map<std::string, Setter> setters;
  setters["date"] = [](SystemRecord& r, const std::string& v) -> std::optional<std::string> {
    // The check and the wording come from suite_system; only the field name is put in front.
    // Unlike the text fields, the value is trimmed first.
    if (auto why = SetWorkingDate(r, Trim(v))) return "date " + *why;
    return std::nullopt;
  };
  setters["first_month"] = [](SystemRecord& r, const std::string& v) -> std::optional<std::string> {
    if (auto why = SetFirstMonth(r, Trim(v))) return "first_month " + *why;
    return std::nullopt;
  };
  setters["audit_trail"] = [](SystemRecord& r, const std::string& v) -> std::optional<std::string> {
    const std::string answer = LowerCase(Trim(v));
    if (answer != "yes" && answer != "no") return "audit_trail \"" + v + "\" is not yes or no";
    // Changes one character of sys_options, the text that "options" replaces as a whole. When both
    // are given, the later assignment decides that character.
    SetAuditTrail(r, answer == "yes");
    return std::nullopt;
  };
  setters["options"] = [](SystemRecord& r, const std::string& v) -> std::optional<std::string> {
    if (!IsPrintableAscii(v)) return "options may hold only printable ASCII characters";
    if (v.size() > 10) return "options is " + std::to_string(v.size()) + " characters; at most 10 fit";
    // Replaces all the characters, the audit-trail one included, and keeps the case as typed.
    r.sys_options = FixedText(v, 10);
    return std::nullopt;
  };
  setters["option_bits"] = [](SystemRecord& r, const std::string& v) -> std::optional<std::string> {
    const auto bits = ParseWhole(v);
    if (!bits || *bits < 0 || *bits > 255)
      return "option_bits \"" + v +
             "\" is not a whole number from 0 to 255 (bit 0, value 1: count ordered "
             "quantities in the product's second counter)";
    r.sys_option_bits = static_cast<uint8_t>(*bits);
    return std::nullopt;
  };
  return setters;
}

// The working date as six digits, or the stored number as it is when it is
// no date.
std::string DateCell(float yymmdd) {
  // The bounds are 000101 and 991231. A stored 30105 prints as 030105, since a number has lost its
  // leading zero. Month and day are not checked, so 1399 prints as 001399; a fraction or a number
  // out of range is printed by FormatSingle.
  if (yymmdd >= 101 && yymmdd <= 991231 && yymmdd == std::floor(yymmdd)) {
    char text[8];
    std::snprintf(text, sizeof text, "%06ld", static_cast<long>(yymmdd));
    return text;
  }
  return FormatSingle(yymmdd);
}

}  // namespace

std::string SystemSettingsText(const DataSet& set) {
  // The record is a local copy and not const, because Bits takes a changeable reference.
  SystemRecord r = ReadRecord(set, nullptr);
  std::string text;
  auto line = [&](const std::string& name, const std::string& value) { text += name + "=" + value + "\n"; };
  for (const TextField& f : kTextFields) line(f.name, ShowText(r.*f.field));
  for (const RateField& f : kTaxFields) line(f.name, FormatSingle(r.*f.field));
  // A rate of 100 % shows as 100: set-system, as the defaults menu, reads 1
  // as 1 %.
  const float rate = r.sys_handling_rate;
  // A stored 0.05 prints as 0.05 and a stored 1 as 100, so the line can be given back to
  // set-system with the same meaning.
  line("handling_rate", FormatSingle(std::fabs(rate) >= 1 ? rate * 100 : rate));
  line("handling_basis", (Bits(r) & kDefaultRetailBit) ? "retail" : "wholesale");
  // The mask keeps the index within the names of kTermNames.
  line("terms", kTermNames[Bits(r) & kDefaultTermsMask]);
  line("printer_port", ShowText(r.sys_printer_port));
  line("last_invoice", FormatSingle(r.sys_last_invoice));
  // The same test decides in SetSystem whether these fields may be set, so they are shown just
  // where they are accepted.
  if (IsSuiteDataSet(set)) {
    line("date", DateCell(r.sys_date));
    line("month", std::to_string(r.sys_month));
    line("first_month", std::to_string(r.sys_first_month));
    line("audit_trail", AuditTrailOn(r) ? "yes" : "no");
    line("options", ShowText(r.sys_options));
    line("option_bits", std::to_string(r.sys_option_bits));
    line("backorder_count", std::to_string(r.sys_backorder_count));
    line("saved_order_count", std::to_string(r.sys_saved_order_count));
    line("audit_count", std::to_string(r.sys_audit_count));
    line("returns_count", std::to_string(r.sys_returns_count));
  }
  return text;
}

void ShowSystem(const DataSet& set) {
  const std::string text = SystemSettingsText(set);
  std::fwrite(text.data(), 1, text.size(), stdout);
}

// Works through the assignments in order and changes `r` as it goes, so after a problem the record
// may hold some of the new values. A caller that wants all or nothing must drop the record when
// the result is not empty, as SetSystem does.
std::vector<std::string> ApplySystemSettings(SystemRecord& r, const std::vector<std::string>& assignments, bool suite) {
  // Built on the first call and reused, since the setters hold no state of a particular record.
  static const std::map<std::string, Setter> setters = MakeSetters();
  static const std::map<std::string, Setter> suite_setters = MakeSuiteSetters();
  std::vector<std::string> problems;
  std::map<std::string, bool> given;
  for (const std::string& assignment : assignments) {
    // Splits at the first equals sign, so a value may contain further ones: name=A=B sets A=B. An
    // empty value is passed on to the setter.
    const size_t eq = assignment.find('=');
    if (eq == std::string::npos) {
      problems.push_back("\"" + assignment + "\" is not FIELD=VALUE");
      continue;
    }
    const std::string field = LowerCase(assignment.substr(0, eq));
    const std::string value = assignment.substr(eq + 1);
    // Tested only for a suite data set; elsewhere these names have no setter and end up as unknown
    // fields.
    if (suite && std::find(std::begin(kShownOnly), std::end(kShownOnly), field) != std::end(kShownOnly)) {
      problems.push_back(field + (field == "month" ? " follows the date (set date=YYMMDD)"
                                                   : " is shown only: it says where the program writes the next "
                                                     "record (check reports one behind its file)"));
      continue;
    }
    const Setter* setter = nullptr;
    if (auto it = setters.find(field); it != setters.end()) setter = &it->second;
    // Looked up even without `suite`, so that the message can name the missing option instead of
    // calling the field unknown.
    if (auto it = suite_setters.find(field); it != suite_setters.end()) {
      if (!suite) {
        problems.push_back(field + " belongs to a suite data set (add --suite)");
        continue;
      }
      setter = &it->second;
    }
    if (!setter) {
      problems.push_back("unknown field \"" + assignment.substr(0, eq) +
                         "\" (\"kumro-data set-system --help\" lists them)");
      continue;
    }
    if (given[field]) {
      problems.push_back(field + " is given twice");
      continue;
    }
    // Marked before the setter runs, so a second value is reported as a repeat even when the first
    // was refused.
    given[field] = true;
    if (auto why = (*setter)(r, value)) problems.push_back(*why);
  }
  return problems;
}

// The order matters: the settings are checked on a copy in memory, then the lock is confirmed, and
// only then is the file opened for the record to be written.
void SetSystem(const DataSet& set, const std::vector<std::string>& assignments, const DataSetLock& lock) {
  if (assignments.empty()) throw UsageError("set-system needs at least one FIELD=VALUE");
  std::string file_bytes;
  SystemRecord r = ReadRecord(set, &file_bytes);
  // ACCOUNTS.FLE alone is enough for the suite's fields to be taken, even without --suite.
  const std::vector<std::string> problems = ApplySystemSettings(r, assignments, IsSuiteDataSet(set));
  if (!problems.empty()) {
    for (const std::string& p : problems) std::fprintf(stderr, "set-system: %s\n", p.c_str());
    throw ToolError("nothing written to " + set.Path(kSystemFileName));
  }
  // Comes right before the write, so that the record does not go into a file that took the locked
  // one's place after it was read.
  RequireLockedSystemFile(lock);
  RandomFile file(set.Path(kSystemFileName), SystemRecord::kLength);
  // Record 1 is the one ReadRecord took from the start of the file. The whole record goes back,
  // including the fields no assignment named.
  r.Write(file, 1);
  // The settings are on file before the trail file is looked for, so a failure to create that one
  // does not undo them.
  file.Close();
  // The program keeps the trail in AUDTRL.FLE once the option is on.
  if (IsSuiteDataSet(set) && AuditTrailOn(r) && !FileExists(set.Path(kAuditFileName)))
    WriteFileAtomically(set.Path(kAuditFileName), "");
}

}  // namespace kumro::datatool
