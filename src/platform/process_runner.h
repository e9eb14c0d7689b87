#pragma once
// Running another program (the document viewer) and waiting for it, or
// putting one in place of this program (the suite's menu program). Programs
// are started directly with their arguments, never through a shell, so a file
// name cannot change what is run.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kumro {

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // True when `program` can be started: a name with a "/" must be an
  // executable file, a bare name must be found on the search path.
  virtual bool CanRun(const std::string& program) const = 0;
  // Runs `program` with `args` and waits for it to end. Returns its exit
  // status, 128 + the signal that ended it, or -1 when it could not start.
  virtual int Run(const std::string& program, const std::vector<std::string>& args) = 0;
  // Puts the program file `path` (taken as it stands, never looked up on the
  // search path) in place of this program, with `name` as its only argument
  // word and this program's environment. Returns only when it could not: the
  // system's error number (ENOENT when there is no such file).
  virtual int Replace(const std::string& path, const std::string& name) = 0;
};

// The programs of this machine, found on PATH.
class SystemProcessRunner : public ProcessRunner {
 public:
  bool CanRun(const std::string& program) const override;
  int Run(const std::string& program, const std::vector<std::string>& args) override;
  // The new program starts with no signal blocked and every signal at its
  // default action, whatever this one ignored or caught.
  int Replace(const std::string& path, const std::string& name) override;
};

// Knows a fixed list of programs and records every run, for tests.
class RecordingProcessRunner : public ProcessRunner {
 public:
  struct Call {
    std::string program;
    std::vector<std::string> args;
    bool operator==(const Call&) const = default;
  };

  void Install(std::string program) { installed_.push_back(std::move(program)); }
  // A file that is there but will not run: Replace answers it with `error`.
  void Refuse(std::string path, int error) { refused_.emplace_back(std::move(path), error); }
  // Called during each run, as if it were the program running.
  void OnRun(std::function<void(const Call&)> action) { on_run_ = std::move(action); }

  bool CanRun(const std::string& program) const override;
  int Run(const std::string& program, const std::vector<std::string>& args) override;
  // Records the call; an installed path counts as run (0, where the real one
  // never returns), a refused one gives its error, any other ENOENT.
  int Replace(const std::string& path, const std::string& name) override;
  const std::vector<Call>& calls() const { return calls_; }
  const std::vector<Call>& replacements() const { return replacements_; }

 private:
  std::vector<std::string> installed_;
  std::vector<std::pair<std::string, int>> refused_;
  std::vector<Call> replacements_;
  std::vector<Call> calls_;
  std::function<void(const Call&)> on_run_;
};

}  // namespace kumro
