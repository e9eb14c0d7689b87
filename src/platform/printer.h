#pragma once
// The printer "LPT1:". Output goes to one destination: a file or device that
// is appended to, or a command that gets each print job on its standard input.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kumro {

inline constexpr const char* kPrinterDevice = "LPT1:";
inline constexpr int kPrinterLineWidth = 132;

class Printer {
 public:
  virtual ~Printer() = default;
  // Sends one whole print job. A destination that cannot be opened or written,
  // or a command that fails, raises a device fault on "LPT1:".
  virtual void Print(std::string_view job) = 0;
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

// The destination named by a setting: "|command" runs the command through the
// shell with the job on its standard input (a non-zero exit is a fault);
// anything else is a path opened for appending. A fault carries the
// destination and the system's reason (ProgramError::About).
class PrinterDestination : public Printer {
 public:
  explicit PrinterDestination(std::string setting, PrinterCharset charset = PrinterCharset::kCp437)
      : setting_(std::move(setting)), charset_(charset) {}
  void Print(std::string_view job) override;
  const std::string& setting() const { return setting_; }

 private:
  std::string setting_;
  PrinterCharset charset_;
};

// Keeps every job, for tests; can be told to fail.
class RecordingPrinter : public Printer {
 public:
  void Print(std::string_view job) override;
  const std::vector<std::string>& jobs() const { return jobs_; }
  // The next `count` jobs fail with a device fault.
  void FailNext(int count) { failures_ = count; }

 private:
  std::vector<std::string> jobs_;
  int failures_ = 0;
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
