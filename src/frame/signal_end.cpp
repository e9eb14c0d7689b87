/*
 * Clears up an order in progress and closes the files when the run is cut short. The order goes
 * first, then the index service, then the files, and Attempt swallows whatever one step throws so
 * that the next still runs.
 */
#include "frame/signal_end.h"

#include "app/file_set.h"
#include "app/program.h"
#include "invoice/finished_invoice.h"
#include "invoice/unprinted_invoice.h"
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

void DropUnfinishedOrder(Program& program) {
  if (OrderUnfinished(program.invoice, OrderFilePath(program))) {
    EmptyOrderFile(program.invoice.file, OrderFilePath(program));
    ClearUnprintedMark(OrderFilePath(program));
    // OpenFileSet sets the bookkeeping, so a run that ended before that point has none.
    if (program.services.bookkeeping) {
      try {
        program.services.bookkeeping->UndoOrderStock(program);
      } catch (const ProgramError&) {
      }
    }
  }
  try {
    program.invoice.file.Close();
  } catch (const ProgramError&) {
  }
}

void CloseOnSignal(Program& program) {
  Attempt([&] { DropUnfinishedOrder(program); });
  Attempt([&] { CloseIndexService(program.files); });
  Attempt([&] { CloseAllFiles(program.files); });
}

}  // namespace kumro
