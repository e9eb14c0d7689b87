#include "frame/startup.h"

#include "app/file_set.h"
#include "app/program.h"
#include "completion/journal_entry.h"
#include "frame/open_file_set.h"
#include "platform/program_error.h"

namespace kumro {
namespace {

void ResetTables(Program& program) {
  for (auto& label : program.Labels) label.clear();
  for (auto& block : program.TextBlocks)
    for (auto& line : block) line.clear();
  for (auto& message : program.Messages) message.clear();
  for (auto& line : program.HeaderLines) line.clear();
  program.TaxRate.fill(0);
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
  program.PrinterWidth = 132;

  const auto kumro = program.services.environment.Get("KUMRO");
  if (!kumro || kumro->empty()) throw ProgramError(kErrNotStartedProperly, kLocStartUp);
  program.DataPrefix = *kumro;

  program.ProgramId = kProgramId;
  program.ProgramVersion = kProgramVersion;
  editor.BeepOn = 0;
  ResetTables(program);
  program.SetColors(editor.NormalColors);
  OpenFileSet(program);
  ReportJournalGap(program);
}

}  // namespace kumro
