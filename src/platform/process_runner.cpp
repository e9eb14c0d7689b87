#include "platform/process_runner.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace kumro {
namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

bool SystemProcessRunner::CanRun(const std::string& program) const {
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) return IsExecutableFile(program);
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/bin:/bin";
  for (;;) {
    const size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    if (dir.empty()) dir = ".";  // an empty entry stands for the current directory
    if (IsExecutableFile(dir + "/" + program)) return true;
    if (colon == std::string_view::npos) return false;
    dirs.remove_prefix(colon + 1);
  }
}

int SystemProcessRunner::Run(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  // The child starts with no signal blocked and with the default actions for
  // the signals this program ignores or catches, so the viewer's own keys
  // (an interrupt to stop a search, say) work as they do from a shell.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGHUP, SIGTERM, SIGWINCH}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  const int error = ::posix_spawnp(&pid, program.c_str(), nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (error != 0) return -1;

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

int SystemProcessRunner::Replace(const std::string& path, const std::string& name) {
  // What this program ignores the new one would ignore too (a handler goes
  // by itself), and the blocked signals would stay blocked: both are put back
  // to the defaults first, and restored should the new program not start.
  std::vector<std::pair<int, struct sigaction>> ignored;
  for (int sig = 1; sig < NSIG; ++sig) {
    struct sigaction current {};
    if (::sigaction(sig, nullptr, &current) != 0 || current.sa_handler != SIG_IGN) continue;
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    if (::sigaction(sig, &fallback, nullptr) == 0) ignored.emplace_back(sig, current);
  }
  sigset_t none;
  sigset_t blocked;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, &blocked);
  // Whatever this program wrote and has not yet sent would be lost.
  std::fflush(nullptr);

  char* argv[] = {const_cast<char*>(name.c_str()), nullptr};
  ::execve(path.c_str(), argv, environ);
  const int error = errno;

  ::sigprocmask(SIG_SETMASK, &blocked, nullptr);
  for (const auto& [sig, action] : ignored) ::sigaction(sig, &action, nullptr);
  return error;
}

bool RecordingProcessRunner::CanRun(const std::string& program) const {
  return std::find(installed_.begin(), installed_.end(), program) != installed_.end();
}

int RecordingProcessRunner::Run(const std::string& program, const std::vector<std::string>& args) {
  calls_.push_back({program, args});
  if (!CanRun(program)) return -1;
  if (on_run_) on_run_(calls_.back());
  return 0;
}

int RecordingProcessRunner::Replace(const std::string& path, const std::string& name) {
  replacements_.push_back({path, {name}});
  for (const auto& [refused, error] : refused_)
    if (refused == path) return error;
  return CanRun(path) ? 0 : ENOENT;
}

}  // namespace kumro
