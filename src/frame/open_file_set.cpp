#include "frame/open_file_set.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/file_set.h"
#include "app/program.h"
#include "app/run_outcome.h"
#include "app/tables.h"
#include "invoice/invoice_number.h"
#include "invoice/unprinted_invoice.h"
#include "order/month_column.h"
#include "platform/file_copy.h"
#include "platform/whole_numbers.h"
#include "records/account_record.h"
#include "records/audit_record.h"
#include "records/backorder_record.h"
#include "records/product_index_service.h"
#include "records/product_record.h"
#include "records/returns_record.h"
#include "records/saved_order_record.h"
#include "settings/working_date.h"
#include "suite/edition_bookkeeping.h"
#include "text/format_rules.h"
#include "ui/banner.h"

namespace kumro {
namespace {

void LoadTextBlocks(Program& program) {
  RandomFile system(DataPath(program.files, kSystemFileName), SystemRecord::kLength);
  if (system.ExactCount() > 1) {
    const SystemTextBlocks blocks = ReadSystemTextBlocks(system);
    program.tables.TextBlocks[1] = blocks.block1;
    program.tables.TextBlocks[2] = blocks.block2;
  }
  system.Close();
}

void TakeColors(Program& program) {
  const auto& colors = program.sys.sys_colors;
  if (colors[0] == 0 && colors[1] == 0) return;
  EditorSettings& editor = program.editor;
  editor.NormalColors = ColorPair{colors[0], colors[1]};
  editor.FieldColors = ColorPair{colors[1], colors[0]};
  program.SetColors(editor.NormalColors);
  program.screen.Clear();
}

void OpenSuiteFiles(Program& program) {
  FileSet& files = program.files;
  files.accounts.Open(DataPath(program.files, kAccountFileName), AccountRecord::kLength);
  files.backorders.Open(DataPath(program.files, kBackorderFileName), BackorderRecord::kLength);
  files.saved_orders.Open(DataPath(program.files, kSavedOrderFileName), SavedOrderRecord::kLength);
  program.files.AccountCount = files.accounts.RecordCount();
  const std::string& options = program.sys.sys_options;
  if (options.size() >= 6 && options[5] == 'Y')
    files.audit_trail.Open(DataPath(program.files, kAuditFileName), AuditRecord::kLength);
  files.returns.Open(DataPath(program.files, kReturnsFileName), ReturnsRecord::kLength);
}

void FindPriceFileName(Program& program) {
  program.files.PriceFileName.clear();
  const int record = program.files.index->Lookup(kPriceFileStockNo);
  if (record == 0 || record == kNotFound) return;
  const ProductRecord product = ProductRecord::Read(program.files.products, record);
  program.files.PriceFileName = TrimAtDoubleBlank(product.DescriptionText());
}

void TakeDefaults(Program& program) {
  const int bits = program.sys.sys_default_bits[1];
  program.defaults.terms = static_cast<Terms>(bits & kDefaultTermsMask);
  program.defaults.handling_basis = (bits & kDefaultRetailBit) ? ChargeBasis::kRetail : ChargeBasis::kWholesale;
}

void BuildHeaderLines(Program& program) {
  const SystemRecord& sys = program.sys;
  program.tables.HeaderLines[1] = TrimAtDoubleBlank(sys.sys_name);
  program.tables.HeaderLines[2] = TrimAtDoubleBlank(sys.sys_street);
  program.tables.HeaderLines[3] =
      TrimAtDoubleBlank(sys.sys_city) + " " + sys.sys_state + " " + TrimAtDoubleBlank(sys.sys_zip);
  program.tables.HeaderLines[4] = TrimAtDoubleBlank(sys.sys_area_code + " " + sys.sys_phone);
}

void TakeTaxRates(Program& program) {
  auto& rate = program.tables.TaxRate;
  rate[kHomeRates + 0] = program.sys.sys_tax_general;
  rate[kHomeRates + 1] = program.sys.sys_tax_food;
  rate[kHomeRates + 2] = program.sys.sys_tax_vitamins;
  rate[kHomeRates + 3] = program.sys.sys_tax_medicine;
  rate[kNoTax] = 0;
  for (int i = 0; i < 4; ++i) rate[i] = rate[kHomeRates + i];
}

// One program on a data set at a time: the lock on its system file comes
// before anything is drawn or written, so a second program leaves every file
// as it was.
void LockDataSet(Program& program) {
  LockHolder holder;
  if (program.files.data_set_lock.Take(DataPath(program.files, kSystemFileName), true, &holder)) return;
  throw StartRefused{DataSetInUseText(DataSetDirectory(program.files.DataPrefix), holder) +
                     "; only one program at a time may work on it"};
}

// A product file whose last record is cut short would be read with zeros for
// the missing bytes (a case quantity of 0, a blank tax category) and padded
// out by the next product added; it is refused before anything is written,
// with the command that mends it.
void RefuseCutProductFile(Program& program) {
  const std::string path = DataPath(program.files, kProductFileName);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;  // opening makes a missing one
  const auto length = static_cast<uint64_t>(st.st_size);
  const size_t record_length = ProductRecordLength(ProductLayoutOf(program));
  if (length % record_length == 0) return;
  const std::string dir = DataSetDirectory(program.files.DataPrefix);
  throw StartRefused{std::string(kProductFileName) + " in " + dir + " is " + std::to_string(length) +
                     " bytes, not a whole number of " + std::to_string(record_length) +
                     "-byte records (its last record is cut short); \"kumro-data" +
                     (program.Suite() ? " --suite" : "") + " --dir " + dir + " repair\" mends it"};
}

// A last invoice number that is not a whole number from 0 to 32767 (a damaged
// record: the bytes ff ff 7f ff read as 1.7e38) would be shown and printed
// as nonsense and never advance, so every later invoice had the same number.
// It is refused before anything is written, with the command that sets it.
void RefuseDamagedLastInvoice(Program& program) {
  std::ifstream in(DataPath(program.files, kSystemFileName), std::ios::binary);
  if (!in) return;  // opening makes a missing one, whose number is 0
  std::string record(SystemRecord::kLength, '\0');
  in.read(record.data(), static_cast<std::streamsize>(record.size()));
  record.resize(static_cast<size_t>(in.gcount()));
  const float last = SystemRecord::FromBytes(record).sys_last_invoice;
  if (IsValidLastInvoice(last)) return;
  char value[32];
  std::snprintf(value, sizeof value, "%g", static_cast<double>(last));
  throw StartRefused{std::string(kSystemFileName) + ": the last invoice number (sys_last_invoice) is " + value +
                     ", not a whole number from 0 to 32767; set it with kumro-data set-system last_invoice=N"};
}

// A finished invoice in ORDER.FLE whose number is above the stored one was
// given its number by a run that ended before storing it (a kill between
// the close and the store). The number is stored now, so that the next
// order does not print it again, and the main menu says so.
void TakeNumberOfFinishedInvoice(Program& program) {
  const auto number = FinishedInvoiceNumber(OrderFilePath(program));
  if (!number || !InvoiceNumberAbove(*number, program.sys.sys_last_invoice)) return;
  const long was = RoundEvenToLong(program.sys.sys_last_invoice);
  program.sys.sys_last_invoice = StoredLastInvoice(*number);
  WriteSystemRecord(program.files, program.sys);
  program.message.MenuNotices.push_back("LAST INVOICE NUMBER SET TO " + std::to_string(*number) + " FROM " +
                                        kOrderFileName + " (WAS " + std::to_string(was) + ")");
}

// What a run left of the last invoice's printing: a mark that no longer
// names the invoice in ORDER.FLE goes, one that does is said on the menu.
void TakeUnprintedInvoice(Program& program) {
  DropStaleUnprintedMark(OrderFilePath(program));
  if (const auto unprinted = UnprintedInvoice(OrderFilePath(program)))
    program.message.MenuNotices.push_back(NotPrintedText(*unprinted));
}

}  // namespace

void OpenFileSet(Program& program) {
  if (!program.Suite()) program.files.DataPrefix.clear();
  LockDataSet(program);
  RefuseCutProductFile(program);
  RefuseDamagedLastInvoice(program);
  program.message.MenuNotices.clear();
  program.screen.Clear();
  if (program.Suite()) ShowPleaseWait(program);

  program.files.GroupCodeCount = GroupCodeCount(program.files.DataPrefix);

  program.files.index_service =
      std::make_unique<ProductIndexService>(program.files.DataPrefix, ProductRecordLength(ProductLayoutOf(program)));
  program.files.index = std::make_unique<ProductIndexClient>(*program.files.index_service);
  program.files.index->Open();
  program.services.bookkeeping = MakeBookkeeping(program.edition);

  LoadTextBlocks(program);
  program.files.system.Open(DataPath(program.files, kSystemFileName), SystemRecord::kLength);
  program.sys = SystemRecord::Read(program.files.system, 1);
  TakeNumberOfFinishedInvoice(program);
  TakeUnprintedInvoice(program);

  program.date.StoredMonth = program.sys.sys_month;
  // The standalone edition's products keep no monthly quantities: its column
  // is the month itself.
  program.date.MonthColumn = MonthColumnFor(program.sys.sys_month, program.Suite() ? program.sys.sys_first_month : 1);

  if (program.sys.sys_printer_port != "1" && program.sys.sys_printer_port != "2") {
    program.sys.sys_printer_port = "1";
    WriteSystemRecord(program.files, program.sys);
  }
  TakeColors(program);

  if (program.Suite()) {
    OpenSuiteFiles(program);
    // The suite keeps the working date the system record holds.
    program.date.WorkingDate = program.sys.sys_date;
  } else {
    SetStartUpDate(program);
  }

  program.files.products.Open(DataPath(program.files, kProductFileName), ProductRecordLength(ProductLayoutOf(program)));
  program.files.ProductCount = program.files.products.RecordCount();

  FindPriceFileName(program);
  TakeDefaults(program);
  BuildHeaderLines(program);
  TakeTaxRates(program);
  FillLabelTable(program);
  FillMessageTable(program, program.files.GroupCodeCount);
}

}  // namespace kumro
