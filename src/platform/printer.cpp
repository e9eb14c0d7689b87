#include "platform/printer.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/program_error.h"

namespace kumro {
namespace {

[[noreturn]] void DeviceFault(int os_code, std::string destination, std::string reason) {
  throw ProgramError(kErrDeviceFault, kLocPrinter, kPrinterDevice, os_code).About(std::move(destination), std::move(reason));
}

// "out.prn: No such file or directory".
[[noreturn]] void SystemFault(const std::string& destination, int os_code) {
  DeviceFault(os_code, destination, std::strerror(os_code));
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

void PrintToPath(const std::string& path, std::string_view job) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) SystemFault(path, errno);
  const bool written = WriteAll(fd, job);
  const int write_errno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written) SystemFault(path, write_errno);
  if (!closed) SystemFault(path, errno);
}

void PrintToCommand(const std::string& command, std::string_view job) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) SystemFault(command, errno);
  const pid_t pid = ::fork();
  if (pid < 0) {
    const int e = errno;
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    SystemFault(command, e);
  }
  if (pid == 0) {
    ::dup2(pipe_fds[0], STDIN_FILENO);
    // The command must not draw on the program's terminal.
    const int null_fd = ::open("/dev/null", O_WRONLY);
    if (null_fd >= 0) {
      ::dup2(null_fd, STDOUT_FILENO);
      ::dup2(null_fd, STDERR_FILENO);
    }
    ::signal(SIGPIPE, SIG_DFL);
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipe_fds[0]);
  // A command that stops reading early must not kill the program.
  auto old_handler = ::signal(SIGPIPE, SIG_IGN);
  const bool written = WriteAll(pipe_fds[1], job);
  ::close(pipe_fds[1]);
  ::signal(SIGPIPE, old_handler);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) SystemFault(command, errno);
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    DeviceFault(WEXITSTATUS(status), command, "exit status " + std::to_string(WEXITSTATUS(status)));
  if (WIFSIGNALED(status))
    DeviceFault(128 + WTERMSIG(status), command, "ended by signal " + std::to_string(WTERMSIG(status)));
  // A command that exits 0 without reading the whole copy did not print it.
  if (!written) SystemFault(command, EPIPE);
}

}  // namespace

std::optional<PrinterCharset> ParsePrinterCharset(std::optional<std::string_view> setting) {
  if (!setting || setting->empty()) return PrinterCharset::kCp437;
  std::string name;
  for (char c : *setting) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name == "cp437") return PrinterCharset::kCp437;
  if (name == "utf-8" || name == "utf8") return PrinterCharset::kUtf8;
  return std::nullopt;
}

std::string PrinterBytes(PrinterCharset charset, std::string_view job) {
  if (charset == PrinterCharset::kCp437) return std::string(job);
  return Cp437String(job, true);
}

void PrinterDestination::Print(std::string_view job) {
  const std::string bytes = PrinterBytes(charset_, job);
  if (!setting_.empty() && setting_[0] == '|') PrintToCommand(setting_.substr(1), bytes);
  else PrintToPath(setting_, bytes);
}

void RecordingPrinter::Print(std::string_view job) {
  if (failures_ > 0) {
    --failures_;
    DeviceFault(0, "test printer", "told to fail");
  }
  jobs_.emplace_back(job);
}

void PrintJob::Text(std::string_view text) {
  for (char c : text) {
    if (column_ == width_) EndLine();
    out_ += c;
    ++column_;
  }
}

void PrintJob::EndLine() {
  out_ += "\r\n";
  column_ = 0;
}

}  // namespace kumro
