#pragma once
// The program's own documents (the help text, the error-code texts and the
// user manual), copied into a data set so that menu choices 5 to 7 find them
// where the program is started.
#include <string>
#include <vector>

#include "data_set.h"
#include "records/file_names.h"

namespace kumro::datatool {

inline constexpr const char* kDocumentNames[] = {kHelpFileName, kErrorCodesFileName, kManualFileName};

// Where the documents are looked for when no directory is named: the source
// tree's docs/ of this build, then the installed share/kumro.
std::vector<std::string> DefaultDocumentDirs();

struct DocumentCopy {
  std::vector<std::string> copied;   // names copied, with the directory each came from
  std::vector<std::string> missing;  // names found in none of the directories
};

// Copies each document from the first of `dirs` that holds it into the data
// set's directory. A document found nowhere is only reported.
DocumentCopy CopyDocuments(const DataSet& set, const std::vector<std::string>& dirs);

}  // namespace kumro::datatool
