#pragma once
// A data set on disk as the tool sees it: the directory, the product layout
// (standalone 68-byte or suite 128-byte records) and the files of both.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "records/account_record.h"
#include "records/audit_record.h"
#include "records/backorder_record.h"
#include "records/data_set_lock.h"
#include "records/product_record.h"
#include "records/returns_record.h"
#include "records/saved_order_record.h"

namespace kumro::datatool {

struct DataSet {
  std::string dir;  // as given; "." for the current directory
  ProductLayout layout = ProductLayout::kStandalone;

  bool suite() const { return layout == ProductLayout::kSuite; }
  size_t product_length() const { return ProductRecordLength(layout); }
  // The directory with a trailing separator, put before the file names.
  std::string Prefix() const;
  std::string Path(const std::string& name) const { return Prefix() + name; }
};

// The files of the suite edition with their record lengths.
struct SuiteFile {
  const char* name;
  size_t record_length;
};
inline constexpr SuiteFile kSuiteFiles[] = {{kAccountFileName, AccountRecord::kLength},
                                            {kBackorderFileName, BackorderRecord::kLength},
                                            {kSavedOrderFileName, SavedOrderRecord::kLength},
                                            {kReturnsFileName, ReturnsRecord::kLength}};
inline constexpr SuiteFile kAuditFile = {kAuditFileName, AuditRecord::kLength};

bool FileExists(const std::string& path);
// The whole file, or nothing when it does not exist. Reading fails loudly
// (ToolError) for any other reason.
std::optional<std::string> ReadFileIfExists(const std::string& path);
std::string ReadFileOrStdin(const std::string& path);
// A new file in the same directory, flushed, then renamed over `path`.
void WriteFileAtomically(const std::string& path, const std::string& bytes);

// Refuses (ToolError) a directory that holds no DSYS.FLE, and a suite data
// set (one with ACCOUNTS.FLE) taken without --suite by a command that uses
// the products: its 128-byte product
// records would be read, and appended to, as 68-byte ones.
void RequireDataSet(const DataSet& set, bool uses_products = true);
// The bytes of PRODUCT.FLE, refused when the length is not a whole number of
// records of the layout (with a hint when it fits the other layout).
std::string ReadProductFile(const DataSet& set);
std::string LayoutHint(const DataSet& set, uint64_t length);

// Keeps the program off the data set while a command writes to it (the lock
// the program takes on DSYS.FLE); refuses (ToolError) while the program runs
// on it. A directory without DSYS.FLE has no program on it and needs no lock.
DataSetLock LockForWriting(const DataSet& set);
// Refuses (ToolError), before anything is written, when the DSYS.FLE that
// `lock` was taken on no longer stands under its name (another file renamed
// over it, or the name removed). Nothing to check when no lock is held.
void RequireLockedSystemFile(const DataSetLock& lock);

// Opens the product index service on the data set and sends an add for every
// (stock number, record number) given, checking each reply; the index file is
// written by then. Throws ToolError when the index cannot be brought in step.
void RegisterProducts(const DataSet& set, const std::vector<std::pair<std::string, int>>& products);

// A message for an error of the records layer (disk full, ...).
std::string DescribeProgramError(int code, int os_code);

}  // namespace kumro::datatool
