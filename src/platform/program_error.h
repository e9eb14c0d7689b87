#pragma once
// The program's numbered run-time errors. Raising one throws a ProgramError;
// the one error trap at the top of the run loop catches it.
#include <stdexcept>
#include <string>
#include <utility>

namespace kumro {

// Error locations: which routine raised the error, printed on the report.
enum ErrorLocation : int {
  kLocUnknown = 0,
  kLocStartUp = 100,
  kLocFileSet = 130,
  kLocMainMenu = 410,
  kLocFiles = 200,
  kLocIndex = 290,
  kLocCommon = 320,
  kLocPrinter = 630,
  kLocDate = 820,
  kLocOrderFile = 635,
  kLocOrderEntry = 500,
  kLocOrderLines = 530,
  kLocQuantity = 570,
  kLocProducts = 710,
};

class ProgramError : public std::runtime_error {
 public:
  ProgramError(int code, int location = kLocUnknown, std::string device = "", int device_code = 0)
      : std::runtime_error("program error " + std::to_string(code)),
        code_(code),
        location_(location),
        device_(std::move(device)),
        device_code_(device_code) {}
  int code() const { return code_; }
  int location() const { return location_; }
  const std::string& device() const { return device_; }
  int device_code() const { return device_code_; }
  // For a failure of the operating system on a file or a printer
  // destination: its name and the system's reason, so that the user learns
  // what to mend.
  const std::string& file() const { return file_; }
  const std::string& reason() const { return reason_; }
  ProgramError& About(std::string file, std::string reason) {
    file_ = std::move(file);
    reason_ = std::move(reason);
    return *this;
  }
  // "out.prn: No such file or directory"; the reason alone when no file is
  // named, empty when there is nothing to add to the code.
  std::string Explanation() const { return file_.empty() ? reason_ : file_ + ": " + reason_; }

 private:
  int code_;
  int location_;
  std::string device_;
  int device_code_;
  std::string file_;
  std::string reason_;
};

// Codes the program raises itself, besides the system's own.
inline constexpr int kErrIllegalFunctionCall = 5;
inline constexpr int kErrOverflow = 6;
inline constexpr int kErrDeviceTimeout = 24;
inline constexpr int kErrDeviceFault = 25;
inline constexpr int kErrOutOfPaper = 27;
inline constexpr int kErrFileNotFound = 53;
inline constexpr int kErrDeviceIO = 57;
inline constexpr int kErrDiskFull = 61;
inline constexpr int kErrDriveNotReady = 71;
inline constexpr int kErrDiskMedia = 72;
inline constexpr int kErrTooManyFiles = 75;
inline constexpr int kErrIndexNotUpdated = 250;
inline constexpr int kErrIndexServiceMissing = 251;
inline constexpr int kErrNotStartedProperly = 255;

}  // namespace kumro
