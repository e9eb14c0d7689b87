/*
 * Prints the program's banner line at the cursor, naming a price file only when one is set, and a
 * wait notice at a fixed place.
 */
#include "ui/banner.h"

#include "app/program.h"
#include "text/number_text.h"

namespace kumro {

void WriteBanner(Program& program) {
  const ProgramSettings& settings = program.settings;
  std::string line = "PROGRAM " + settings.ProgramId + " VERSION " + FormatUsing("##.##", settings.ProgramVersion);
  if (!program.files.PriceFileName.empty()) line += " USING THE " + program.files.PriceFileName + " PRICE FILE";
  program.screen.PrintLine(line);
}

void ShowPleaseWait(Program& program) {
  const ColorPair normal = program.editor.NormalColors;
  program.screen.Locate(12, 27);
  // Adding 16 makes the notice blink, so the normal colours follow.
  program.SetColors(normal.bg + 16, normal.fg);
  program.screen.Print("INITIALIZING - PLEASE WAIT");
  program.SetColors(normal);
}

}  // namespace kumro
