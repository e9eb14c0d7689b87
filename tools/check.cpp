/*
 * Reads a data set's files and lists what is wrong with them as lines of text. CheckDataSet runs
 * the steps in a fixed order: system file, finished invoice, products with their index, suite
 * files for a suite set, then the journal. The steps share one Findings list, so the lines come
 * out in that order, the journal's last. A fault in the data becomes a finding and checking goes
 * on; a ToolError is thrown when the index check cannot set up its temporary copies. The index is
 * tried on those copies, not on the set's own files.
 */
#include "check.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "account_check.h"
#include "invoice/invoice_number.h"
#include "journal_commands.h"
#include "product_columns.h"
#include "records/file_names.h"
#include "records/product_index_service.h"
#include "records/system_record.h"
#include "text/format_rules.h"
#include "text_util.h"
#include "tool_error.h"

namespace kumro::datatool {

namespace {

namespace fs = std::filesystem;

// The list every step appends to. Lines keep the order in which they were added.
class Findings {
 public:
  void Add(std::string text) { lines_.push_back(std::move(text)); }
  // Moves the lines out, so it is called once, after the last Add.
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A file whose length is not a whole number of records.
void CheckLength(Findings& findings, const std::string& name, uint64_t length, size_t record_length,
                 const std::string& hint = "") {
  // An empty file passes, as 0 is a multiple of any record length. A step that minds an empty file
  // has to test for it itself, as CheckSystemFile does.
  if (length % record_length == 0) return;
  findings.Add(name + " is " + std::to_string(length) + " bytes, not a whole number of " +
               std::to_string(record_length) + "-byte records (the last record is cut short)" + hint);
}

// MBF singles whose exponent byte is 1 or 2 read as a value below the range
// of the program's numbers.
bool OddSingle(std::string_view record, size_t offset) {
  // The four bytes must all be there: a single at offset 90 needs a record of at least 94 bytes.
  // In a record cut before that, the single is not judged.
  if (record.size() < offset + 4) return false;
  const auto exponent = static_cast<unsigned char>(record[offset + 3]);
  // The last of an MBF single's four bytes is its exponent, and exponent e starts at 2^(e-129). So
  // 3 gives 2^-126, the smallest normal IEEE single, while 1 and 2 give values below it. An
  // exponent of 0 stands for zero and is not odd.
  return exponent == 1 || exponent == 2;
}

void CheckSystemFile(Findings& findings, const std::string& bytes) {
  CheckLength(findings, "DSYS.FLE", bytes.size(), SystemRecord::kLength);
  // substr stops at the end of the file, so a file shorter than one record gives a short record1,
  // and only an empty file gives an empty one.
  const std::string_view record1 = std::string_view(bytes).substr(0, SystemRecord::kLength);
  if (record1.empty()) {
    findings.Add("DSYS.FLE is empty: the program would run with no settings");
    return;
  }
  const SystemRecord r = SystemRecord::FromBytes(record1);
  const struct {
    const char* name;
    const std::string& value;
  } texts[] = {{"sys_name", r.sys_name},   {"sys_street", r.sys_street}, {"sys_city", r.sys_city},
               {"sys_state", r.sys_state}, {"sys_zip", r.sys_zip},       {"sys_area_code", r.sys_area_code},
               {"sys_phone", r.sys_phone}};
  for (const auto& t : texts) {
    // Each text gets one finding at most, and control bytes take precedence over lower case.
    if (HasControlBytes(t.value)) {
      findings.Add(std::string("DSYS.FLE record 1: ") + t.name + " holds control characters or zero bytes");
    } else if (HasLowerCase(t.value)) {
      findings.Add(std::string("DSYS.FLE record 1: ") + t.name + " " + Quoted(ShowText(t.value)) +
                   " has lower-case letters (the program keys them in capitals; a customer's state is compared "
                   "with sys_state letter for letter)");
    }
  }
  // The whole field is compared, so an empty one or a digit followed by a blank is reported too.
  if (r.sys_printer_port != "1" && r.sys_printer_port != "2")
    findings.Add("DSYS.FLE record 1: printer port " + Quoted(ShowText(r.sys_printer_port)) +
                 " is not 1 or 2 (the program rewrites it as 1 at start-up)");
  // Each row holds a single twice: its offset in the raw record, for the exponent test, and its
  // decoded value, for the range test. An offset must name the same field as the value beside it,
  // or the finding blames the wrong one. Only rows marked tax_rate have a range.
  const struct {
    const char* name;
    size_t offset;
    float value;
    bool tax_rate;
  } singles[] = {{"sys_tax_general", 90, r.sys_tax_general, true},
                 {"sys_tax_food", 94, r.sys_tax_food, true},
                 {"sys_tax_vitamins", 98, r.sys_tax_vitamins, true},
                 {"sys_tax_medicine", 102, r.sys_tax_medicine, true},
                 {"sys_sales_tax_total", 106, r.sys_sales_tax_total, false},
                 {"sys_taxable_sales", 110, r.sys_taxable_sales, false},
                 {"sys_exempt_sales", 114, r.sys_exempt_sales, false},
                 {"sys_last_invoice", 118, r.sys_last_invoice, false},
                 {"sys_handling_rate", 188, r.sys_handling_rate, false}};
  for (const auto& s : singles) {
    if (OddSingle(record1, s.offset)) {
      findings.Add(std::string("DSYS.FLE record 1: ") + s.name + " is stored in a form below the number range");
    } else if (s.tax_rate && !(s.value >= 0 && s.value <= kHighestTaxRate)) {
      // The range test is negated as a whole, so a value that compares false with everything, such
      // as NaN, would also be reported.
      findings.Add(std::string("DSYS.FLE record 1: ") + s.name + " " + FormatSingle(s.value) +
                   " is outside 0 to 0.0999 (the program's rate entry refuses it)");
    }
  }
  const float invoice = r.sys_last_invoice;
  if (!IsValidLastInvoice(invoice))
    findings.Add("DSYS.FLE record 1: last invoice number " + FormatSingle(invoice) +
                 " is not a whole number from 0 to 32767; the program refuses to start on it: "
                 "\"kumro-data set-system last_invoice=N\" sets it");

  // The text blocks: records 2 and 4, four 64-byte lines each.
  const size_t length = SystemRecord::kLength;
  // Records count from 1, so record 2 starts at one record length and record 4 at three. A file
  // that ends before a block starts has no such block, and that gives no finding.
  for (const auto& [record, block] : {std::pair<size_t, int>{2, 1}, {4, 2}}) {
    if ((record - 1) * length >= bytes.size()) continue;
    std::string text = bytes.substr((record - 1) * length, length);
    // A block cut short is filled up with blanks, so that taking each 64-byte line below stays
    // within the text.
    text.resize(length, ' ');
    for (size_t line = 0; line < 4; ++line) {
      // Only the part TrimAtDoubleBlank keeps is judged; control bytes in what it drops give no
      // finding.
      const std::string loaded = TrimAtDoubleBlank(std::string_view(text).substr(line * 64, 64));
      if (HasControlBytes(loaded))
        findings.Add("DSYS.FLE record " + std::to_string(record) + " (text block " + std::to_string(block) + ") line " +
                     std::to_string(line + 1) +
                     " holds control characters or zero bytes (they would be printed on invoices)");
    }
  }
}

// The index as the service would find it when it opens, judged on copies.
void CheckIndex(Findings& findings, const DataSet& set) {
  std::string pattern = (fs::temp_directory_path() / "kumro-data-check-XXXXXX").string();
  // mkdtemp writes the name it chose over the X's in pattern, so temp must be taken from it
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw ToolError("cannot make a temporary directory for the index check");
  const fs::path temp = pattern;
  // Removes the copies on every way out, the early return and the throws included. It is declared
  // before the service, so the service is destroyed first and the directory after it.
  struct Cleanup {
    fs::path dir;
    ~Cleanup() {
      std::error_code ignored;
      fs::remove_all(dir, ignored);
    }
  } cleanup{temp};
  std::error_code error;
  fs::copy_file(set.Path(kProductFileName), temp / kProductFileName, error);
  if (error) throw ToolError("cannot copy " + set.Path(kProductFileName) + " for the index check: " + error.message());
  // A missing index is left missing in the copy too, so that the service meets the same state and
  // reports kMissing.
  if (FileExists(set.Path(kProductIndexFileName))) {
    fs::copy_file(set.Path(kProductIndexFileName), temp / kProductIndexFileName, error);
    if (error) {
      findings.Add("PRODUCT.IDX cannot be read (" + error.message() + "); the index service rebuilds it");
      return;
    }
  }
  ProductIndexService service(temp.string() + "/", set.product_length());
  // The answer is not used; the request is there to put the service to work before last_load is
  // read.
  service.Request("1");
  using Load = ProductIndexService::LoadResult;
  switch (service.last_load()) {
    case Load::kValid:
    case Load::kNotLoaded:
      break;
    case Load::kMissing:
      findings.Add("PRODUCT.IDX is missing (the index service rebuilds it when the program starts)");
      break;
    case Load::kUnreadable:
      findings.Add("PRODUCT.IDX or PRODUCT.FLE cannot be read by the index service");
      break;
    case Load::kDamaged:
      findings.Add("PRODUCT.IDX is damaged (the index service rebuilds it when the program starts)");
      break;
    case Load::kOutOfStep:
      findings.Add(
          "PRODUCT.IDX is out of step with PRODUCT.FLE (the index service rebuilds it when the program "
          "starts)");
      break;
  }
}

void CheckProducts(Findings& findings, const DataSet& set) {
  const std::string path = set.Path(kProductFileName);
  const auto bytes = ReadFileIfExists(path);
  // Returning here also skips CheckIndex, which would throw when it could not copy the file.
  if (!bytes) {
    findings.Add("PRODUCT.FLE is missing");
    return;
  }
  const size_t length = set.product_length();
  // A file of the other layout is no cut file; only a cut one is repaired.
  std::string hint = LayoutHint(set, bytes->size());
  if (hint.empty())
    hint = std::string("; the program refuses to start on it: \"kumro-data") + (set.suite() ? " --suite" : "") +
           " repair\" cuts it back to whole records, keeping the cut bytes in PRODUCT.FLE.cut";
  CheckLength(findings, "PRODUCT.FLE", bytes->size(), length, hint);
  const double group_count = GroupCodeCount(set.Prefix());
  std::map<std::string, std::vector<size_t>> live;  // stock number -> records
  // A last record cut short is reported with the length above.
  const size_t count = bytes->size() / length;
  // Blank and deleted records are judged by ProductProblems like the others, but stay out of the
  // search for duplicates below.
  for (size_t i = 0; i < count; ++i) {
    const std::string_view stored = std::string_view(*bytes).substr(i * length, length);
    const ProductRecord r = ProductRecord::FromBytes(stored, set.layout);
    const std::string where = "PRODUCT.FLE record " + std::to_string(i + 1) +
                              (IsBlankStockNo(r) ? "" : " (stock number " + Quoted(StockNoText(r)) + ")");
    for (const Problem& p : ProductProblems(r, r.raw, group_count)) findings.Add(where + ": " + p.reason);
    if (!IsBlankStockNo(r) && !IsDeleted(r)) live[r.prod_stock_no].push_back(i + 1);
  }
  // Record numbers were added in ascending order, so front() is the lowest. Records 3 and 7 under
  // one number are listed as "3, 7", with 3 as the one the index finds.
  for (const auto& [stock_no, records] : live) {
    if (records.size() < 2) continue;
    std::string list;
    for (size_t k = 0; k < records.size(); ++k) list += (k ? ", " : "") + std::to_string(records[k]);
    findings.Add("PRODUCT.FLE: stock number " + Quoted(ShowText(stock_no)) + " is on more than one record (" + list +
                 "); the index finds only record " + std::to_string(records.front()));
  }
  CheckIndex(findings, set);
}

// The suite files: their lengths, and whether the next entry the program
// appends would land on a record already written.
void CheckSuiteFiles(Findings& findings, const DataSet& set, const SystemRecord& sys) {
  // The sixth option character turns the audit file on. With fewer than six characters it counts
  // as off, and the file is not looked at.
  const bool audit = sys.sys_options.size() >= 6 && sys.sys_options[5] == 'Y';
  struct Counted {
    SuiteFile file;
    int count;         // the system record's count of entries written
    long first_entry;  // the record of entry 1
    const char* count_name;
  };
  // The rows pair kSuiteFiles entries with counts by position, so reordering that table would
  // check files against the wrong count. The first has no count: its null count_name sends it to
  // AccountFindings, and its -1 and 0 are not used.
  std::vector<Counted> files = {{kSuiteFiles[0], -1, 0, nullptr},
                                {kSuiteFiles[1], sys.sys_backorder_count, 17, "sys_backorder_count"},
                                {kSuiteFiles[2], sys.sys_saved_order_count, 1, "sys_saved_order_count"},
                                {kSuiteFiles[3], sys.sys_returns_count, 1, "sys_returns_count"}};
  if (audit) files.push_back({kAuditFile, sys.sys_audit_count, 1, "sys_audit_count"});
  for (const Counted& c : files) {
    const auto bytes = ReadFileIfExists(set.Path(c.file.name));
    if (!bytes) continue;  // the program makes it empty
    CheckLength(findings, c.file.name, bytes->size(), c.file.record_length);
    if (!c.count_name) {
      // AccountFindings is given whole records only, without a cut tail.
      const size_t whole = bytes->size() - bytes->size() % AccountRecord::kLength;
      for (std::string& f : AccountFindings(bytes->substr(0, whole))) findings.Add(std::move(f));
      continue;
    }
    const long records = static_cast<long>(bytes->size() / c.file.record_length);
    // With 3 back orders counted and entry 1 on record 17, the next goes to record 20. A file of
    // 19 records has room for it; one of 20 is reported. A file shorter than the count implies
    // gives no finding here.
    const long next = c.count + c.first_entry;
    if (c.count < 0) {
      findings.Add(std::string("DSYS.FLE record 1: ") + c.count_name + " " + std::to_string(c.count) +
                   " is negative (the program cannot append to " + c.file.name + ")");
    } else if (next <= records) {
      findings.Add(std::string(c.file.name) + " holds " + std::to_string(records) + " records, but " + c.count_name +
                   " is " + std::to_string(c.count) + ": the next entry would overwrite record " +
                   std::to_string(next));
    }
  }
  for (std::string& f : CounterFindings(sys)) findings.Add(std::move(f));
}

// ORDER.FLE, where the program keeps it: a finished invoice numbered above
// the stored last invoice number was given its number by a run that ended
// before storing it.
void CheckFinishedInvoice(Findings& findings, const DataSet& set, const std::string& system_bytes) {
  const float last =
      SystemRecord::FromBytes(std::string_view(system_bytes).substr(0, SystemRecord::kLength)).sys_last_invoice;
  if (!IsValidLastInvoice(last)) return;  // reported with the system record
  // The standalone program works in its data directory; the suite's keeps
  // ORDER.FLE in the directory it is run from.
  const std::string path = set.suite() ? std::string(kOrderFileName) : set.Path(kOrderFileName);
  const auto number = FinishedInvoiceNumber(path);
  if (!number || !InvoiceNumberAbove(*number, last)) return;
  const std::string name = std::string(kOrderFileName) + (set.suite() ? " in the current directory" : "");
  // The validity test above lets only whole numbers through, so lrint changes no value; it makes
  // 1234 print without the decimals to_string gives a float.
  findings.Add(name + " holds finished invoice " + std::to_string(*number) + ", above the last invoice number " +
               std::to_string(std::lrint(last)) +
               " in DSYS.FLE (the run that gave the number ended before storing it); the program sets the last "
               "invoice number to " +
               std::to_string(*number) + " at its next start");
}

}  // namespace

std::vector<std::string> CheckDataSet(const DataSet& set) {
  RequireDataSet(set);
  Findings findings;
  const auto system_bytes = ReadFileIfExists(set.Path(kSystemFileName));
  CheckSystemFile(findings, *system_bytes);
  CheckFinishedInvoice(findings, set, *system_bytes);
  CheckProducts(findings, set);
  if (set.suite()) {
    const SystemRecord sys = SystemRecord::FromBytes(std::string_view(*system_bytes).substr(0, SystemRecord::kLength));
    CheckSuiteFiles(findings, set, sys);
  }
  std::vector<std::string> all = findings.Take();
  for (std::string& f : CheckJournal(set)) all.push_back(std::move(f));
  return all;
}

}  // namespace kumro::datatool
