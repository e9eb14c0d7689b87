/*
 * Runs the main menu as a loop: draw the menu, propose an answer, let the user edit it, then
 * either leave or run the chosen function and draw again. The edition picks the menu texts, the
 * keys accepted and how the run ends. Changing the defaults does not come back to the loop: its
 * Restart exception passes through here uncaught.
 */
#include "menu/main_menu.h"

#include <string>

#include "app/file_set.h"
#include "app/program.h"
#include "app/tables.h"
#include "help/documents.h"
#include "input/field_editor.h"
#include "invoice/printing.h"
#include "menu/defaults_menu.h"
#include "order_entry/order_entry.h"
#include "settings/working_date.h"
#include "text/number_text.h"
#include "ui/banner.h"
#include "ui/message_line.h"

namespace kumro {
namespace {

constexpr const char* kStandaloneLines[] = {
    "0 - RETURN TO DOS",   "1 - ENTER ORDER", "2 - REPRINT LAST ORDER", "3 - CHANGE DATE",
    "4 - CHANGE DEFAULTS", "5 - HELP!!",      "6 - ERROR CODES",        "7 - KUMRO USER MANUAL",
};
constexpr const char* kSuiteLines[] = {
    "0 - MAIN MENU",       "1 - ENTER ORDER", "2 - REPRINT LAST ORDER", "3 - CHANGE DATE",
    "4 - CHANGE DEFAULTS", "5 - HELP!!",      "6 - ERROR CODES",        "7 - KUMRO USER MANUAL",
};

// States whose customers pay no sales tax; a state code found anywhere in
// the text counts, as the stored two characters are searched for in it.
constexpr std::string_view kNoSalesTaxStates = "AK DE HI MT NH OR";

// The answer already in the field when the menu appears. With a general tax rate of 0, state "CA"
// is not in the list, so the tax message is shown and "4" proposed; "OR" is in it, so "0" is
// proposed.
std::string ProposedChoice(Program& program) {
  const std::string& state = program.sys.sys_state;
  const bool untaxed_state = kNoSalesTaxStates.find(state) != std::string_view::npos;
  if (program.tables.TaxRate[0] == 0 && !untaxed_state) {
    ShowMessage(program, kMsgTaxRatesNotSet);
    return "4";
  }
  return "0";
}

void DrawMenu(Program& program) {
  Screen& screen = program.screen;
  screen.Clear();
  WriteBanner(program);
  screen.PrintLine(program.sys.sys_name + "ORDER ENTRY");
  // The bound is fixed, so both editions' tables must keep eight entries.
  for (int i = 0; i < 8; ++i) screen.PrintLine(MenuLines(program)[i]);
  screen.PrintLine("");
  screen.Print("ENTER OPTION");
  // "ENTER OPTION" fills columns 1 to 12; the answer is edited from column 15.
  screen.Locate(screen.CursorRow(), 15);
}

// The functions behind choices 1 to 7.
void Dispatch(Program& program, int choice) {
  switch (choice) {
    case 1:
      EnterOrders(program);
      break;
    case 2:
      ReprintLastOrder(program);
      break;
    case 3:
      ChangeDate(program);
      break;
    case 4:
      ChangeDefaults(program);  // never returns: leaving it restarts the program
    case 5:
      ShowHelpText(program);
      break;
    case 6:
      ViewDocument(program, kErrorCodesFileName);
      break;
    case 7:
      ViewDocument(program, kManualFileName);
      break;
    default:
      break;
  }
}

// Everything must be closed before this returns: for kRunSuiteMenu, main starts the suite's menu
// program in this one's place and counts on the data set being free.
RunOutcome Leave(Program& program) {
  CloseIndexService(program.files);
  CloseAllFiles(program.files);
  program.SetColors(program.editor.NormalColors);
  program.screen.Clear();
  RunOutcome outcome;
  outcome.end = program.Suite() ? RunEnd::kRunSuiteMenu : RunEnd::kExit;
  return outcome;
}

}  // namespace

const char* const* MenuLines(const Program& program) { return program.Suite() ? kSuiteLines : kStandaloneLines; }

RunOutcome MainMenu(Program& program) {
  for (;;) {
    DrawMenu(program);
    // Comes after DrawMenu, whose clearing of the screen would wipe out the tax message.
    std::string answer = ProposedChoice(program);
    ShowMenuNotices(program);
    EditField(program.console, program.editor, answer, 1, FieldFilter::Only(program.Suite() ? "0123456" : "01234567"));
    const int choice = static_cast<int>(ValText(answer));
    if (choice < 1) return Leave(program);
    if (choice > 7) {
      program.console.Beep();
      continue;
    }
    Dispatch(program, choice);
  }
}

}  // namespace kumro
