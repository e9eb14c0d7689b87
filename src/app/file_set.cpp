#include "app/file_set.h"

#include <cstdio>

#include "app/program.h"
#include "records/os_error.h"

namespace kumro {

std::string DataPath(const FileSet& files, std::string_view name) { return files.DataPrefix + std::string(name); }

std::string OrderFilePath(const Program&) { return kOrderFileName; }

void WriteSystemRecord(FileSet& files, const SystemRecord& sys) {
  // Written only into the file this program holds: one renamed over its name
  // would not be the one the record is stored in, nor kept from others.
  files.data_set_lock.RequireStillNamed();
  sys.Write(files.system, 1);
}

void CloseAllFiles(FileSet& files) {
  for (RandomFile* file : files.All()) file->Close();
}

void CloseIndexService(FileSet& files) {
  if (files.index) files.index->Close();
}

void EmptyOrderFile(PrintFile& invoice_file, const std::string& order_file) {
  // Creating the file anew throws its text away; a failure here must not hide
  // the error being reported.
  try {
    invoice_file.Close();
  } catch (const ProgramError&) {
  }
  if (std::FILE* file = std::fopen(order_file.c_str(), "wb")) std::fclose(file);
}

}  // namespace kumro
