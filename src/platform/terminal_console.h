#pragma once
// The console on a real terminal, through curses: renders the screen model,
// reads keys in the old keyboard form, sounds the bell or the Linux console's
// tone, and gives the terminal back on every way out of the program.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/terminal_render.h"

namespace kumro {

class TerminalConsole : public Console {
 public:
  // Takes over the terminal on standard input and output. Returns nullptr,
  // before anything is drawn, when they are not a terminal the program can
  // draw on (no terminal, an unknown TERM, one without cursor addressing such
  // as TERM=dumb) or when a TerminalConsole is already open (there is one
  // terminal); `refusal` then says why in one line.
  static std::unique_ptr<TerminalConsole> Open(std::string* refusal = nullptr);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // Runs when a hang-up, termination, interrupt or quit signal ends the program,
  // after the terminal is given back; the program closes its files here. The
  // process then exits with status 128 + the signal. Signals are acted on at
  // the next key read or Refresh (the program polls keys whenever it is idle);
  // a second signal before that ends the process at once. Their handlers only
  // set flags and wake the key wait. A job-control stop (SIGTSTP) gives the
  // terminal back and stops; the continue draws the screen again.
  void SetSignalCleanup(std::function<void(int signal)> cleanup);

  std::string ReadKey() override;
  void Refresh() override;
  // While a copy is on its way to the printer: the terminal and the wake-up
  // pipe to poll; StopAsked takes the keys typed meanwhile and acts on
  // signals as the key wait does. Esc stops the copy, and the keys typed
  // during it go with it; without an Esc they wait for the next key reads.
  std::vector<int> WakeDescriptors() const override;
  int CheckIntervalMs() const override;
  bool StopAsked(const std::function<void()>& before_end) override;
  void Beep() override;
  void Tone(double hertz, int milliseconds) override;
  bool HasColor() const override;
  void Suspend() override;
  void Resume() override;

  // Gives the terminal back now; the destructor, exit() and std::terminate do
  // it too. Nothing is drawn afterwards. A stop asked for while it closes is
  // made once the terminal is back.
  void Close();

  // The hang-up, interrupt, quit or termination signal that came after the last
  // key wait and before Close, which the program no longer acted on; 0 when
  // none did. The program was leaving anyway: it ends with 128 + the signal.
  int EndSignal() const;

  ColorDepth depth() const;

 private:
  struct State;  // the curses side, defined with the implementation

  TerminalConsole();

  // Takes the terminal over, step by step; false when curses cannot start.
  bool Start();
  void SetTerminalModes();
  void StartColors();
  void Render();
  void DrawModel();
  void DrawNotice();
  void FillBlank(int top, int left, int rows, int cols);
  short BlankPair();
  // The colour pair of terminal colours fg on bg: 0 when they are pair 0's,
  // else one made when first needed.
  short PairFor(int fg, int bg);
  short MadePair(int fg, int bg);
  // Makes the colours of the cell under a shown cursor pair 0's.
  void FollowTypingColors();
  void ApplyCursor();
  void ServiceSignals();
  // A job-control stop: the terminal given back, the process stopped; then,
  // when it is continued, the terminal taken again and the screen drawn anew.
  void StopForJobControl();
  void RedrawAfterStop();
  void HandleResize();
  [[noreturn]] void EndOnSignal(int signal);
  // Blocks until a key is decoded, acting on signals and resizes meanwhile.
  void WaitForInput();
  // Feeds the decoder what the terminal has; blocks only when it has nothing.
  void ReadInput();
  bool InputReady();
  std::string NextKey();

  std::unique_ptr<State> state_;
  std::function<void(int)> cleanup_;
  int end_signal_ = 0;
  // Runs before a signal ends the program while a copy is on its way.
  const std::function<void()>* before_end_ = nullptr;
};

}  // namespace kumro
