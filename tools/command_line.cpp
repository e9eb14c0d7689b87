/*
 * Splits the words after the program's name into a CommandLine and checks single argument texts;
 * whatever is refused is thrown as a UsageError. ParseCommandLine walks the words once and hands
 * each option word to TakeOption, which moves the shared index on when a value stands in a word of
 * its own. An option of any command is accepted there, so RequireOptions and RequireArgs must
 * follow once the command is known. Values stay texts until WorkingDateArgument or
 * WholeNumberArgument reads them.
 */
#include "command_line.h"

#include <algorithm>

#include "tool_error.h"

namespace kumro::datatool {

namespace {

// InfoOf indexes this table with the enumerator, so row k must be the option with value k.
constexpr OptionInfo kOptions[] = {
    {Option::kForce, "--force", OptionInfo::kFlag, nullptr},
    {Option::kReplace, "--replace", OptionInfo::kFlag, nullptr},
    {Option::kAuditTrail, "--audit-trail", OptionInfo::kFlag, nullptr},
    {Option::kWorkingDate, "--working-date", OptionInfo::kValue, nullptr},
    {Option::kFirstMonth, "--first-month", OptionInfo::kValue, nullptr},
    {Option::kDocs, "--docs", OptionInfo::kDirectory, nullptr},
    {Option::kAccount, "--account", OptionInfo::kValue, "--account is an option of invoices and backorders only"},
    {Option::kUnprinted, "--unprinted", OptionInfo::kFlag, "--account and --unprinted are options of invoices only"},
    {Option::kFrom, "--from", OptionInfo::kValue, "--from and --to are options of invoices and report only"},
    {Option::kTo, "--to", OptionInfo::kValue, "--from and --to are options of invoices and report only"},
    {Option::kBy, "--by", OptionInfo::kValue, "--by, --csv and --chart are options of report only"},
    {Option::kCsv, "--csv", OptionInfo::kFlag, "--by, --csv and --chart are options of report only"},
    {Option::kChart, "--chart", OptionInfo::kFlag, "--by, --csv and --chart are options of report only"},
    {Option::kPrint, "--print", OptionInfo::kFlag, "--print is an option of report day only"},
    {Option::kDate, "--date", OptionInfo::kValue, "--date is an option of invoice and reprint only"},
    {Option::kRaw, "--raw", OptionInfo::kFlag, "--raw is an option of invoice only"},
};
// Proves only that the number of rows is right; their order has to be kept by hand.
static_assert(std::size(kOptions) == kOptionCount);

// --NAME VALUE or --NAME=VALUE: the value, or nothing when `arg` is not that
// option. A directory's value may not be empty.
std::optional<std::string> ValueOf(const std::string& flag, bool directory, const std::string& arg, int& i, int argc,
                                   char** argv) {
  // The "=" belongs to the compared prefix, so --dates=x is not taken for --date.
  if (arg != flag && arg.rfind(flag + "=", 0) != 0) return std::nullopt;
  const std::string missing = flag + (directory ? " needs a directory" : " needs a value");
  std::string value;
  if (arg == flag) {
    // `i` is the caller's loop index: moving it keeps the value from being read again as a word.
    // The next word is taken whatever it looks like, so --by --csv gives --by the value "--csv".
    if (++i >= argc) throw UsageError(missing);
    value = argv[i];
  } else {
    value = arg.substr(flag.size() + 1);
  }
  if (directory && value.empty()) throw UsageError(missing);
  return value;
}

// One option word (and its value); UsageError when it is none.
void TakeOption(CommandLine& cl, const std::string& arg, int& i, int argc, char** argv) {
  if (arg == "--help" || arg == "-h") {
    cl.help = true;
    return;
  }
  if (arg == "--suite") {
    cl.set.layout = ProductLayout::kSuite;
    return;
  }
  if (auto dir = ValueOf("--dir", true, arg, i, argc, argv)) {
    cl.set.dir = *dir;
    cl.dir_given = true;
    return;
  }
  for (const OptionInfo& info : kOptions) {
    std::optional<std::string>& slot = cl.options[static_cast<size_t>(info.option)];
    if (info.kind == OptionInfo::kFlag) {
      // A flag must match whole: --force=1 falls through to the unknown-option error.
      if (arg != info.name) continue;
      slot = "";
      return;
    }
    if (auto value = ValueOf(info.name, info.kind == OptionInfo::kDirectory, arg, i, argc, argv)) {
      slot = std::move(value);
      return;
    }
  }
  throw UsageError("unknown option " + arg);
}

}  // namespace

const OptionInfo& InfoOf(Option option) { return kOptions[static_cast<size_t>(option)]; }

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine cl;
  cl.set.dir = ".";
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A lone "-" is an argument, since commands take it for standard input or output.
    if (!options_end && arg.size() > 1 && arg[0] == '-' && arg != "-") {
      if (arg == "--") {
        options_end = true;
      } else {
        TakeOption(cl, arg, i, argc, argv);
      }
      continue;
    }
    if (cl.command.empty()) {
      cl.command = arg;
    } else {
      cl.args.push_back(arg);
    }
  }
  return cl;
}

void RequireArgs(const CommandLine& cl, size_t least, size_t most) {
  if (cl.args.size() < least) throw UsageError(cl.command + " needs more arguments");
  if (cl.args.size() > most) throw UsageError(cl.command + ": too many arguments");
}

void RequireOptions(const CommandLine& cl, const std::vector<Option>& taken) {
  for (const OptionInfo& info : kOptions) {
    if (!cl.Has(info.option) || std::find(taken.begin(), taken.end(), info.option) != taken.end()) continue;
    if (info.refusal) throw UsageError(info.refusal);
    throw UsageError(std::string(info.name) + " is not an option of " + cl.command);
  }
}

std::string WorkingDateArgument(const std::string& option, const std::string& text) {
  const bool digits = text.size() == 6 && text.find_first_not_of("0123456789") == std::string::npos;
  // The zeros stand in for unread text, so stoi never meets a non-digit. The day is held to 31 in
  // each month: 260231 passes, 261301 does not.
  const int month = digits ? std::stoi(text.substr(2, 2)) : 0;
  const int day = digits ? std::stoi(text.substr(4, 2)) : 0;
  if (!digits || month < 1 || month > 12 || day < 1 || day > 31)
    throw UsageError(option + " takes a date as YYMMDD, not \"" + text + "\"");
  return text;
}

std::optional<std::string> OptionalDate(const char* option, const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return WorkingDateArgument(option, *text);
}

int WholeNumberArgument(const std::string& what, const std::string& text, int least, int most) {
  // Five digits at most keep stoi within an int. Any other text becomes -1, which is refused as
  // long as `least` is 0 or more; signs and blanks are refused this way too, while 007 is read as
  // 7.
  const bool digits = !text.empty() && text.size() <= 5 && text.find_first_not_of("0123456789") == std::string::npos;
  const int n = digits ? std::stoi(text) : -1;
  if (n < least || n > most)
    throw UsageError(what + " is a whole number from " + std::to_string(least) + " to " + std::to_string(most) +
                     ", not \"" + text + "\"");
  return n;
}

}  // namespace kumro::datatool
