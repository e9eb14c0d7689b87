#pragma once
// The order-entry form: the ruled screen of rows 1 to 24 with the header,
// the nine line rows and the totals block, and the small drawing helpers the
// header and the lines share. Where its parts stand: ui/order_form_geometry.h.
#include <array>
#include <string>
#include <string_view>

#include "ui/order_form_geometry.h"

namespace kumro {

class Program;

// The 24 rows of the form as UTF-8 text, 80 characters each.
const std::array<std::string_view, kFormRows>& OrderFormRows();

// Clears the screen and draws the form in NormalColors with the working date
// and the next invoice number (sys_last_invoice + 1) in the header's panel.
void DrawOrderForm(Program& program);

// Writes the empty line row without its last character at column 1 of `row`,
// so the right border stays.
void BlankLineRow(Program& program, int row);

// The line row for the next stock-number entry (product lines and completion's
// back orders); scrolls the line rows past line 9 and whenever the row is
// already the last one.
void ChooseLineRow(Program& program);

// Whether a stock-number entry on a line row ends with `exit_key`; any other
// exit key starts the same field again.
bool EndsStockNumberEntry(int exit_key);

// Prints text (code-page-437 bytes) at row, col in the current colours.
void PrintAt(Program& program, int row, int col, std::string_view text);

// An amount at row, col in "####.##", kept inside its column.
void ShowAmountAt(Program& program, int row, int col, float amount);

// The four values of the line in hand at its row, "####.##" each, a value too
// wide kept inside its column.
void ShowLineValues(Program& program);

}  // namespace kumro
