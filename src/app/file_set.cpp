#include "app/file_set.h"

#include <cstdio>

#include "app/program.h"
#include "records/os_error.h"

namespace kumro {

std::string DataPath(const Program& program, std::string_view name) {
  return program.files.DataPrefix + std::string(name);
}

std::string OrderFilePath(const Program&) { return kOrderFileName; }

void WriteSystemRecord(Program& program) {
  // Written only into the file this program holds: one renamed over its name
  // would not be the one the record is stored in, nor kept from others.
  program.files.data_set_lock.RequireStillNamed();
  program.sys.Write(program.files.system, 1);
}

void CloseAllFiles(Program& program) {
  for (RandomFile* file : program.files.All()) file->Close();
}

void CloseIndexService(Program& program) {
  if (program.files.index) program.files.index->Close();
}

void EmptyOrderFile(Program& program) {
  // Creating the file anew throws its text away; a failure here must not hide
  // the error being reported.
  try {
    program.invoice.file.Close();
  } catch (const ProgramError&) {
  }
  if (std::FILE* file = std::fopen(OrderFilePath(program).c_str(), "wb")) std::fclose(file);
}

}  // namespace kumro
