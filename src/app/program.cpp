#include "app/program.h"

// The build passes the directory it installs the documents in.
#ifndef KUMRO_DOC_DIR
#define KUMRO_DOC_DIR ""
#endif

namespace kumro {

Program::Program(PlatformServices services_in, Edition edition_in)
    : services(services_in), console(services_in.console), screen(services_in.console.screen()), edition(edition_in) {
  settings.InstalledDocumentDir = KUMRO_DOC_DIR;
}

}  // namespace kumro
