#include "platform/signal_state.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/emergency_restore.h"

namespace kumro {

constinit SignalState g_signals{};

void ClearSignalFlags() {
  g_signals.ending = 0;
  g_signals.resized = 0;
  g_signals.suspended = 0;
  g_signals.stop = 0;
  g_signals.continued = 0;
}

namespace {

// Wakes the key wait, which may be blocked in poll when the signal comes.
void WakeKeyWait() {
  const int fd = g_signals.wake_fd;
  if (fd < 0) return;
  const char byte = 1;
  [[maybe_unused]] ssize_t n = write(fd, &byte, 1);  // a full pipe is awake already
}

// Stops the process now, from the handler, with the default action, and
// comes back here when it is continued. Only while another program has the
// terminal: the terminal is then that program's, and this one must stop with
// it (it would otherwise wait for a program that never runs on).
void StopWithTheDefaultAction() {
  struct sigaction ours {};
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(SIGTSTP, &fallback, &ours);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigset_t previous;
  sigprocmask(SIG_UNBLOCK, &tstp, &previous);
  raise(SIGTSTP);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
}

// The file-size-limit signal would end the program at the write that
// passes the limit, with the terminal left raw and a copy cut short. Caught
// by a handler that does nothing, the write fails with EFBIG instead and the
// error report says which file is full. A caught signal (unlike an ignored
// one) is set back to its default in every program this one runs.
void OnFileSizeLimit(int) {}

void OnSignal(int signal) {
  const int saved_errno = errno;
  switch (signal) {
    case SIGWINCH:
      g_signals.resized = 1;
      break;
    case SIGCONT:
      g_signals.continued = 1;
      break;
    case SIGTSTP:
      if (g_signals.suspended) {
        StopWithTheDefaultAction();
      } else {
        g_signals.stop = 1;
      }
      break;
    default:
      // While a viewer runs, Ctrl-C and Ctrl-\ are meant for it.
      if ((signal == SIGINT || signal == SIGQUIT) && g_signals.suspended) break;
      if (g_signals.ending != 0) {
        // The first one was never acted on: the program is stuck. Restore what
        // can be restored with async-signal-safe calls and end now.
        RestoreTerminalNow();
        _exit(128 + g_signals.ending);
      }
      g_signals.ending = signal;
      break;
  }
  WakeKeyWait();
  errno = saved_errno;
}

}  // namespace

void SignalHandlers::Install() {
  // The wake-up pipe: never blocks the handler, never handed to another program.
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
    wake_read_ = fds[0];
    wake_write_ = fds[1];
    g_signals.wake_fd = fds[1];
  }
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : kHandledSignals) sigaddset(&action.sa_mask, sig);
  action.sa_flags = 0;  // no restart: a signal wakes the key wait
  for (size_t i = 0; i < kHandledSignals.size(); ++i) sigaction(kHandledSignals[i], &action, &old_actions_[i]);
  struct sigaction file_size {};
  file_size.sa_handler = OnFileSizeLimit;
  sigemptyset(&file_size.sa_mask);
  file_size.sa_flags = SA_RESTART;
  sigaction(SIGXFSZ, &file_size, &old_file_size_action_);
}

void SignalHandlers::Remove() {
  for (size_t i = 0; i < kHandledSignals.size(); ++i) sigaction(kHandledSignals[i], &old_actions_[i], nullptr);
  sigaction(SIGXFSZ, &old_file_size_action_, nullptr);
  // No handler of ours runs any more; the pipe can go.
  g_signals.wake_fd = -1;
  for (int* fd : {&wake_read_, &wake_write_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

void SignalHandlers::DrainWakePipe() const {
  if (wake_read_ < 0) return;
  char drained[64];
  while (read(wake_read_, drained, sizeof drained) > 0) {
  }
}

}  // namespace kumro
