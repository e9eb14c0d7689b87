/*
 * Builds the list of document directories from two compile-time macros and copies each document
 * into a data set from the first directory that has it.
 */
#include "document_copy.h"

namespace kumro::datatool {

// Either macro may be undefined; with neither, the list is empty and CopyDocuments reports each
// document as missing.
std::vector<std::string> DefaultDocumentDirs() {
  std::vector<std::string> dirs;
#ifdef KUMRO_DOCS_SOURCE_DIR
  dirs.push_back(KUMRO_DOCS_SOURCE_DIR);
#endif
#ifdef KUMRO_DOCS_INSTALL_DIR
  dirs.push_back(KUMRO_DOCS_INSTALL_DIR);
#endif
  return dirs;
}

DocumentCopy CopyDocuments(const DataSet& set, const std::vector<std::string>& dirs) {
  DocumentCopy result;
  for (const char* name : kDocumentNames) {
    bool found = false;
    for (const std::string& dir : dirs) {
      const DataSet source{dir, set.layout};
      const auto bytes = ReadFileIfExists(source.Path(name));
      if (!bytes) continue;
      WriteFileAtomically(set.Path(name), *bytes);
      result.copied.push_back(source.Path(name));
      found = true;
      break;
    }
    if (!found) result.missing.push_back(name);
  }
  return result;
}

}  // namespace kumro::datatool
