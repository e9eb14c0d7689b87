#include "frame/signal_end.h"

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
  Attempt([&] { DropUnfinishedOrder(program); });
  Attempt([&] { CloseIndexService(program); });
  Attempt([&] { CloseAllFiles(program); });
}

}  // namespace kumro
