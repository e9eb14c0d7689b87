#pragma once
#include "frame/error_trap.h"

namespace kumro {

class Program;

// Runs the program from start-up until it ends. Leaving the defaults menu
// starts it again from start-up.
RunOutcome RunProgram(Program& program);

// Thrown to start the program again from start-up (after the files and the
// index service have been closed).
struct Restart {};

}  // namespace kumro
