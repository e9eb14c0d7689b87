#include "frame/startup.h"

#include "app/file_set.h"
#include "frame/open_file_set.h"
#include "app/program.h"
#include "platform/program_error.h"

namespace kumro {
namespace {

// A console without colours takes the place of the old monochrome adapter.
int IsColorDisplay(const Program& program) { return program.console.HasColor() ? -1 : 0; }

void ResetTables(Program& program) {
  for (auto& label : program.Labels) label.clear();
  program.Totals.fill(0);
  for (auto& block : program.TextBlocks)
    for (auto& line : block) line.clear();
  for (auto& message : program.Messages) message.clear();
  for (auto& line : program.HeaderLines) line.clear();
  program.TaxRate.fill(0);
  program.Choice.fill(0);
  for (auto& table : program.OrderLineTables) table.fill(0);
}

}  // namespace

void StartUp(Program& program) {
  program.ColorDisplay = IsColorDisplay(program);
  // The adapter's mode byte has no counterpart on a terminal; blanking the
  // display is not needed there.
  program.SavedModeByte = 0;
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
}

}  // namespace kumro
