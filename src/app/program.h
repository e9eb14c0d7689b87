#pragma once
// The program-wide state that the routines of every subsystem share: identity
// and edition, colours and editor switches, the fixed tables, the working copy
// of the system record and the order being keyed. Routines take it by reference.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bookkeeping.h"
#include "app/edition.h"
#include "app/file_set.h"
#include "app/platform_services.h"
#include "app/tables.h"
#include "input/field_editor.h"
#include "app/order_state.h"
#include "records/data_set_lock.h"
#include "records/index_service.h"
#include "records/product_index.h"
#include "records/system_record.h"

namespace kumro {

inline constexpr const char* kProgramId = "VO001020";
inline constexpr float kProgramVersion = 6.04f;
inline constexpr int kMaxOrderLines = 301;

class Program {
 public:
  Program(PlatformServices services, Edition edition);

  PlatformServices services;
  Console& console;
  Screen& screen;
  const Edition edition;
  bool Suite() const { return edition == Edition::kSuite; }

  // Identity and start-up settings.
  std::string ProgramId = kProgramId;
  float ProgramVersion = kProgramVersion;
  std::string DataPrefix;    // prepended to every data-file name
  // Where the installed help text and manuals are looked for when the data
  // directory has none (the build's install location); empty for nowhere.
  std::string InstalledDocumentDir;
  int PrinterWidth = 132;

  // The field editor's switches (NormalColors, FieldColors, BeepOn, FilterOn,
  // AllowedChars, UpperCaseOn, TextChanged, ExitKey).
  EditorSettings editor;

  // Program-wide tables.
  std::array<std::string, 72> Labels;
  std::array<std::array<std::string, 4>, 6> TextBlocks;
  std::array<std::string, kMessageCount> Messages;  // by MessageId
  std::array<std::string, 6> HeaderLines;
  std::array<float, 11> TaxRate{};
  Defaults defaults;

  std::string PriceFileName;

  // The open data files and the working copy of the system record.
  FileSet files;
  SystemRecord sys;
  // Keeps a second program off the data set; taken before anything is
  // written, kept over a restart, given up when the run ends.
  DataSetLock data_set_lock;
  // The product index service and the client that speaks to it.
  std::unique_ptr<IndexService> index_service;
  std::unique_ptr<ProductIndexClient> index;
  // The edition's accounts and stock work, chosen when the file set opens.
  std::unique_ptr<Bookkeeping> bookkeeping;
  double GroupCodeCount = 40;
  long ProductCount = 0;
  long AccountCount = 0;
  int AuditSwitch = 0;
  int StoredMonth = 1;
  int MonthColumn = 1;       // current-month column of the product quantities

  // The working date in its working forms.
  double WorkingDate = 0;       // YYMMDD
  double WorkingDayNumber = 0;
  int WeekdayNumber = 0;        // 0-6
  // The date text keyed with menu choice 3 in this run, so that the restart
  // after the defaults menu keeps it instead of the clock's; empty for none.
  std::string KeyedDateText;

  // Message-line state. The cursor position saved by ShowMessage and by the
  // totals display, which put it back in the same place.
  std::string InputText;
  int SavedCursorRow = 1;
  int SavedCursorCol = 1;
  // What the main menu is to say on its message line when it is next drawn
  // (a repair made at start-up, an invoice left unprinted), one line each.
  std::vector<std::string> MenuNotices;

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
