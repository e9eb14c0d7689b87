#include "frame/run.h"

#include "app/file_set.h"
#include "app/program.h"
#include "frame/startup.h"
#include "menu/main_menu.h"

namespace kumro {

namespace {

RunOutcome RunUntilEnd(Program& program) {
  for (;;) {
    try {
      StartUp(program);
      return MainMenu(program);
    } catch (const Restart&) {
      CloseIndexService(program.files);
      CloseAllFiles(program.files);
    } catch (const ProgramError& error) {
      return HandleError(program, error);
    } catch (const StartRefused& refusal) {
      RunOutcome outcome;
      outcome.error = true;
      outcome.refusal = refusal.message;
      return outcome;
    }
  }
}

}  // namespace

RunOutcome RunProgram(Program& program) {
  RunOutcome outcome = RunUntilEnd(program);
  // The data set is free for whatever runs next, the suite's menu program
  // included.
  program.files.data_set_lock.Release();
  return outcome;
}

}  // namespace kumro
