#include "frame/signal_end.h"

#include <filesystem>
#include <string>

#include "app/file_set.h"
#include "app/program.h"
#include "invoice/finished_invoice.h"
#include "platform/program_error.h"

namespace kumro {

namespace {

template <class Step>
void Attempt(Step step) {
  try {
    step();
  } catch (...) {
    // Ending anyway; the other steps still run.
  }
}

}  // namespace

void CloseOnSignal(Program& program) {
  // What was written of the invoice reaches the file before it is judged.
  Attempt([&] { program.invoice.file.Close(); });
  std::error_code ignored;
  const std::string path = OrderFilePath(program);
  const bool unfinished = std::filesystem::exists(path, ignored) && !HoldsFinishedInvoice(path);
  if (unfinished) {
    EmptyOrderFile(program);
    if (program.bookkeeping) Attempt([&] { program.bookkeeping->UndoOrderStock(program); });
  }
  Attempt([&] { CloseIndexService(program); });
  Attempt([&] { CloseAllFiles(program); });
}

}  // namespace kumro
