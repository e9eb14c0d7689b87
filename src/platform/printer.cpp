#include "platform/printer.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/program_error.h"

namespace kumro {
namespace {

[[noreturn]] void DeviceFault(int os_code) {
  throw ProgramError(kErrDeviceFault, kLocPrinter, kPrinterDevice, os_code);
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
  if (fd < 0) DeviceFault(errno);
  const bool written = WriteAll(fd, job);
  const int write_errno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written) DeviceFault(write_errno);
  if (!closed) DeviceFault(errno);
}

void PrintToCommand(const std::string& command, std::string_view job) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) DeviceFault(errno);
  const pid_t pid = ::fork();
  if (pid < 0) {
    const int e = errno;
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    DeviceFault(e);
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
    if (errno != EINTR) DeviceFault(errno);
  }
  if (!written) DeviceFault(EPIPE);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    DeviceFault(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

}  // namespace

void PrinterDestination::Print(std::string_view job) {
  if (!setting_.empty() && setting_[0] == '|') PrintToCommand(setting_.substr(1), job);
  else PrintToPath(setting_, job);
}

void RecordingPrinter::Print(std::string_view job) {
  if (failures_ > 0) {
    --failures_;
    DeviceFault(0);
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
