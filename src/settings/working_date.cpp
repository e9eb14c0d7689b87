#include "settings/working_date.h"

#include <cmath>
#include <cstdio>

#include "app/file_set.h"
#include "app/program.h"
#include "input/keyboard.h"
#include "input/line_input.h"
#include "order/month_column.h"
#include "platform/program_error.h"
#include "text/format_rules.h"
#include "text/number_text.h"

namespace kumro {
namespace {

double ReadNumber(std::string_view text, size_t from, size_t count) { return ValText(text.substr(from, count)); }

// Asks until a date passes the checks; `text` receives the text keyed.
DateParts AskDate(Program& program, std::string& text) {
  for (;;) {
    program.screen.Print("DATE YYMMDD FORMAT? ");
    text = ReadLine(program.console);
    bool sound = false;
    if (auto date = CheckDateText(text, sound)) return *date;
    if (sound) program.console.Beep();
  }
}

DateParts AskDate(Program& program) {
  std::string text;
  return AskDate(program, text);
}

// The line stays until a key is pressed: the menu drawn next would clear it
// before anyone could read it.
void ShowInvalidDate(Program& program) {
  program.screen.PrintLine("INVALID DATE ");
  WaitForAnyKey(program.console);
}

std::string ClockDateText(const Program& program) {
  const DateTime now = program.services.clock.Now();
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d%02d%02d", now.year % 100, now.month, now.day);
  return buffer;
}

}  // namespace

std::optional<DateParts> CheckDateText(std::string_view text, bool& sound) {
  sound = true;
  if (text.size() <= 5) return std::nullopt;
  DateParts date;
  date.month = static_cast<int>(ReadNumber(text, 2, 2));
  if (date.month < 1 || date.month > 12) return std::nullopt;
  date.day = static_cast<int>(ReadNumber(text, 4, 2));
  if (date.day < 1 || date.day > 31) return std::nullopt;
  date.year = static_cast<int>(ReadNumber(text, 0, 2));
  date.number = ValText(text);
  sound = false;
  if (date.number < 101 || date.number > 991231) return std::nullopt;
  return date;
}

void StoreWorkingDate(Program& program, const DateParts& date) {
  // The date text is made from the stored number, so a number whose parts
  // cannot be shown (a negative year from "-1" digits) is an invalid date.
  if (date.year < 0 || date.number != std::floor(date.number)) throw ProgramError(kErrIllegalFunctionCall, kLocDate);
  SetDateFields(program.sys, date.number, date.year, date.month, date.day);
  program.date.WorkingDate = date.number;
  WriteSystemRecord(program.files, program.sys);
  if (program.Suite() && program.files.products.IsOpen() && program.files.products.RecordCount() > 0) {
    program.date.MonthColumn = MonthColumnFor(date.month, program.sys.sys_first_month);
  }
}

void SetDateFromClock(Program& program) {
  for (;;) {
    try {
      bool sound = false;
      auto date = CheckDateText(ClockDateText(program), sound);
      if (!date) date = AskDate(program);
      StoreWorkingDate(program, *date);
      return;
    } catch (const ProgramError& error) {
      if (error.code() != kErrIllegalFunctionCall) throw;
      program.screen.PrintLine("INVALID DATE ");
    }
  }
}

void SetStartUpDate(Program& program) {
  bool sound = false;
  const std::string& keyed = program.date.KeyedDateText;
  const auto kept = keyed.empty() ? std::nullopt : CheckDateText(keyed, sound);
  if (!kept) {
    SetDateFromClock(program);
    return;
  }
  StoreWorkingDate(program, *kept);
}

void ChangeDate(Program& program) {
  Screen& screen = program.screen;
  screen.Locate(screen.CursorRow() + 2 > 24 ? 24 : screen.CursorRow() + 2, 1);
  try {
    std::string text;
    const DateParts date = AskDate(program, text);
    StoreWorkingDate(program, date);
    program.date.KeyedDateText = text;
  } catch (const ProgramError& error) {
    if (error.code() != kErrIllegalFunctionCall) throw;
    // The clock's date stands from here on, over a restart too.
    program.date.KeyedDateText.clear();
    ShowInvalidDate(program);
    SetDateFromClock(program);
  }
}

}  // namespace kumro
