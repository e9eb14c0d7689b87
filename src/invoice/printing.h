#pragma once
// The invoice as the screens use it: the writer's parts taken from the
// program, and the copies of ORDER.FLE sent to the printer. These take the
// whole program because they are screen dialogs: they ask on the message line
// and show the printer's faults in the info box.
#include "invoice/invoice.h"

namespace kumro {

class Program;

// The parts of the program the invoice writer works on.
InvoiceForm InvoiceFormOf(Program& program);

// Closes ORDER.FLE, asks how many copies and copies the file to the printer.
// A printer that is not ready shows the reason and asks "IS PRINTER READY?":
// "Y" prints the copy in progress again, any other answer stops printing and
// returns false. ORDER.FLE stays as it is either way.
bool PrintCopies(Program& program);
// Main-menu choice 2.
void ReprintLastOrder(Program& program);

}  // namespace kumro
