#pragma once
#include "app/run_outcome.h"

namespace kumro {

class Program;

// The home screen: shown after start-up and after every function, until the
// user leaves with choice 0. Returns how the run ends.
RunOutcome MainMenu(Program& program);

// The menu lines of the edition in use, in order.
const char* const* MenuLines(const Program& program);

}  // namespace kumro
