/*
 * Collects the back-order changes made while an order is completed and writes them in one later
 * step. EnterUnexpectedBackorderLines and ReleaseEarlierBackorders talk to the user and only fill
 * the CompletionBackorders they are given: new records in one list, record numbers to release in
 * the other. WriteCompletionBackorders then applies both lists to the file and empties them.
 * Release lines are printed on the invoice as each answer is given, ahead of that write.
 */
#include "suite/completion_backorders.h"

#include <cmath>

#include "app/file_set.h"
#include "app/program.h"
#include "input/field_editor.h"
#include "invoice/invoice.h"
#include "invoice/printing.h"
#include "platform/program_error.h"
#include "platform/whole_numbers.h"
#include "records/product_record.h"
#include "records/record_append.h"
#include "text/format_rules.h"
#include "text/number_text.h"
#include "ui/message_line.h"
#include "ui/order_screen.h"

namespace kumro {
namespace {

constexpr int kBackorderQtyCol = 39;
constexpr int kBackorderQtyWidth = 4;

// The invoice number in the form used for records, so that it can be stored in a new back order
// and compared with bo_invoice.
int InvoiceOf(const Program& program) {
  return static_cast<int>(RecordInvoiceNumber(program.order.header.InvoiceNumber));
}

// A back order's date as DDMMMYY; one another program stored that is no date
// shows as its number rather than ending the run.
std::string BackorderDateText(float yymmdd) {
  try {
    return DateText(yymmdd);
  } catch (const ProgramError&) {
    return LeftJustify(StrText(yymmdd), 7);
  }
}

// The key is cleared once, before the loop, so text already typed survives an exit key that does
// not end the entry; the cursor is put back for each further try.
void KeyStockNumber(Program& program) {
  OrderLine& line = program.order.line;
  line.StockKey.clear();
  do {
    program.screen.Locate(line.LineRow, kStockCol);
    EditField(program.console, program.editor, line.StockKey, kStockWidth, FieldFilter::Any());
  } while (!EndsStockNumberEntry(program.editor.ExitKey));
  line.LastStockEntryLine = line.LineNumber;
}

// The quantity back-ordered of the product on the line row.
int KeyBackorderQuantity(Program& program) {
  ShowMessage(program, kMsgQuantityBackordered);
  // Starting from "0" means a field left untouched yields 0, which the caller takes as no back
  // order. Only digits are let in.
  std::string text = "0";
  program.screen.Locate(program.order.line.LineRow, kBackorderQtyCol);
  EditField(program.console, program.editor, text, kBackorderQtyWidth, FieldFilter::Only("0123456789"));
  return static_cast<int>(ValText(text));
}

void ShowBackorder(Program& program, const BackorderRecord& entry, const ProductRecord& product) {
  ClearInfoBox(program);
  PrintAt(program, InfoBox::Row(0), InfoBox::kLeft,
          BackorderDateText(entry.bo_date) + " INVOICE " + NumberText(entry.bo_invoice));
  PrintAt(program, InfoBox::Row(1), InfoBox::kLeft, product.prod_stock_no + " " + product.DescriptionText());
  PrintAt(program, InfoBox::Row(2), InfoBox::kLeft, "QUANTITY BACKORDERED " + NumberText(entry.bo_quantity));
}

}  // namespace

// The product range check also protects the callers, which read the product record by this number
// without a check of their own. A released entry owes 0 and so fails the last test, which keeps it
// from being offered twice.
bool ReleasableBackorder(const BackorderRecord& entry, int account, int invoice, long product_count) {
  return entry.bo_account == account && !entry.bo_flag.starts_with('V') && entry.bo_invoice != invoice &&
         entry.bo_product >= 1 && entry.bo_product <= product_count && entry.bo_quantity >= 1;
}

std::vector<long> ReleasableBackorders(const RandomFile& backorders, const SystemRecord& sys, int account, int invoice,
                                       long product_count) {
  std::vector<long> records;
  // With a count of 3 the loop covers records 17 to 19; with 0 the last is 16 and nothing is read.
  const long last = BackorderRecordNumber(sys.sys_backorder_count);
  for (long n = BackorderRecordNumber(1); n <= last; ++n)
    if (ReleasableBackorder(BackorderRecord::Read(backorders, n), account, invoice, product_count))
      records.push_back(n);
  return records;
}

std::string ReleaseLine(const BackorderRecord& entry, const std::string& stock_no, const std::string& description,
                        bool released) {
  return BackorderDateText(entry.bo_date) + FormatUsing("#####", entry.bo_quantity) + " " + stock_no + " " +
         description + (released ? " RELEASED" : " ");
}

void EnterUnexpectedBackorderLines(Program& program, CompletionBackorders& pending) {
  OrderLine& line = program.order.line;
  FileSet& files = program.files;
  ShowMessage(program, kMsgUnexpectedBackorder);
  // Coming from the totals block, a line past the nine rows scrolls them as
  // a new line does; one within them takes its own row.
  if (line.LineRow > kLastLineRow) line.LastStockEntryLine = 0;
  for (;;) {
    ShowMessage(program, kMsgEnterStockNumber);
    ChooseLineRow(program);
    KeyStockNumber(program);
    if (line.StockKey.empty() || line.StockKey == "0") return;

    const int record = files.index->Lookup(line.StockKey);
    if (record < 1 || record > files.ProductCount) {
      ShowMessage(program, kMsgStockNotOnFile);
      // The line number is not raised, so the stock number is asked for again on the same line.
      continue;
    }
    const ProductRecord product = ProductRecord::Read(files.products, record);
    PrintAt(program, line.LineRow, kDescriptionCol, product.DescriptionText());
    const int quantity = KeyBackorderQuantity(program);
    if (quantity > 0) {
      const long count = program.sys.sys_backorder_count;
      // The entries already pending are not yet in sys_backorder_count, so they are added to the
      // room asked for: with two pending, the test is for three more.
      if (!CountHasRoom(count, static_cast<long>(pending.unexpected.size()) + 1)) {
        ShowWarningUntilKey(program, std::string(kBackorderFileName) + " IS FULL (" + std::to_string(count) +
                                         " ENTRIES) - BACK ORDER NOT WRITTEN");
      } else {
        pending.unexpected.push_back(NewBackorder(program.sys.sys_date, program.order.header.AccountNumber,
                                                  InvoiceOf(program), record, quantity));
      }
    }
    // The next line is taken even when the quantity was 0 or the back order was refused.
    ++line.LineNumber;
  }
}

void ReleaseEarlierBackorders(Program& program, CompletionBackorders& pending) {
  FileSet& files = program.files;
  if (program.sys.sys_backorder_count < 1) return;
  const int account = program.order.header.AccountNumber;
  const int invoice = InvoiceOf(program);
  const std::vector<long> records =
      ReleasableBackorders(files.backorders, program.sys, account, invoice, files.ProductCount);
  // The question is put only when there is something to release, and the invoice heading is
  // printed only after a yes.
  if (records.empty()) return;
  if (!ShowMessage(program, kMsgReleaseBackorders).Yes()) return;

  const InvoiceForm form = InvoiceFormOf(program);
  // Each line printed here is preceded by a page check and followed by raising PrintLineCount by
  // one; a line added without both would leave the count behind the paper.
  PageCheck(form);
  form.invoice.file.Text("*** BACKORDERS ***").EndLine();
  form.invoice.PrintLineCount += 1;
  // The second look reads each record again as it is offered.
  for (const long n : records) {
    BackorderRecord entry = BackorderRecord::Read(files.backorders, n);
    // An entry that no longer qualifies is passed over without a question or a printed line.
    if (!ReleasableBackorder(entry, account, invoice, files.ProductCount)) continue;
    const ProductRecord product = ProductRecord::Read(files.products, entry.bo_product);
    ShowBackorder(program, entry, product);
    const bool released = ShowMessage(program, kMsgBackordersReleased).Yes();
    PageCheck(form);
    form.invoice.file.Text(ReleaseLine(entry, product.prod_stock_no, product.DescriptionText(), released)).EndLine();
    form.invoice.PrintLineCount += 1;
    // Only the record number is kept; the line above is printed whether or not the entry is
    // released, and the file is not changed yet.
    if (released) pending.released.push_back(n);
  }
  RestoreColors(program);
}

void WriteCompletionBackorders(RandomFile& backorders, SystemRecord& sys, CompletionBackorders& pending) {
  for (const BackorderRecord& entry : pending.unexpected) AppendBackorder(backorders, sys, entry);
  for (const long n : pending.released) {
    // The record is read afresh so that only the quantity changes and its other fields go back as
    // they now stand.
    BackorderRecord entry = BackorderRecord::Read(backorders, n);
    entry.bo_quantity = 0;
    entry.Write(backorders, n);
  }
  // Emptied so that a second call writes nothing twice and the next order starts with no entries
  // of this one.
  pending = CompletionBackorders{};
}

}  // namespace kumro
