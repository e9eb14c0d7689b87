#pragma once
// The program-wide state, in named parts: what the program is, the services it
// works through, the field editor's switches and colours, the tables, the
// working copy of the system record and the defaults taken from it, the working
// date, the message line, the data set's files, and the order being keyed with
// its invoice file. The screens take the whole Program; the routines below them
// take only the parts they use.
#include <memory>
#include <string>
#include <vector>

#include "app/bookkeeping.h"
#include "app/edition.h"
#include "app/file_set.h"
#include "app/order_state.h"
#include "app/platform_services.h"
#include "app/tables.h"
#include "input/field_editor.h"
#include "records/system_record.h"

namespace kumro {

inline constexpr const char* kProgramId = "VO001020";
inline constexpr float kProgramVersion = 6.04f;

// What the program is and where it was installed.
struct ProgramSettings {
  std::string ProgramId = kProgramId;
  float ProgramVersion = kProgramVersion;
  // Where the installed help text and manuals are looked for when the data
  // directory has none (the build's install location); empty for nowhere.
  std::string InstalledDocumentDir;
  int PrinterWidth = 132;  // the width of the error report's print job
};

// The machine's services, and the edition's accounts and stock work, chosen
// when the file set opens.
struct ProgramServices : PlatformServices {
  explicit ProgramServices(PlatformServices platform) : PlatformServices(platform) {}
  std::unique_ptr<Bookkeeping> bookkeeping;
};

// The working date in its working forms.
struct DateState {
  double WorkingDate = 0;  // YYMMDD
  // The date text keyed with menu choice 3 in this run, so that the restart
  // after the defaults menu keeps it instead of the clock's; empty for none.
  std::string KeyedDateText;
  int StoredMonth = 1;  // the month DSYS.FLE held at start-up
  int MonthColumn = 1;  // current-month column of the product quantities
};

// The message line's state.
struct MessageLineState {
  std::string InputText;
  // The cursor position saved by ShowMessage and by the totals display, which
  // put it back in the same place.
  int SavedCursorRow = 1;
  int SavedCursorCol = 1;
  // What the main menu is to say on its message line when it is next drawn
  // (a repair made at start-up, an invoice left unprinted), one line each.
  std::vector<std::string> MenuNotices;
};

class Program {
 public:
  Program(PlatformServices services, Edition edition);

  ProgramServices services;
  // The services' console and its screen, which nearly every screen routine uses.
  Console& console;
  Screen& screen;
  const Edition edition;
  bool Suite() const { return edition == Edition::kSuite; }

  ProgramSettings settings;
  // The field editor's switches and the screen colours (NormalColors,
  // FieldColors, BeepOn, FilterOn, AllowedChars, UpperCaseOn, TextChanged,
  // ExitKey).
  EditorSettings editor;
  ProgramTables tables;
  // The working copy of the system record, and the distributor's defaults
  // taken from it.
  SystemRecord sys;
  Defaults defaults;
  DateState date;
  MessageLineState message;
  FileSet files;
  // The order being keyed and the invoice file.
  Order order;
  InvoiceState invoice;

  // Sets the current colours of the screen.
  void SetColors(int fg, int bg) { screen.SetColors(fg, bg); }
  void SetColors(ColorPair colors) { screen.SetColors(colors.fg, colors.bg); }
};

// The product record layout of the program's edition.
inline ProductLayout ProductLayoutOf(const Program& program) {
  return program.Suite() ? ProductLayout::kSuite : ProductLayout::kStandalone;
}

}  // namespace kumro
