#pragma once
// The console: the screen model, the keyboard and the speaker. The program
// talks only to this interface; a terminal backend renders it for a person and
// a memory backend runs it from a key script in tests.
#include <string>

#include "platform/print_wait.h"
#include "platform/screen.h"

namespace kumro {

// A console is also what a copy on its way to the printer watches (Esc stops
// it, a signal ends the program); see PrintWait.
class Console : public PrintWait {
 public:
  virtual ~Console() = default;

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  // The old key read: "" when no key is waiting, one character, or character 0
  // followed by the scan code. A backend may wait for a key before it answers,
  // so that a polling loop stays idle: the terminal backend blocks until a key
  // comes, answering "" only after a signal or a resize it has dealt with.
  virtual std::string ReadKey() = 0;

  // Shows the screen model on the device now (the key read does it too).
  virtual void Refresh() {}

  // The speaker.
  virtual void Beep() = 0;
  virtual void Tone(double hertz, int milliseconds) = 0;

  // True when the display shows colours (the colour-display flag is then -1).
  virtual bool HasColor() const = 0;

  // Gives the terminal to another program (a viewer) and takes it back.
  virtual void Suspend() {}
  virtual void Resume() {}

 protected:
  Screen screen_;
};

}  // namespace kumro
