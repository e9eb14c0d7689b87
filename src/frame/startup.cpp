/*
 * Puts the editor settings, tables and defaults at their starting values, then opens the file set
 * named by KUMRO. It runs again after a Restart, so values left by the earlier round are
 * overwritten here.
 */
#include "frame/startup.h"

#include "app/file_set.h"
#include "app/program.h"
#include "completion/journal_entry.h"
#include "frame/open_file_set.h"
#include "platform/program_error.h"
#include "records/data_set_files.h"

namespace kumro {
namespace {

void ResetTables(Program& program) {
  program.tables = ProgramTables{};
  program.defaults = Defaults{};
}

}  // namespace

void StartUp(Program& program) {
  EditorSettings& editor = program.editor;
  editor.NormalColors = ColorPair{7, 0};
  editor.FieldColors = ColorPair{0, 7};
  editor.BeepOn = 1;
  editor.FilterOn = 1;
  editor.UpperCaseOn = 1;

  const auto kumro = program.services.environment.Get("KUMRO");
  if (!kumro || kumro->empty()) throw ProgramError(kErrNotStartedProperly, kLocStartUp);
  program.files.DataPrefix = program.Suite() ? DataPrefixFromSetting(*kumro) : *kumro;

  editor.BeepOn = 0;
  // Must come before OpenFileSet, which fills both the tables and the defaults.
  ResetTables(program);
  program.SetColors(editor.NormalColors);
  OpenFileSet(program);
  ReportJournalGap(program);
}

}  // namespace kumro
