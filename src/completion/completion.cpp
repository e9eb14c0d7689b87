#include "completion/completion.h"

#include "app/program.h"

namespace kumro {

// The closing stage of an order (vouchers, credits, taxes, payment, message,
// the closing block and the copies) is not built yet: for now completing an
// order closes ORDER.FLE with its page header and lines, and the next order
// begins.
void CompleteOrder(Program& program) { program.invoice.file.Close(); }

}  // namespace kumro
