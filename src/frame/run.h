#pragma once
#include "frame/error_trap.h"

namespace kumro {

class Program;

// Runs the program from start-up until it ends. Leaving the defaults menu
// starts it again from start-up.
RunOutcome RunProgram(Program& program);

}  // namespace kumro
