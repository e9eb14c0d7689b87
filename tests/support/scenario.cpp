#include "support/scenario.h"

#include "frame/run.h"

namespace kumro::testing {

Scenario::Scenario(Edition edition)
    : program(PlatformServices{console, environment, clock, printer, processes}, edition) {
  environment.Set("KUMRO", dir.Prefix());
  // Documents only where a test puts them, never those installed on the machine.
  program.settings.InstalledDocumentDir.clear();
}

std::string Scenario::Line(int row) const {
  std::string text = Row(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::optional<RunOutcome> Scenario::Run(std::string_view script) {
  console.Type(script);
  waiting_ = false;
  try {
    return RunProgram(program);
  } catch (const ScriptEnded&) {
    waiting_ = true;
    return std::nullopt;
  }
}

}  // namespace kumro::testing
