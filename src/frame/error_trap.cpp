#include "frame/error_trap.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "app/file_set.h"
#include "app/program.h"
#include "frame/signal_end.h"
#include "input/line_input.h"
#include "invoice/finished_invoice.h"
#include "platform/printer.h"
#include "text/number_text.h"
#include "ui/banner.h"

namespace kumro {
namespace {

std::string TwoDigits(int n) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", n % 100);
  return buffer;
}

// The old DATE$ and TIME$: mm-dd-yyyy and hh:mm:ss.
std::string DateString(const DateTime& now) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", now.month, now.day, now.year);
  return buffer;
}

std::string TimeString(const DateTime& now) {
  return TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + ":" + TwoDigits(now.second);
}

// Environment strings that hold passwords, keys or tokens are listed by name
// only: the report goes to paper and may leave the office. The name is judged
// in upper case, by its parts between "_", "-" and "." (so KEYBOARD and
// MONKEY are not keys), and by its end (PGPASSWORD, GITHUBTOKEN). The shell's
// own PWD and OLDPWD are the working directory, not a password.
bool HoldsSecret(std::string_view name) {
  static constexpr std::string_view kSecretParts[] = {"PASSWORD",    "PASSWD", "PASS",    "PASSPHRASE", "PWD",
                                                      "SECRET",      "TOKEN",  "KEY",     "APIKEY",     "CREDENTIAL",
                                                      "CREDENTIALS", "COOKIE", "PRIVATE", "AUTH"};
  static constexpr std::string_view kSecretEnds[] = {"PASSWORD", "PASSWD", "SECRET", "TOKEN"};
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper == "PWD" || upper == "OLDPWD") return false;
  for (std::string_view end : kSecretEnds)
    if (upper.size() >= end.size() && std::string_view(upper).substr(upper.size() - end.size()) == end) return true;
  size_t start = 0;
  while (start <= upper.size()) {
    size_t stop = upper.find_first_of("_-.", start);
    if (stop == std::string::npos) stop = upper.size();
    const std::string_view part = std::string_view(upper).substr(start, stop - start);
    for (std::string_view secret : kSecretParts)
      if (part == secret) return true;
    start = stop + 1;
  }
  return false;
}

std::string DeviceLine(const ProgramError& error) {
  return "DEVICE=" + error.device() + "  CODE=" + NumberText(error.device_code());
}

// A file's name as the report shows it: one too long for a few lines (a
// KUMRO value longer than any path) keeps its start and its end.
std::string ShownFileName(const std::string& name) {
  constexpr size_t kHead = 40;
  constexpr size_t kTail = 80;
  if (name.size() <= kHead + kTail + 3) return name;
  return name.substr(0, kHead) + "..." + name.substr(name.size() - kTail);
}

// Under the report's message, the system's reason and the file it concerns
// tell the user what failed and what to mend ("DISK IS FULL" on which file, a
// read-only data directory, a TAX.FLE that is a directory).
std::string ReasonLine(const ProgramError& error) {
  if (error.reason().empty()) return "";
  if (error.file().empty()) return error.reason();
  return ShownFileName(error.file()) + ": " + error.reason();
}

