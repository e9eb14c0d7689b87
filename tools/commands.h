#pragma once
// kumro-data's commands, one row each: its name, the arguments and options
// it takes, its help, whether it writes (and so takes the data set's lock),
// and the routine that does it. The overview, every "COMMAND --help" and the
// checks of a command line follow from the table.
#include <cstddef>
#include <string>
#include <vector>

#include "command_line.h"
#include "data_set.h"

namespace kumro::datatool {

enum class Writes {
  kNothing,  // reads only, and works while the program runs on the data set
  // Takes the lock the program holds (LockForWriting) and refuses when the
  // locked DSYS.FLE no longer stands under its name (RequireLockedSystemFile)
  // before the routine runs.
  kDataSet,
  // Takes the lock; the routine names wrong values first and checks the
  // locked DSYS.FLE itself just before it writes the record in place.
  kSystemRecord,
  // Writes nothing of the data set, but takes the lock and checks DSYS.FLE
  // as kDataSet does, so that what it reads is one whole state (backup).
  kReadsWhole,
};

// What a command's routine is given.
struct Invocation {
  const CommandLine& line;
  const DataSet& set;       // the data set it works on
  const DataSetLock* lock;  // held while a writing command runs; null else
};

// One way of calling a command: the arguments and the options, as the usage
// line shows them after the command's name.
struct Form {
  const char* arguments;
  const char* options;
};

inline constexpr size_t kAnyNumber = static_cast<size_t>(-1);

struct Command {
  const char* name;
  std::vector<Form> forms;
  std::vector<Option> options;  // the options it takes
  size_t least_args, most_args;
  // A DIR argument stands for --dir (the usage shows no [--dir DIR]).
  bool dir_argument;
  bool shows_suite;  // the usage shows [--suite]
  // The overview's line(s) about the command.
  const char* summary;
  // What the overview shows after the name when it leaves the options to
  // "COMMAND --help"; nullptr: the forms.
  const char* overview_synopsis;
  // The text of "COMMAND --help" below its usage lines.
  const char* help;
  Writes writes;
  int (*run)(const Invocation&);
  // Whether --dir names its data set (the usage shows [--dir DIR] unless a
  // DIR argument stands for it); restore makes a new one and refuses --dir.
  bool takes_dir = true;
};

// Every command, in the order the overview lists them.
const std::vector<Command>& Commands();
const Command* FindCommand(const std::string& name);

// "kumro-data [--dir DIR] NAME ARGUMENTS OPTIONS" of one form, on one line.
std::string Synopsis(const Command& command, const Form& form);
// "usage: " and the synopsis of each form, broken before 100 columns.
std::string UsageLines(const Command& command);
// What "kumro-data COMMAND --help" prints.
std::string HelpText(const Command& command);
// What "kumro-data --help" prints.
std::string Overview();

// Runs the command line; the exit status, or an exception (UsageError for a
// bad command line).
int RunCommandLine(int argc, char** argv);

}  // namespace kumro::datatool
