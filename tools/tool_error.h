#pragma once
// The two ways a kumro-data command fails: a command line it cannot take
// (exit status 2, with a hint to --help) and everything else (exit status 1).
#include <stdexcept>
#include <string>

namespace kumro::datatool {

class ToolError : public std::runtime_error {
 public:
  explicit ToolError(const std::string& message) : std::runtime_error(message) {}
};

class UsageError : public ToolError {
 public:
  explicit UsageError(const std::string& message) : ToolError(message) {}
};

}  // namespace kumro::datatool
