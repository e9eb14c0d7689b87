#include "suite/suite_completion.h"

#include "app/program.h"

namespace kumro {

// The suite's back-order and posting bookkeeping is not built yet: in both
// editions these steps leave the screen and the files as they are, so a suite
// order is printed and numbered but not posted to its account.
void EnterUnexpectedBackorders(Program&) {}
void ReleaseBackorders(Program&) {}
void PostOrder(Program&) {}

}  // namespace kumro
