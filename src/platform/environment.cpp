/*
 * Offers environment variables from two interchangeable sources: the live process environment,
 * read afresh at each call, and a list held in memory. Both answer single lookups and can list
 * NAME=value strings.
 */
#include "platform/environment.h"

#include <cstdlib>
#include <cstring>

extern char** environ;

namespace kumro {

std::optional<std::string> ProcessEnvironment::Get(std::string_view name) const {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::vector<std::string> ProcessEnvironment::Strings() const {
  std::vector<std::string> out;
  // The list ends at the null pointer, or earlier at an empty string.
  for (char** entry = environ; entry != nullptr && *entry != nullptr && **entry != '\0'; ++entry)
    out.emplace_back(*entry);
  return out;
}

void FixedEnvironment::Set(std::string name, std::string value) {
  for (auto& var : vars_) {
    // Overwriting in place keeps the variable's position in Strings(); only a new name goes to the
    // end.
    if (var.first == name) {
      var.second = std::move(value);
      return;
    }
  }
  vars_.emplace_back(std::move(name), std::move(value));
}

std::optional<std::string> FixedEnvironment::Get(std::string_view name) const {
  for (const auto& var : vars_)
    if (var.first == name) return var.second;
  return std::nullopt;
}

std::vector<std::string> FixedEnvironment::Strings() const {
  std::vector<std::string> out;
  for (const auto& var : vars_) out.push_back(var.first + "=" + var.second);
  return out;
}

}  // namespace kumro
