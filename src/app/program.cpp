#include "app/program.h"

namespace kumro {

Program::Program(PlatformServices services_in, Edition edition_in)
    : services(services_in), console(services_in.console), screen(services_in.console.screen()),
      edition(edition_in) {}

}  // namespace kumro
