#pragma once
// The terminal backend's signal handlers and the state they share with the
// console. The handlers set flags and write a byte to the wake-up pipe,
// nothing more: the terminal library is never called from a handler. The
// console acts on the flags where the program waits.
#include <signal.h>
#include <termios.h>

#include <array>
#include <cstddef>
#include <exception>

namespace kumro {

class TerminalConsole;

// Hang-up, interrupt, quit and termination end the program; the window
// size, a job-control stop and a continue are acted on where the program
// waits.
inline constexpr std::array<int, 7> kHandledSignals = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGWINCH, SIGTSTP, SIGCONT};

// What a second signal writes before ending the process at once (see
// emergency_restore.h).
struct EmergencyRestore {
  termios shell_mode{};
  bool have_shell_mode = false;
  char bytes[256] = {};
  size_t size = 0;
};

// The only process-wide state of the backend; there is one terminal.
struct SignalState {
  volatile sig_atomic_t ending = 0;     // hang-up, interrupt, quit or termination waiting to be acted on
  volatile sig_atomic_t resized = 0;    // the window size changed
  volatile sig_atomic_t suspended = 0;  // another program has the terminal
  volatile sig_atomic_t stop = 0;       // a job-control stop waiting to be acted on
  volatile sig_atomic_t continued = 0;  // continued after a stop: the screen is to be drawn again
  volatile sig_atomic_t wake_fd = -1;   // write end of the wake-up pipe, -1 when there is none
  EmergencyRestore emergency;
  // For the exit and terminate hooks, which give the terminal back.
  TerminalConsole* open_console = nullptr;
  std::terminate_handler previous_terminate = nullptr;
  bool exit_hooks_installed = false;
};

// Global because a signal handler (like an exit or terminate hook) can reach nothing else.
extern SignalState g_signals;

// Puts the flags back to none, as a console starts.
void ClearSignalFlags();

// The handlers and the wake-up pipe they write to, while a console is open.
class SignalHandlers {
 public:
  // Makes the pipe and installs the handlers, keeping those they replace.
  void Install();
  // Puts back the handlers there were and closes the pipe.
  void Remove();
  // The read end of the wake-up pipe, -1 when there is none.
  int wake_read() const { return wake_read_; }
  // Reads what the handlers have written, without blocking.
  void DrainWakePipe() const;

 private:
  std::array<struct sigaction, kHandledSignals.size()> old_actions_{};
  struct sigaction old_file_size_action_ {};
  int wake_read_ = -1;
  int wake_write_ = -1;
};

}  // namespace kumro