void ShowReport(Program& program, const ProgramError& error, const std::string& message) {
  const std::string reason = ReasonLine(error);
  Screen& screen = program.screen;
  program.SetColors(program.editor.NormalColors);
  screen.Clear();
  screen.ShowCursor(true);
  const bool not_started = error.code() == kErrNotStartedProperly;
  if (!not_started) WriteBanner(program);
  screen.PrintLine("");
  screen.PrintLine("ERROR CODE = " + NumberText(error.code()));
  screen.PrintLine("LINE NO = " + NumberText(error.location()));
  screen.PrintLine(DeviceLine(error));
  screen.PrintLine("");
  screen.PrintLine(message);
  if (!reason.empty()) screen.PrintLine(reason);
  screen.PrintLine("");
  screen.Print("PLEASE TURN ON THE PRINTER PRESS ENTER WHEN READY (OR S TO SKIP PRINT)");
  const std::string answer = ReadLine(program.console);
  if (answer == "S") return;

  PrintJob job(program.settings.PrinterWidth);
  const DateTime now = program.services.clock.Now();
  std::string stamp = DateString(now);
  stamp.resize(14, ' ');  // the time starts in the next print zone
  job.Line(stamp + TimeString(now));
  if (!not_started)
    job.Line("PROGRAM " + program.settings.ProgramId + " VERSION " + NumberText(program.settings.ProgramVersion));
  job.Line("ERROR CODE = " + NumberText(error.code()));
  job.Line("LINE NO = " + NumberText(error.location()));
  job.Line(DeviceLine(error));
  job.Line(message);
  if (!reason.empty()) job.Line(reason);
  job.Line("***ENVIRONMENT***");
  for (const std::string& entry : program.services.environment.Strings()) {
    if (entry.empty()) break;
    job.Line(PrintableEnvironmentString(entry));
  }
  job.Line("***END ENVIRONMENT***");
  job.Line("");
  job.Line("REFER TO KUMRO.ERR FILE - IF YOU CANNOT RESOLVE THE ERROR");
  job.Line("IF THE ERROR PERSISTS CALL YOUR SUPPORT CENTER WITH THIS PRINTOUT");
  job.Line("\f");
  try {
    program.services.printer.Print(job.bytes(), program.console);
  } catch (const ProgramError&) {
    // A printer that fails while the report is printed: the report stays on
    // the screen and the run ends as it would have.
    screen.PrintLine("");
    screen.PrintLine("THE REPORT COULD NOT BE PRINTED");
  }
}

// A second error while the report is made (the terminal or a file failing
// too) is not trapped again: the report ends where it is, with a line saying
// so, the files are closed whatever they report, and the run ends.
void EndAfterSecondError(Program& program, const ProgramError& second) {
  for (RandomFile* file : program.files.All()) {
    try {
      file->Close();
    } catch (const ProgramError&) {
    }
  }
  try {
    program.invoice.file.Close();
  } catch (const ProgramError&) {
  }
  CloseIndexService(program.files);
  Screen& screen = program.screen;
  if (screen.CursorCol() > 1) screen.PrintLine("");
  screen.PrintLine("THE REPORT WAS ENDED BY A SECOND ERROR: ERROR CODE = " + NumberText(second.code()));
}

}  // namespace

std::string PrintableEnvironmentString(const std::string& entry) {
  const size_t equals = entry.find('=');
  if (equals == std::string::npos || !HoldsSecret(std::string_view(entry).substr(0, equals))) return entry;
  return entry.substr(0, equals + 1) + "********";
}

const char* ReportMessage(int code) {
  switch (code) {
    case kErrDeviceIO:
      return "DEVICE INPUT-OUTPUT ERROR";
    case kErrDiskFull:
      return "DISK IS FULL";
    case kErrDriveNotReady:
      return "DRIVE NOT READY";
    case kErrDiskMedia:
      return "DISK MEDIA ERROR";
    case kErrTooManyFiles:
      return "CHECK YOUR CONFIG.SYS FOR FILE=20 OR MORE";
    case kErrNotStartedProperly:
      return "PROGRAM NOT STARTED PROPERLY - MUST ISSUE SET KUMRO=";
    case kErrIndexNotUpdated:
      return "UNABLE TO UPDATE PRODUCT.IDX";
    default:
      return "?";
  }
}

RunOutcome HandleError(Program& program, const ProgramError& error) {
  RunOutcome outcome;
  outcome.error = true;
  outcome.error_code = error.code();

  if (error.code() == kErrIndexServiceMissing) {
    program.screen.PrintLine("SYSTEM FILE IS MISSING");
    return outcome;
  }

  try {
    // A finished invoice stays for choice 2 to print again; then everything
    // is closed before the report.
    DropUnfinishedOrder(program);
    CloseAllFiles(program.files);
    CloseIndexService(program.files);
    ShowReport(program, error, ReportMessage(error.code()));
    CloseAllFiles(program.files);
  } catch (const ProgramError& second) {
    EndAfterSecondError(program, second);
    return outcome;
  }

  if (error.code() != kErrNotStartedProperly && program.Suite()) outcome.end = RunEnd::kRunSuiteMenu;
  return outcome;
}

}  // namespace kumro
