/*
 * Draws the order-entry form and decides which row the next order line is keyed on. The form is
 * held as UTF-8 rows and converted to code page 437 just before printing, so that one byte stands
 * for one screen column. DrawOrderForm paints everything, after which the helpers rewrite single
 * rows or cells. The state they share is program.order.line.LineRow: ChooseLineRow sets it and
 * ShowLineValues prints at whatever row it holds, so the row has to be chosen first.
 */
#include "ui/order_screen.h"

#include "app/program.h"
#include "input/field_editor.h"
#include "input/screen_routines.h"
#include "platform/cp437.h"
#include "text/number_text.h"
#include "ui/message_line.h"

namespace kumro {
namespace {

// The two leading blanks are columns 1 and 2, where the line number goes. The column rules must
// stand exactly under those of the heading rows in OrderFormRows, so a change of width has to be
// made in both.
constexpr std::string_view kEmptyLineRow =
    "  │        │                         │    │    │       │       │       │       │";

}  // namespace

const std::array<std::string_view, kFormRows>& OrderFormRows() {
  static const std::array<std::string_view, kFormRows> rows = {
      "┌──────────────────────────────────────────────────────┬──────────┬────────────┐",
      "│ ACCOUNT                         SHIP TO:             │TAX RATES │DATE        │",
      "│    NAME                                              │GEN       │INV#        │",
      "│  STREET                                              │FOOD      │TYPE        │",
      "│    CITY                                              │VITA      │HDLG        │",
      "│   PHONE                                              │MED       │            │",
      "├─┬────────┬─────────────────────────┬────┬────┬───────┼───────┬──┴────┬───────┤",
      "│#│STOCK # │PRODUCT DESCRIPTION      │ QTY│SHIP│   P.V.│   B.V.│   COST│ S.R.P.│",
      "└─┼────────┼─────────────────────────┼────┼────┼───────┼───────┼───────┼───────┤",
      kEmptyLineRow,
      kEmptyLineRow,
      kEmptyLineRow,
      kEmptyLineRow,
      kEmptyLineRow,
      kEmptyLineRow,
      kEmptyLineRow,
      kEmptyLineRow,
      kEmptyLineRow,
      "╒═╧════════╧═════════════════════════╪════╧════╪═══════╧═══════╪═══════╪═══════╡",
      "│                                    │SUB-TOTAL│               │       │       │",
      "│                                    │SALES TAX│               │       │       │",
      "│                                    │ HANDLING│               │       │       │",
      "│                                    │    TOTAL│               │       │       │",
      "└────────────────────────────────────┴─────────┴───────────────┴───────┴───────┘",
  };
  return rows;
}

void PrintAt(Program& program, int row, int col, std::string_view text) {
  program.screen.Locate(row, col);
  program.screen.Print(text);
}

void DrawOrderForm(Program& program) {
  RestoreColors(program);
  program.screen.Clear();
  const auto& rows = OrderFormRows();
  for (int row = 1; row <= kFormRows; ++row) PrintAt(program, row, 1, Cp437(rows[row - 1]));
  PrintAt(program, kDateRow, kHeaderValueCol, program.sys.sys_date_text);
  PrintAt(program, kInvoiceNumberRow, kHeaderValueCol, FormatInColumn("#####", program.order.header.InvoiceNumber));
}

void BlankLineRow(Program& program, int row) {
  static const std::string template_row = [] {
    std::string bytes = Cp437(kEmptyLineRow);
    // The border is a single byte only after the conversion. In UTF-8 it takes three, and dropping
    // one of them would leave a broken character.
    bytes.pop_back();
    return bytes;
  }();
  RestoreColors(program);
  PrintAt(program, row, 1, template_row);
}

void ShowAmountAt(Program& program, int row, int col, float amount) {
  PrintAt(program, row, col, FormatInColumn(kAmountPicture, amount));
}

void ShowLineValues(Program& program) {
  const OrderLine& line = program.order.line;
  ShowAmountAt(program, line.LineRow, kPVColumn, line.PV);
  ShowAmountAt(program, line.LineRow, kBVColumn, line.BV);
  ShowAmountAt(program, line.LineRow, kCostColumn, line.Cost);
  ShowAmountAt(program, line.LineRow, kSRPColumn, line.SRP);
}

void ChooseLineRow(Program& program) {
  OrderLine& line = program.order.line;
  // A line past the visible rows scrolls unless it is the one in LastStockEntryLine; the test on
  // LineRow below applies whatever the number is.
  const bool new_line_past_the_rows = line.LineNumber > kVisibleLines && line.LineNumber != line.LastStockEntryLine;
  if (new_line_past_the_rows || line.LineRow == kLastLineRow) {
    RestoreColors(program);
    // Column 80 stays outside the window because its border is the same on each line row. The row
    // opened at the bottom then gets its column rules back from BlankLineRow.
    ScrollWindow(program.screen, 1, kFirstLineRow, 79, kLastLineRow, 1);
    line.LineRow = kLastLineRow;
    BlankLineRow(program, kLastLineRow);
  } else {
    line.LineRow = line.LineNumber + kFirstLineRow - 1;
  }
}

bool EndsStockNumberEntry(int exit_key) {
  switch (exit_key) {
    case kExitEnter:
    case kExitF1:
    case kExitF3:
    case kExitF4:
    case kExitPgUp:
    case kExitPgDn:
    case kExitEsc:
      return true;
    default:
      return false;
  }
}

}  // namespace kumro
