#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <limits>

#include "platform/cp437.h"
#include "platform/program_error.h"

extern char** environ;

namespace kumro {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The reasons a copy that was stopped gives in the printer question.
constexpr const char* kCommandDidNotFinish = "the printer command did not finish";
constexpr const char* kPathTookNothing = "the printer did not take the copy";
constexpr const char* kFifoNotRead = "nothing reads from this FIFO";
// How long an ended command has after SIGTERM before SIGKILL.
constexpr milliseconds kEndGrace{500};
// Without a process descriptor (an old kernel), how often the command's end
// is looked for.
constexpr int kExitPollMs = 20;

[[noreturn]] void DeviceFault(int os_code, std::string destination, std::string reason) {
  throw ProgramError(kErrDeviceFault, kLocPrinter, kPrinterDevice, os_code)
      .About(std::move(destination), std::move(reason));
}

// "out.prn: No such file or directory".
[[noreturn]] void SystemFault(const std::string& destination, int os_code) {
  DeviceFault(os_code, destination, std::strerror(os_code));
}

int MsUntil(Clock::time_point when) {
  const auto left = when - Clock::now();
  if (left <= Clock::duration::zero()) return 0;
  const auto ms = std::chrono::ceil<milliseconds>(left).count();
  return ms > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(ms);
}

enum class Woke { kReady, kTime, kStop };

// One wait of a copy on its way: for the destination's own descriptors, the
// keyboard and the signals, until `until` at the latest. kStop when Esc was
// keyed; a signal ends the program inside (after `before_end`).
Woke WaitOn(std::vector<pollfd>& own, PrintWait& wait, Clock::time_point until,
            const std::function<void()>& before_end) {
  std::vector<pollfd> fds = own;
  for (int fd : wait.WakeDescriptors()) fds.push_back({fd, POLLIN, 0});
  int timeout = MsUntil(until);
  const int interval = wait.CheckIntervalMs();
  if (interval >= 0) timeout = std::min(timeout, interval);
  const int ready = ::poll(fds.data(), fds.size(), timeout);
  bool own_ready = false;
  bool wake_ready = ready < 0;  // interrupted by a signal
  for (size_t i = 0; i < fds.size(); ++i) {
    if (i < own.size()) {
      own[i].revents = fds[i].revents;
      own_ready = own_ready || fds[i].revents != 0;
    } else {
      wake_ready = wake_ready || fds[i].revents != 0;
    }
  }
  if (wake_ready || (ready == 0 && interval >= 0)) {
    if (wait.StopAsked(before_end)) return Woke::kStop;
  }
  return own_ready ? Woke::kReady : Woke::kTime;
}

// SIGPIPE ignored while a copy is written, so a reader that goes away is a
// write error (EPIPE), not the end of the program.
class IgnoredSigpipe {
 public:
  IgnoredSigpipe() : old_(::signal(SIGPIPE, SIG_IGN)) {}
  ~IgnoredSigpipe() { ::signal(SIGPIPE, old_); }
  IgnoredSigpipe(const IgnoredSigpipe&) = delete;
  IgnoredSigpipe& operator=(const IgnoredSigpipe&) = delete;

 private:
  sighandler_t old_;
};

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

void PrintToPath(const std::string& path, std::string_view job, PrintWait& wait, milliseconds timeout) {
  // Never blocks in the open: a FIFO without a reader answers ENXIO at once.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int e = errno;
    struct stat st {};
    if (e == ENXIO && ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) DeviceFault(e, path, kFifoNotRead);
    SystemFault(path, e);
  }
  IgnoredSigpipe ignored;
  const std::function<void()> nothing_to_end = [] {};
  auto last_taken = Clock::now();
  while (!job.empty()) {
    const ssize_t n = ::write(fd, job.data(), job.size());
    if (n > 0) {
      job.remove_prefix(static_cast<size_t>(n));
      last_taken = Clock::now();
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) {
      const int e = errno;
      CloseFd(fd);
      SystemFault(path, e);
    }
    // A device or FIFO that takes nothing now: wait for room, for Esc, or
    // for the time limit.
    const auto until = last_taken + timeout;
    std::vector<pollfd> own = {{fd, POLLOUT, 0}};
    const bool time_up = Clock::now() >= until;
    if (time_up || WaitOn(own, wait, until, nothing_to_end) == Woke::kStop) {
      CloseFd(fd);
      DeviceFault(time_up ? ETIMEDOUT : 0, path, kPathTookNothing);
    }
  }
  if (::close(fd) != 0) SystemFault(path, errno);
}

