#pragma once
// Whether ORDER.FLE holds a finished invoice. An invoice is finished when its
// closing form feed is written: the file's last line is that form feed alone.
// A file that ends anywhere else holds the text of an order that was never
// finished (the program was killed or hung up in the middle of it).
#include <string>
#include <string_view>

namespace kumro {

// The end of a text: its last line is exactly one form feed (ended by CR LF
// or LF, or not ended at all).
bool EndsWithClosingFormFeed(std::string_view text);

// The same for a file; a file that is missing or cannot be read holds no
// finished invoice.
bool HoldsFinishedInvoice(const std::string& path);

}  // namespace kumro
