#pragma once
// kumro-data's command line: the global options, the options a command may
// take after its name, and the checks of argument texts shared by commands.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "data_set.h"

namespace kumro::datatool {

// The options of the commands (--dir, --suite and --help are global). The
// order is the order in which a command given one it does not take is told
// so, the first found first.
enum class Option {
  kForce,
  kReplace,
  kAuditTrail,
  kWorkingDate,
  kFirstMonth,
  kDocs,
  kAccount,
  kUnprinted,
  kFrom,
  kTo,
  kBy,
  kCsv,
  kChart,
  kPrint,
  kDate,
  kRaw,
  kCount
};
inline constexpr size_t kOptionCount = static_cast<size_t>(Option::kCount);

struct OptionInfo {
  Option option;
  const char* name;                              // "--force"
  enum Kind { kFlag, kValue, kDirectory } kind;  // a directory may not be empty
  // Said when a command that does not take the option is given it; nullptr
  // for "NAME is not an option of COMMAND".
  const char* refusal;
};
const OptionInfo& InfoOf(Option option);

struct CommandLine {
  DataSet set;
  bool dir_given = false;
  std::string command;
  std::vector<std::string> args;
  bool help = false;
  std::array<std::optional<std::string>, kOptionCount> options;  // a flag given holds ""

  bool Has(Option o) const { return options[static_cast<size_t>(o)].has_value(); }
  const std::optional<std::string>& Value(Option o) const { return options[static_cast<size_t>(o)]; }
};

// The words of the command line; UsageError for an unknown option or one
// without its value.
CommandLine ParseCommandLine(int argc, char** argv);

// UsageError unless the command has from `least` to `most` arguments.
void RequireArgs(const CommandLine& cl, size_t least, size_t most);
// UsageError for the first option given that is not one of `taken`.
void RequireOptions(const CommandLine& cl, const std::vector<Option>& taken);

// A working date as the journal keeps it: six digits YYMMDD of a real month
// and day; UsageError naming `option` else.
std::string WorkingDateArgument(const std::string& option, const std::string& text);
std::optional<std::string> OptionalDate(const char* option, const std::optional<std::string>& text);
int WholeNumberArgument(const std::string& what, const std::string& text, int least, int most);

}  // namespace kumro::datatool
