/*
 * Looks for the menu program in an ordered list of places and tries to put it in place of this
 * process. The list is built first, from the data prefix and PATH, and RunMenuProgram then walks
 * it until Replace reports success. An empty result stands for that success; any other result is
 * the one line explaining the failure.
 */
#include "frame/menu_program.h"

#include <cerrno>
#include <cstring>

#include "platform/environment.h"
#include "platform/process_runner.h"

namespace kumro {
namespace {

constexpr const char* kDefaultSearchPath = "/usr/bin:/bin";

// An empty entry becomes ".", so "/bin::/opt/" gives "/bin", "." and "/opt/", and an empty path
// gives just ".".
std::vector<std::string> SearchPathDirectories(const std::string& path) {
  std::vector<std::string> dirs;
  size_t start = 0;
  for (;;) {
    const size_t colon = path.find(':', start);
    std::string dir = path.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (dir.empty()) dir = ".";
    dirs.push_back(dir);
    if (colon == std::string::npos) return dirs;
    start = colon + 1;
  }
}

// No file there: the search goes on without a word about it.
bool NotThere(int error) { return error == ENOENT || error == ENOTDIR; }

}  // namespace

std::vector<std::string> MenuProgramPlaces(const std::string& data_prefix, const std::optional<std::string>& path) {
  std::vector<std::string> places;
  // With no prefix the name alone would be a file of the current directory,
  // which is not where the data are said to be.
  if (!data_prefix.empty()) places.push_back(data_prefix + kSuiteMenuProgramName);
  // dir.back() relies on the splitter leaving no entry empty; "/opt/" gets no second slash.
  for (const std::string& dir : SearchPathDirectories(path.value_or(kDefaultSearchPath)))
    places.push_back(dir + (dir.back() == '/' ? "" : "/") + kSuiteMenuProgramName);
  return places;
}

std::string RunMenuProgram(ProcessRunner& runner, const Environment& environment, const std::string& data_prefix) {
  const std::optional<std::string> path = environment.Get("PATH");
  std::string first_failure;
  for (const std::string& place : MenuProgramPlaces(data_prefix, path)) {
    const int error = runner.Replace(place, kSuiteMenuProgramName);
    if (error == 0) return "";
    // A file that is there but fails does not stop the search; only the first such error is kept
    // for the report.
    if (!NotThere(error) && first_failure.empty()) first_failure = place + ": " + std::strerror(error);
  }
  std::string line = "cannot run the suite's menu program: looked for ";
  if (!data_prefix.empty()) line += data_prefix + kSuiteMenuProgramName + ", then ";
  line += std::string(kSuiteMenuProgramName) + " in PATH (" +
          (path ? *path : std::string("not set: ") + kDefaultSearchPath) + "); ";
  line += first_failure.empty() ? "none is there" : first_failure;
  return line;
}

}  // namespace kumro
