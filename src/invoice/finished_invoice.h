#pragma once
// Whether ORDER.FLE holds a finished invoice. An invoice is finished when its
// closing form feed is written: the file's last line is that form feed alone.
// A file that ends anywhere else holds the text of an order that was never
// finished (the program was killed or hung up in the middle of it).
#include <string>
#include <string_view>

namespace kumro {

class Program;

// The end of a text: its last line is exactly one form feed (ended by CR LF
// or LF, or not ended at all).
bool EndsWithClosingFormFeed(std::string_view text);

// The same for a file; a file that is missing or cannot be read holds no
// finished invoice.
bool HoldsFinishedInvoice(const std::string& path);

// True while an order is being written to ORDER.FLE (the file is open from the
// start of the lines until completion closes it), or when the file holds text
// that is not a finished invoice. A missing file holds nothing to throw away.
bool OrderUnfinished(const Program& program);

// On the way out, with an error or a signal to report: an unfinished order's
// text is thrown away (ORDER.FLE left empty) and the stock its lines booked is
// given back; a finished invoice stays for a reprint. Failures are passed
// over, so that they do not hide what is being reported.
void DropUnfinishedOrder(Program& program);

}  // namespace kumro
