#pragma once
// What a copy on its way to the printer keeps watching besides the
// destination: the keyboard, where Esc stops the copy, and the signals that
// end the program. The console offers it, so a printer that takes nothing
// never leaves the user without a way out.
#include <functional>
#include <vector>

namespace kumro {

class PrintWait {
 public:
  virtual ~PrintWait() = default;

  // Descriptors that become readable when a key or a signal comes; the copy
  // polls them together with its own and calls StopAsked when one is ready.
  virtual std::vector<int> WakeDescriptors() const { return {}; }
  // How long the copy may wait before calling StopAsked again although no
  // descriptor woke it, in milliseconds (a lone Esc is told from the start of
  // a key sequence only by time); -1 when the descriptors say it all.
  virtual int CheckIntervalMs() const { return -1; }
  // Takes what has come without blocking: true when Esc was keyed (the keys
  // typed during the copy then go with it; without an Esc they stay for the
  // next key reads). A signal that ends the program, or a
  // terminal that is gone, ends the program here as it would at a key wait;
  // `before_end` runs first, so that the copy's command is ended too.
  virtual bool StopAsked(const std::function<void()>& before_end) {
    (void)before_end;
    return false;
  }
};

// A wait with nothing to watch: only the time limit stops a copy.
inline PrintWait& NoPrintWait() {
  static PrintWait none;
  return none;
}

}  // namespace kumro