// A printer command on its way: the shell in a process group of its own, the
// pipe to its standard input, and a read end of that pipe kept here, so that
// what the command has not read can be counted after it exits (and so that a
// command that stops reading never makes a write fail with SIGPIPE).
class CommandJob {
 public:
  explicit CommandJob(const std::string& command) : command_(command) { Start(); }
  ~CommandJob() {
    End();
    CloseFd(read_fd_);
    CloseFd(write_fd_);
    CloseFd(pid_fd_);
  }
  CommandJob(const CommandJob&) = delete;
  CommandJob& operator=(const CommandJob&) = delete;

  int write_fd() const { return write_fd_; }
  int pid_fd() const { return pid_fd_; }
  void CloseInput() { CloseFd(write_fd_); }
  // True once the command has exited (it is then reaped; status() says how).
  bool Finished() {
    if (reaped_) return true;
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      reaped_ = true;
      status_ = status;
    }
    return reaped_;
  }
  int status() const { return status_; }
  // Bytes written to the pipe that nobody has read.
  size_t Unread() const {
    int unread = 0;
    if (::ioctl(read_fd_, FIONREAD, &unread) != 0 || unread < 0) return 0;
    return static_cast<size_t>(unread);
  }
  // Ends the command and whatever it started in its group: SIGTERM, a moment
  // to go, then SIGKILL for what is left; the command is reaped.
  void End() {
    if (reaped_ || pid_ <= 0) return;
    ::kill(-pid_, SIGTERM);
    const auto give_up = Clock::now() + kEndGrace;
    while (!ExitedNotReaped() && Clock::now() < give_up) {
      if (pid_fd_ >= 0) {
        pollfd exit_fd{pid_fd_, POLLIN, 0};
        ::poll(&exit_fd, 1, MsUntil(give_up));
      } else {
        ::poll(nullptr, 0, std::min(kExitPollMs, MsUntil(give_up)));
      }
    }
    // The group's leader is not reaped yet, so the group's id cannot have
    // gone to anyone else.
    ::kill(-pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    status_ = status;
    reaped_ = true;
  }

 private:
  void Start() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) SystemFault(command_, errno);
    read_fd_ = fds[0];
    write_fd_ = fds[1];
    // Only this end waits under poll; the command reads its input as usual.
    ::fcntl(write_fd_, F_SETFL, ::fcntl(write_fd_, F_GETFL) | O_NONBLOCK);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, read_fd_, STDIN_FILENO);
    // The command must not draw on the program's terminal.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A group of its own: the terminal's Ctrl-C and Ctrl-Z are the program's,
    // and ending the command reaches all it started.
    posix_spawnattr_setpgroup(&attr, 0);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGXFSZ, SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGTSTP, SIGTTIN, SIGTTOU, SIGWINCH})
      sigaddset(&defaults, sig);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const char* argv[] = {"sh", "-c", command_.c_str(), nullptr};
    const int error = ::posix_spawn(&pid_, "/bin/sh", &actions, &attr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (error != 0) {
      pid_ = -1;
      CloseFd(read_fd_);
      CloseFd(write_fd_);
      SystemFault(command_, error);
    }
    pid_fd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));  // -1 on a kernel without it
    if (pid_fd_ >= 0) ::fcntl(pid_fd_, F_SETFD, FD_CLOEXEC);
  }

  bool ExitedNotReaped() const {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0;
  }

  const std::string command_;
  pid_t pid_ = -1;
  int read_fd_ = -1;
  int write_fd_ = -1;
  int pid_fd_ = -1;
  bool reaped_ = false;
  int status_ = 0;
};

