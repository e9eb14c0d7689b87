// The program on a real terminal: the console, the environment, the clock
// and the printer of this machine, and the run's end turned into an exit status.
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "app/program.h"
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
constexpr const char* kSuiteMenuProgram = "ZE000010";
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

// The suite's menu program takes this one's place: from the data directory
// when it is there, else by name on the search path.
[[noreturn]] void RunSuiteMenu(const std::string& data_prefix) {
  const std::string local = data_prefix + kSuiteMenuProgram;
  if (!data_prefix.empty() && ::access(local.c_str(), X_OK) == 0)
    ::execl(local.c_str(), kSuiteMenuProgram, static_cast<char*>(nullptr));
  ::execlp(kSuiteMenuProgram, kSuiteMenuProgram, static_cast<char*>(nullptr));
  std::fprintf(stderr, "cannot run the suite's menu program %s: %s\n", kSuiteMenuProgram, std::strerror(errno));
  std::exit(1);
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
  const auto data_files =
      kumro::DataSetFiles(kBuildEdition == kumro::Edition::kSuite, environment.Get("KUMRO").value_or(""));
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
  if (outcome.end == kumro::RunEnd::kRunSuiteMenu) RunSuiteMenu(program.files.DataPrefix);
  return outcome.error ? 1 : 0;
}
