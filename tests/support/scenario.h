#pragma once
// The whole program on the memory console: a fresh data directory, a key
// script, and the screen rows and files to look at afterwards.
#include <memory>
#include <optional>
#include <string>

#include "app/program.h"
#include "frame/error_trap.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/memory_console.h"
#include "platform/printer.h"
#include "platform/process_runner.h"
#include "support/temp_dir.h"

namespace kumro::testing {

// Keeps every copy printed, like the recording printer; once told to, also
// sends each one to a real destination (a file, or a command) first, so that
// its faults reach the program as they would in use.
class ScenarioPrinter : public RecordingPrinter {
 public:
  void UseDestination(std::string setting, PrinterCharset charset = PrinterCharset::kCp437,
                      std::chrono::milliseconds timeout = kDefaultPrinterTimeout) {
    destination_ = std::make_unique<PrinterDestination>(std::move(setting), charset, timeout);
  }

 protected:
  void Send(std::string_view job, PrintWait& wait) override {
    if (destination_) destination_->Print(job, wait);
    RecordingPrinter::Send(job, wait);
  }

 private:
  std::unique_ptr<PrinterDestination> destination_;
};

class Scenario {
 public:
  explicit Scenario(Edition edition = Edition::kStandalone);

  // Types the script and runs the program until it ends or waits for a key
  // after the script is used up. Returns the outcome when the run ended.
  std::optional<RunOutcome> Run(std::string_view script);
  // True when the last run stopped waiting for more keys.
  bool waiting() const { return waiting_; }

  std::string Row(int row) const { return console.screen().RowText(row); }
  // The row without its trailing blanks.
  std::string Line(int row) const;
  std::string Screen() const { return console.Dump(); }

  TempDir dir{true};
  MemoryConsole console;
  FixedEnvironment environment;
  FixedClock clock{DateTime{2026, 12, 30, 9, 15, 0}};
  ScenarioPrinter printer;
  RecordingProcessRunner processes;
  Program program;

 private:
  bool waiting_ = false;
};

}  // namespace kumro::testing
