#include "frame/run.h"

#include "app/file_set.h"
#include "app/program.h"
#include "frame/startup.h"
#include "menu/main_menu.h"

namespace kumro {

RunOutcome RunProgram(Program& program) {
  for (;;) {
    try {
      StartUp(program);
      return MainMenu(program);
    } catch (const Restart&) {
      CloseIndexService(program);
      CloseAllFiles(program);
    } catch (const ProgramError& error) {
      return HandleError(program, error);
    }
  }
}

}  // namespace kumro
