/*
 * Builds a new data set on disk. InitDataSet turns the settings into a system record and passes it
 * as bytes to CreateDataSet, which writes the files and has the products registered. Wrong
 * settings raise UsageError before the directory is touched, and trouble with the directory raises
 * ToolError.
 */
#include "create.h"

#include <filesystem>

#include "records/product_index_service.h"
#include "suite_system.h"
#include "tool_error.h"

namespace kumro::datatool {

namespace {

namespace fs = std::filesystem;

// The audit file is listed for the suite even when the new set will have none, so a leftover one
// also counts as a data set.
std::vector<std::string> FilesOf(const DataSet& set) {
  std::vector<std::string> names = {kSystemFileName, kProductFileName, kProductIndexFileName};
  if (set.suite()) {
    for (const SuiteFile& f : kSuiteFiles) names.push_back(f.name);
    names.push_back(kAuditFile.name);
  }
  return names;
}

}  // namespace

SystemRecord NewSystemRecord(bool audit_trail) {
  SystemRecord sys = SystemRecord::Blank();
  sys.sys_printer_port = "1";
  if (audit_trail) sys.sys_options = "     Y    ";
  return sys;
}

void CreateDataSet(const DataSet& set, const NewDataSet& contents, bool force) {
  std::error_code error;
  // A failed query counts as "does not exist" here, and create_directories then reports the
  // trouble.
  if (fs::exists(set.dir, error) && !fs::is_directory(set.dir, error))
    throw ToolError(set.dir + " exists and is not a directory");
  fs::create_directories(set.dir, error);
  if (error) throw ToolError("cannot make the directory " + set.dir + ": " + error.message());
  if (!force) {
    for (const std::string& name : FilesOf(set)) {
      if (FileExists(set.Path(name)))
        throw ToolError(set.dir + " already holds a data set (" + name + "); --force replaces it");
    }
  }
  std::string products;
  std::vector<std::pair<std::string, int>> live;
  // A product's number is its place in the file, counted from 1. Deleted records and those with a
  // blank stock number are written but not registered, so they still use up a number: of three
  // products with the second marked "D", the live ones are 1 and 3.
  for (size_t i = 0; i < contents.products.size(); ++i) {
    const ProductRecord& r = contents.products[i];
    products += r.ToBytes();
    if (r.prod_status != "D" && r.prod_stock_no.find_first_not_of(' ') != std::string::npos)
      live.emplace_back(r.prod_stock_no, static_cast<int>(i + 1));
  }
  // An index left from what was replaced is of no use.
  fs::remove(set.Path(kProductIndexFileName), error);
  WriteFileAtomically(set.Path(kProductFileName), products);
  if (set.suite()) {
    // The contents go by position, so the first two rows of kSuiteFiles must stay accounts and
    // back orders; the rows after them start empty.
    WriteFileAtomically(set.Path(kSuiteFiles[0].name), contents.accounts_file);
    WriteFileAtomically(set.Path(kSuiteFiles[1].name), contents.backorder_file);
    for (size_t i = 2; i < std::size(kSuiteFiles); ++i) WriteFileAtomically(set.Path(kSuiteFiles[i].name), "");
    if (contents.audit_trail) WriteFileAtomically(set.Path(kAuditFile.name), "");
    for (const auto& [name, bytes] : contents.programs) {
      WriteFileAtomically(set.Path(name), bytes);
      // Adding keeps the read and write bits, which a plain set would clear.
      fs::permissions(set.Path(name), fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                      fs::perm_options::add, error);
      if (error) throw ToolError("cannot make " + set.Path(name) + " executable: " + error.message());
    }
  }
  RegisterProducts(set, live);
  // The system file last: a directory without it is no data set, and a
  // program that starts now finds every other file finished.
  WriteFileAtomically(set.Path(kSystemFileName), contents.system_file);
}

SystemRecord InitDataSet(const DataSet& set, bool force, const InitSettings& settings) {
  if (settings.audit_trail && !set.suite()) throw UsageError("--audit-trail belongs to the suite layout (add --suite)");
  if ((settings.working_date || settings.first_month) && !set.suite())
    throw UsageError("--working-date and --first-month belong to the suite layout (add --suite)");
  SystemRecord sys = NewSystemRecord(settings.audit_trail);
  if (set.suite()) {
    if (auto why = SetWorkingDate(sys, settings.working_date.value_or(TodayYymmdd())))
      throw UsageError("--working-date: " + *why);
    if (auto why = SetFirstMonth(sys, settings.first_month.value_or("1"))) throw UsageError("--first-month: " + *why);
  }
  // The products stay empty, so PRODUCT.FLE gets no bytes and RegisterProducts an empty list.
  NewDataSet contents;
  contents.system_file = sys.ToBytes();
  contents.audit_trail = settings.audit_trail;
  CreateDataSet(set, contents, force);
  return sys;
}

}  // namespace kumro::datatool
