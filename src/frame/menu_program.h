#pragma once
// The suite's menu program, which the suite edition puts in its own place
// when it is left and after an error report.
#include <optional>
#include <string>
#include <vector>

namespace kumro {

class Environment;
class ProcessRunner;

inline constexpr const char* kSuiteMenuProgramName = "ZE000010";

// Where the menu program is looked for, in this order: under the data prefix
// (as the data files are named), then in each directory of the search path
// `path` (an empty entry is the current directory; unset, /usr/bin:/bin).
std::vector<std::string> MenuProgramPlaces(const std::string& data_prefix, const std::optional<std::string>& path);

// Runs the first of those places that holds a program, in place of this one.
// Returns only when none could be run, with the one line that says where it
// looked and, when a file was there but would not run, why.
std::string RunMenuProgram(ProcessRunner& runner, const Environment& environment, const std::string& data_prefix);

}  // namespace kumro