void PrintToCommand(const std::string& command, std::string_view job, PrintWait& wait, milliseconds timeout) {
  CommandJob child(command);
  const std::function<void()> end_command = [&child] { child.End(); };
  const size_t size = job.size();
  size_t written = 0;
  size_t taken = 0;
  int write_error = 0;
  auto last_taken = Clock::now();
  for (;;) {
    while (child.write_fd() >= 0 && written < size) {
      const ssize_t n = ::write(child.write_fd(), job.data() + written, size - written);
      if (n > 0) {
        written += static_cast<size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN) {
        write_error = errno;
        child.CloseInput();
      }
      break;
    }
    // All of it in the pipe: the command sees the end of its input.
    if (written == size) child.CloseInput();
    if (child.Finished()) break;

    // The time limit counts from the last byte the command took.
    const size_t now_taken = written - std::min(written, child.Unread());
    if (now_taken > taken) {
      taken = now_taken;
      last_taken = Clock::now();
    }
    auto until = last_taken + timeout;
    const bool time_up = Clock::now() >= until;
    std::vector<pollfd> own;
    if (child.pid_fd() >= 0)
      own.push_back({child.pid_fd(), POLLIN, 0});
    else
      until = std::min(until, Clock::now() + milliseconds(kExitPollMs));
    if (child.write_fd() >= 0) own.push_back({child.write_fd(), POLLOUT, 0});
    if (time_up || WaitOn(own, wait, until, end_command) == Woke::kStop) {
      child.End();
      DeviceFault(time_up ? ETIMEDOUT : 0, command, kCommandDidNotFinish);
    }
  }

  const int status = child.status();
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    DeviceFault(WEXITSTATUS(status), command, "exit status " + std::to_string(WEXITSTATUS(status)));
  if (WIFSIGNALED(status))
    DeviceFault(128 + WTERMSIG(status), command, "ended by signal " + std::to_string(WTERMSIG(status)));
  // Exited 0: printed only when it read every byte of the copy.
  const size_t read = written - std::min(written, child.Unread());
  if (read < size)
    DeviceFault(0, command,
                "the printer command read " + std::to_string(read) + " of " + std::to_string(size) +
                    (size == 1 ? " byte" : " bytes"));
  if (write_error != 0) SystemFault(command, write_error);
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

std::optional<std::chrono::seconds> ParsePrinterTimeout(std::optional<std::string_view> setting) {
  if (!setting) return kDefaultPrinterTimeout;
  if (!AllDigits(*setting)) return std::nullopt;
  // Longer than any copy can wait (about 31 years) is as long as that.
  constexpr long long kLongest = 999999999;
  long long seconds = 0;
  for (char c : *setting) seconds = std::min(kLongest, seconds * 10 + (c - '0'));
  if (seconds == 0) return std::nullopt;
  return std::chrono::seconds(seconds);
}

std::string PrinterSettingRefusal(const std::optional<std::string>& setting,
                                  const std::vector<std::string>& data_files) {
  if (setting && setting->empty())
    return "KUMRO_PRINTER is empty; it must name a file or device to append the copies to, or be |command "
           "(a command that gets each copy on its standard input)";
  const std::string destination = setting.value_or(kDefaultPrinterSetting);
  if (destination[0] == '|') {
    if (destination.find_first_not_of(" \t", 1) != std::string::npos) return "";
    return "KUMRO_PRINTER is \"" + destination +
           "\" with no command after the |; it must be |command "
           "(a command that gets each copy on its standard input) or name a file or device";
  }
  struct stat target {};
  if (::stat(destination.c_str(), &target) != 0) return "";  // a file that does not exist yet is no data file
  for (const std::string& file : data_files) {
    struct stat data {};
    if (::stat(file.c_str(), &data) != 0 || !SameFile(target, data)) continue;
    // Named as the user wrote it, and as the data file it is.
    std::string named;
    if (!setting)
      named = "the printer file " + destination + " is ";
    else if (destination == file)
      named = "KUMRO_PRINTER names ";
    else
      named = "KUMRO_PRINTER names " + destination + ", which is ";
    return named + file + ", a file of the data set; invoices sent there would ruin it";
  }
  return "";
}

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

void PrinterDestination::Send(std::string_view job, PrintWait& wait) {
  const std::string bytes = PrinterBytes(charset_, job);
  if (!setting_.empty() && setting_[0] == '|')
    PrintToCommand(setting_.substr(1), bytes, wait, timeout_);
  else
    PrintToPath(setting_, bytes, wait, timeout_);
}

void RecordingPrinter::Send(std::string_view job, PrintWait& wait) {
  if (failures_ > 0) {
    --failures_;
    DeviceFault(0, "test printer", "told to fail");
  }
  if (hangs_ > 0) {
    --hangs_;
    while (!wait.StopAsked([] {})) {
    }
    DeviceFault(0, "test printer", kCommandDidNotFinish);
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
