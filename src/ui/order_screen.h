#pragma once
// The order-entry form: the ruled screen of rows 1 to 24 with the header,
// the nine line rows and the totals block, and the small drawing helpers the
// header and the lines share.
#include <array>
#include <string>
#include <string_view>

namespace kumro {

class Program;

inline constexpr int kFirstLineRow = 10;
inline constexpr int kLastLineRow = 18;
inline constexpr int kVisibleLines = kLastLineRow - kFirstLineRow + 1;
// Where a line's stock number and description are keyed and shown.
inline constexpr int kStockCol = 4;
inline constexpr int kStockWidth = 8;
inline constexpr int kDescriptionCol = 13;
inline constexpr int kDescriptionWidth = 25;
// Columns of a line's P.V., B.V., COST and S.R.P. (also the totals rows).
inline constexpr int kPVColumn = 49;
inline constexpr int kBVColumn = 57;
inline constexpr int kCostColumn = 65;
inline constexpr int kSRPColumn = 73;
inline constexpr const char* kAmountPicture = "####.##";

// The 24 rows of the form as UTF-8 text, 80 characters each.
const std::array<std::string_view, 24>& OrderFormRows();

// Clears the screen and draws the form in NormalColors with the working date
// at 2,73 and the next invoice number (sys_last_invoice + 1) at 3,73.
void DrawOrderForm(Program& program);

// Writes the empty line row without its last character at column 1 of `row`,
// so the right border stays.
void BlankLineRow(Program& program, int row);

// Prints text (code-page-437 bytes) at row, col in the current colours.
void PrintAt(Program& program, int row, int col, std::string_view text);

// An amount at row, col in "####.##", kept inside its column.
void ShowAmountAt(Program& program, int row, int col, float amount);

// The four values of the line in hand at its row, "####.##" each, a value too
// wide kept inside its column.
void ShowLineValues(Program& program);

}  // namespace kumro
