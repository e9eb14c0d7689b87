// The program on a real terminal: the console, the environment, the clock
// and the printer of this machine, and the run's end turned into an exit status.
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

#include "app/program.h"
#include "frame/menu_program.h"
#include "frame/run.h"
#include "frame/signal_end.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/printer.h"
#include "platform/process_runner.h"
#include "platform/terminal_console.h"
#include "records/data_set_files.h"

#ifndef KUMRO_EDITION_SUITE
#define KUMRO_EDITION_SUITE 0
#endif

namespace {

constexpr kumro::Edition kBuildEdition = KUMRO_EDITION_SUITE ? kumro::Edition::kSuite : kumro::Edition::kStandalone;
constexpr const char* kBinaryName = KUMRO_EDITION_SUITE ? "kumro-suite" : "kumro";

// What the screen held when the program ended through its error report, so
// the report stays readable in the terminal after it is given back.
void WriteScreenText(const kumro::Screen& screen) {
  int last = 0;
  std::string rows[kumro::Screen::kRows + 1];
  for (int row = 1; row <= kumro::Screen::kRows; ++row) {
    rows[row] = screen.RowText(row);
    rows[row].erase(rows[row].find_last_not_of(' ') + 1);
    if (!rows[row].empty()) last = row;
  }
  for (int row = 1; row <= last; ++row) std::printf("%s\n", rows[row].c_str());
  std::fflush(stdout);
}

}  // namespace

int main() {
  std::signal(SIGPIPE, SIG_IGN);
  kumro::ProcessEnvironment environment;
  kumro::SystemClock clock;
  kumro::SystemProcessRunner processes;
  const auto charset_setting = environment.Get("KUMRO_PRINTER_CHARSET");
  const auto charset = kumro::ParsePrinterCharset(charset_setting);
  if (!charset) {
    std::fprintf(stderr, "KUMRO_PRINTER_CHARSET is \"%s\"; it must be cp437 or utf-8\n", charset_setting->c_str());
    return 2;
  }
  const auto timeout_setting = environment.Get("KUMRO_PRINTER_TIMEOUT");
  const auto timeout = kumro::ParsePrinterTimeout(timeout_setting);
  if (!timeout) {
    std::fprintf(
        stderr,
        "%s: KUMRO_PRINTER_TIMEOUT is \"%s\"; it must be a whole number of seconds above 0 (the default is %d)\n",
        kBinaryName, timeout_setting->c_str(), static_cast<int>(kumro::kDefaultPrinterTimeout.count()));
    return 2;
  }
  // A destination that is a file of the data set would have the invoices
  // appended to it.
  const auto printer_setting = environment.Get("KUMRO_PRINTER");
  const bool suite = kBuildEdition == kumro::Edition::kSuite;
  const std::string kumro_setting = environment.Get("KUMRO").value_or("");
  const auto data_files =
      kumro::DataSetFiles(suite, suite ? kumro::DataPrefixFromSetting(kumro_setting) : kumro_setting);
  if (const std::string refusal = kumro::PrinterSettingRefusal(printer_setting, data_files); !refusal.empty()) {
    std::fprintf(stderr, "%s: %s\n", kBinaryName, refusal.c_str());
    return 2;
  }
  kumro::PrinterDestination printer(printer_setting.value_or(kumro::kDefaultPrinterSetting), *charset, *timeout);

  std::string refusal;
  auto console = kumro::TerminalConsole::Open(&refusal);
  if (!console) {
    std::fprintf(stderr, "%s: %s\n", kBinaryName, refusal.c_str());
    return 2;
  }
  kumro::Program program(kumro::PlatformServices{*console, environment, clock, printer, processes}, kBuildEdition);
  // The terminal is given back first; then the unfinished order's text goes
  // and the files and the index service are closed.
  console->SetSignalCleanup([&program](int) { kumro::CloseOnSignal(program); });

  kumro::RunOutcome outcome;
  try {
    outcome = kumro::RunProgram(program);
  } catch (const std::exception& error) {
    console->Close();
    std::fprintf(stderr, "internal error: %s\n", error.what());
    return 70;
  }
  console->Close();
  if (!outcome.refusal.empty()) {
    std::fprintf(stderr, "%s: %s\n", kBinaryName, outcome.refusal.c_str());
    return 1;
  }
  if (outcome.error) WriteScreenText(program.screen);
  // A hang-up or termination that came while the program was leaving: it has
  // closed its files already, and runs nothing more.
  if (const int signal = console->EndSignal(); signal != 0) return 128 + signal;
  // The suite's menu program takes this one's place, the terminal given back
  // and the data set free; when there is none to run, the run ends as it
  // would have without it.
  if (outcome.end == kumro::RunEnd::kRunSuiteMenu) {
    const std::string failure = kumro::RunMenuProgram(processes, environment, program.files.DataPrefix);
    std::fprintf(stderr, "%s: %s\n", kBinaryName, failure.c_str());
  }
  return outcome.error ? 1 : 0;
}
