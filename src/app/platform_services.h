#pragma once
// What the program needs from the machine, bundled so a test can hand in
// fakes: the console, the environment, the clock, the printer and the
// running of other programs.
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/printer.h"
#include "platform/process_runner.h"

namespace kumro {

struct PlatformServices {
  Console& console;
  Environment& environment;
  Clock& clock;
  Printer& printer;
  ProcessRunner& processes;
};

}  // namespace kumro
