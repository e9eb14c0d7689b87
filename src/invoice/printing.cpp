#include "invoice/printing.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/file_set.h"
#include "app/program.h"
#include "app/tables.h"
#include "input/field_editor.h"
#include "invoice/finished_invoice.h"
#include "invoice/unprinted_invoice.h"
#include "order/bonus.h"
#include "order/month_column.h"
#include "platform/cp437.h"
#include "platform/printer.h"
#include "platform/program_error.h"
#include "text/number_text.h"
#include "ui/message_line.h"
#include "ui/order_form_geometry.h"

namespace kumro {
namespace {

bool IsPrinterNotReady(const ProgramError& error) {
  const int code = error.code();
  const bool printer_code = code == kErrDeviceTimeout || code == kErrDeviceFault || code == kErrOutOfPaper;
  return printer_code && error.device().rfind("LPT", 0) == 0;
}

// The whole order form as it stands on disk; nothing when it cannot be read
// (the old copy routine's result was not looked at either).
std::optional<std::string> ReadOrderForm(const Program& program) {
  std::ifstream in(OrderFilePath(program), std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

// Every copy ends with a form feed, so that copies never run together on the
// paper; a finished invoice already ends with its own.
std::string CopyOf(std::string form) {
  const bool ends_with_form_feed = form.ends_with("\f\r\n") || form.ends_with("\f");
  if (!ends_with_form_feed) form += "\f\r\n";
  return form;
}

// What went wrong with the printer, in the info box: the destination and the
// system's reason, broken into the box's rows.
void ShowPrinterFault(Program& program, const ProgramError& error) {
  constexpr size_t kBoxWidth = InfoBox::kWidth;
  ClearInfoBox(program);
  const std::string text = Cp437(error.reason().empty() ? std::string(kPrinterDevice) : error.Explanation());
  for (int row = 0; row < InfoBox::kRows && row * kBoxWidth < text.size(); ++row) {
    program.screen.Locate(InfoBox::Row(row), InfoBox::kLeft);
    program.screen.Print(text.substr(row * kBoxWidth, kBoxWidth));
  }
  RestoreColors(program);
}

int AskCopies(Program& program) {
  ShowMessage(program, kMsgHowManyCopies);
  program.screen.Locate(kMessageLineRow, 42);  // right behind the question
  EditorSettings& editor = program.editor;
  std::string text = "1";
  const ColorPair normal = editor.NormalColors;
  program.SetColors(normal.bg, normal.fg);
  EditField(program.console, editor, text, 1, FieldFilter::Only("0123456789"));
  program.SetColors(editor.NormalColors);
  return static_cast<int>(ValText(text));
}

void TellCopyOutcome(Program& program, int copy, const std::string& fault) {
  if (program.invoice.CopyOutcome) program.invoice.CopyOutcome(copy, fault);
}

}  // namespace

InvoiceForm InvoiceFormOf(Program& program) {
  const bool month_includes_order = MonthToDateIncludesOrder(
      program.Suite(), MonthColumnFor(program.date.StoredMonth, program.sys.sys_first_month), program.date.MonthColumn);
  return InvoiceForm{program.invoice,      program.order,          program.tables,      program.sys,
                     program.files.system, program.defaults.terms, month_includes_order};
}

bool PrintCopies(Program& program) {
  program.invoice.file.Close();
  int copies = AskCopies(program);
  if (copies <= 0) {
    // The file stays for a later reprint; no copy was the user's choice.
    ClearUnprintedMark(OrderFilePath(program));
    return true;
  }
  const std::optional<std::string> form = ReadOrderForm(program);
  if (!form) return true;
  const std::string copy = CopyOf(*form);
  // Copies go to the one printer destination. A printer that is not ready is
  // asked about here: on "Y" the copy in progress is printed again from its
  // beginning; any other answer stops printing. ORDER.FLE is never touched,
  // so a finished invoice stays whole for a reprint.
  const int asked = copies;
  while (copies > 0) {
    try {
      program.services.printer.Print(copy, program.console);
    } catch (const ProgramError& error) {
      TellCopyOutcome(program, asked - copies + 1, error.Explanation().empty() ? kPrinterDevice : error.Explanation());
      if (!IsPrinterNotReady(error)) throw;
      ShowPrinterFault(program, error);
      const bool ready = ShowMessage(program, kMsgPrinterReady).Yes();
      ClearInfoBox(program);
      RestoreColors(program);
      if (!ready) return false;
      continue;
    }
    TellCopyOutcome(program, asked - copies + 1, "");
    --copies;
    ClearUnprintedMark(OrderFilePath(program));  // a copy has reached the printer
  }
  return true;
}

void ReprintLastOrder(Program& program) {
  // An aborted order leaves ORDER.FLE empty, and one the program was killed
  // or hung up in leaves it without the closing form feed: neither is an
  // order to print.
  if (!HoldsFinishedInvoice(OrderFilePath(program))) {
    ShowMessage(program, kMsgNoOrderFound);
    return;
  }
  PrintCopies(program);
  if (const auto unprinted = UnprintedInvoice(OrderFilePath(program)))
    program.message.MenuNotices.push_back(NotPrintedText(*unprinted));
}

}  // namespace kumro
