#pragma once
// The printer "LPT1:". Output goes to one destination: a file or device that
// is appended to, or a command that gets each print job on its standard input.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print_wait.h"

namespace kumro {

inline constexpr const char* kPrinterDevice = "LPT1:";
inline constexpr int kPrinterLineWidth = 132;
// The destination when KUMRO_PRINTER is not set: a file in the current directory.
inline constexpr const char* kDefaultPrinterSetting = "LPT1.PRN";
// How long a copy may wait on a destination that takes nothing.
inline constexpr std::chrono::seconds kDefaultPrinterTimeout{30};

class Printer {
 public:
  virtual ~Printer() = default;
  // Sends one whole print job. A destination that cannot be opened or written,
  // or a command that fails, raises a device fault on "LPT1:". While the job
  // is on its way `wait` is watched: Esc stops it with a device fault, and a
  // signal ends the program at once.
  void Print(std::string_view job, PrintWait& wait) { Send(job, wait); }
  // With no keyboard to watch: only the time limit stops a job.
  void Print(std::string_view job) { Send(job, NoPrintWait()); }

 protected:
  virtual void Send(std::string_view job, PrintWait& wait) = 0;
};

// The character set a destination takes: the program's own code page 437, byte
// for byte, or UTF-8 for printers and spoolers that expect it.
enum class PrinterCharset { kCp437, kUtf8 };

// The setting's value: "cp437" (also when unset or empty) or "utf-8" ("utf8"),
// in any case of letters; nothing for any other value.
std::optional<PrinterCharset> ParsePrinterCharset(std::optional<std::string_view> setting);

// A job's bytes as they leave for a destination of the charset: code page 437
// above 127 turned into UTF-8 for kUtf8; control codes (CR, LF, form feed) and
// ASCII stay as they are.
std::string PrinterBytes(PrinterCharset charset, std::string_view job);

// KUMRO_PRINTER_TIMEOUT: seconds, a positive whole number (digits only);
// the default when unset; nothing for any other value.
std::optional<std::chrono::seconds> ParsePrinterTimeout(std::optional<std::string_view> setting);

// Why KUMRO_PRINTER cannot be used, in one line for the refusal at start-up,
// or "" when it can: an empty value, a "|" with no command after it, or a
// path that is one of `data_files` (the same file by device and inode, so a
// second name or a symbolic link is caught too; a path that does not exist
// yet is none of them). Unset, the default LPT1.PRN is judged the same way.
std::string PrinterSettingRefusal(const std::optional<std::string>& setting,
                                  const std::vector<std::string>& data_files);

// The destination named by a setting: "|command" runs the command through the
// shell with the job on its standard input, in a process group of its own; a
// copy counts as printed only when the command has read all of it and exited
// 0. Anything else is a path opened for appending, without blocking (a FIFO
// that nobody reads is a printer that is not ready). A destination that takes
// nothing for `timeout`, or Esc, stops the copy (the command is ended). A
// fault carries the destination and the reason (ProgramError::About).
class PrinterDestination : public Printer {
 public:
  explicit PrinterDestination(std::string setting, PrinterCharset charset = PrinterCharset::kCp437,
                              std::chrono::milliseconds timeout = kDefaultPrinterTimeout)
      : setting_(std::move(setting)), charset_(charset), timeout_(timeout) {}
  const std::string& setting() const { return setting_; }

 protected:
  void Send(std::string_view job, PrintWait& wait) override;

 private:
  std::string setting_;
  PrinterCharset charset_;
  std::chrono::milliseconds timeout_;
};

// Keeps every job, for tests; can be told to fail, or to hang until Esc.
class RecordingPrinter : public Printer {
 public:
  const std::vector<std::string>& jobs() const { return jobs_; }
  // The next `count` jobs fail with a device fault.
  void FailNext(int count) { failures_ = count; }
  // The next `count` jobs take nothing: each asks the wait until it reports
  // Esc (the memory console ends a script that runs out with ScriptEnded),
  // then fails as a printer command that did not finish.
  void HangNext(int count) { hangs_ = count; }

 protected:
  void Send(std::string_view job, PrintWait& wait) override;

 private:
  std::vector<std::string> jobs_;
  int failures_ = 0;
  int hangs_ = 0;
};

// Printed lines as the old line printer output: each line ends with CR LF and
// a line longer than the printer width is broken at the width.
class PrintJob {
 public:
  explicit PrintJob(int width = kPrinterLineWidth) : width_(width) {}
  // Text without a line end; lines are ended by EndLine or Line.
  void Text(std::string_view text);
  void EndLine();
  void Line(std::string_view text) {
    Text(text);
    EndLine();
  }
  // Raw bytes with no width handling (a form feed, a copied file).
  void Raw(std::string_view bytes) { out_ += bytes; }
  const std::string& bytes() const { return out_; }

 private:
  int width_;
  int column_ = 0;
  std::string out_;
};

}  // namespace kumro
