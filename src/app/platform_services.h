#pragma once
// What the program needs from the machine, bundled so a test can hand in
// fakes: the console, the environment, the clock and the printer.
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/printer.h"

namespace kumro {

struct PlatformServices {
  Console& console;
  Environment& environment;
  Clock& clock;
  Printer& printer;
};

}  // namespace kumro
