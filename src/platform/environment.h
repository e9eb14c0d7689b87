#pragma once
// The environment strings the program reads (KUMRO and its own settings) and
// lists on the error report.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kumro {

class Environment {
 public:
  virtual ~Environment() = default;
  // The value of a variable, or nothing when it is not set.
  virtual std::optional<std::string> Get(std::string_view name) const = 0;
  // Every string NAME=value, in the order the system holds them.
  virtual std::vector<std::string> Strings() const = 0;
};

// The process environment.
class ProcessEnvironment : public Environment {
 public:
  std::optional<std::string> Get(std::string_view name) const override;
  std::vector<std::string> Strings() const override;
};

// A fixed environment for tests, kept in the order given.
class FixedEnvironment : public Environment {
 public:
  FixedEnvironment() = default;
  explicit FixedEnvironment(std::vector<std::pair<std::string, std::string>> vars) : vars_(std::move(vars)) {}
  void Set(std::string name, std::string value);
  std::optional<std::string> Get(std::string_view name) const override;
  std::vector<std::string> Strings() const override;

 private:
  std::vector<std::pair<std::string, std::string>> vars_;
};

}  // namespace kumro
