#pragma once
// The one error trap: every ProgramError that is not resumed where it arose
// ends here, is reported on the screen and the printer, and ends the run.
#include <string>

#include "app/run_outcome.h"
#include "platform/program_error.h"

namespace kumro {

class Program;

// An environment string as the printed report lists it: the value of a
// variable that holds a password, key or token is replaced by asterisks.
std::string PrintableEnvironmentString(const std::string& entry);

// The report message for an error code ("?" when there is none).
const char* ReportMessage(int code);

// Handles an error that reached the top of the run and says how the run ends.
RunOutcome HandleError(Program& program, const ProgramError& error);

}  // namespace kumro
