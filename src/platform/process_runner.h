#pragma once
// Running another program (the document viewer) and waiting for it. Programs
// are started directly with their arguments, never through a shell, so a file
// name cannot change what is run.
#include <functional>
#include <string>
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
};

// The programs of this machine, found on PATH.
class SystemProcessRunner : public ProcessRunner {
 public:
  bool CanRun(const std::string& program) const override;
  int Run(const std::string& program, const std::vector<std::string>& args) override;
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
  // Called during each run, as if it were the program running.
  void OnRun(std::function<void(const Call&)> action) { on_run_ = std::move(action); }

  bool CanRun(const std::string& program) const override;
  int Run(const std::string& program, const std::vector<std::string>& args) override;
  const std::vector<Call>& calls() const { return calls_; }

 private:
  std::vector<std::string> installed_;
  std::vector<Call> calls_;
  std::function<void(const Call&)> on_run_;
};

}  // namespace kumro
