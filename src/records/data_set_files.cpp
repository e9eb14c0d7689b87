/*
 * Builds the path prefix of a data set and the list of names its files go by. A prefix is joined
 * to a file name as plain text, so a directory must already end in a slash when it reaches
 * DataSetFiles.
 */
#include "records/data_set_files.h"

#include <sys/stat.h>

#include "records/account_record.h"
#include "records/audit_record.h"
#include "records/backorder_record.h"
#include "records/file_names.h"
#include "records/product_index_service.h"
#include "records/product_record.h"
#include "records/returns_record.h"
#include "records/saved_order_record.h"
#include "records/system_record.h"

namespace kumro {

std::string DataPrefixFromSetting(const std::string& kumro) {
  // The empty test must come first, because back() on an empty string is undefined.
  if (kumro.empty() || kumro.back() == '/') return kumro;
  struct stat st {};
  // stat follows symbolic links, so a link to a directory gets its slash too.
  if (::stat(kumro.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return kumro;
  return kumro + "/";
}

std::vector<std::string> DataSetFiles(bool suite, const std::string& kumro_prefix) {
  const std::string prefix = suite ? kumro_prefix : "";
  std::vector<std::string> files;
  // The suite's files too in the standalone edition: a suite data set in the
  // same directory is ruined all the same.
  for (const char* name : {kSystemFileName, kProductFileName, kProductIndexFileName, "TBLGCD.FLE", kAccountFileName,
                           kBackorderFileName, kSavedOrderFileName, kAuditFileName, kReturnsFileName, kJournalFileName})
    files.push_back(prefix + name);
  files.push_back(kOrderFileName);
  files.push_back(kTaxLogFileName);
  for (const char* name : {kHelpFileName, kErrorCodesFileName, kManualFileName}) {
    files.push_back(prefix + name);
    // With an empty prefix this name would repeat the one just added.
    if (!prefix.empty()) files.push_back(name);
  }
  return files;
}

}  // namespace kumro
