#pragma once
// Whether ORDER.FLE holds a finished invoice. An invoice is finished when its
// closing form feed is written: the file's last line is that form feed alone.
// A file that ends anywhere else holds the text of an order that was never
// finished (the program was killed or hung up in the middle of it).
#include <string>
#include <string_view>

#include "app/order_state.h"

namespace kumro {

// The end of a text: its last line is exactly one form feed (ended by CR LF
// or LF, or not ended at all).
bool EndsWithClosingFormFeed(std::string_view text);

// The same for a file; a file that is missing or cannot be read holds no
// finished invoice.
bool HoldsFinishedInvoice(const std::string& path);

// True while an order is being written to ORDER.FLE, at `order_file` (the
// invoice's file is open from the start of the lines until completion closes
// it), or when the file holds text that is not a finished invoice. A missing
// file holds nothing to throw away.
bool OrderUnfinished(const InvoiceState& invoice, const std::string& order_file);

}  // namespace kumro
