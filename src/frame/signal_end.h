#pragma once
// The end of the program by a hang-up, termination, interrupt or quit signal.

namespace kumro {

class Program;

// On the way out, with an error or a signal to report: an unfinished order's
// text is thrown away (ORDER.FLE left empty) and the stock its lines booked is
// given back through the edition's bookkeeping; a finished invoice stays for a
// reprint. Failures are passed over, so that they do not hide what is being
// reported.
void DropUnfinishedOrder(Program& program);

// Leaves the data as a kill would not: an order not finished has its text
// thrown out of ORDER.FLE (a finished invoice stays for a reprint), the stock
// the suite booked for it is given back, and every file and the product index
// service are closed. Never throws: the program is ending whatever happens.
void CloseOnSignal(Program& program);

}  // namespace kumro
