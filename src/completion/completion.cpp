#include "completion/completion.h"

#include "frame/program.h"

namespace kumro {

// The lines of the order stand in ORDER.FLE; the closing stage of the order
// follows them.
void CompleteOrder(Program& program) { program.invoice.file.Close(); }

}  // namespace kumro
