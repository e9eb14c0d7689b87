#pragma once
// The console of the tests: the screen model alone, keys from a script, and a
// record of every sound.
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keys.h"

namespace kumro {

// Thrown when the program keeps waiting for a key after the script has run out.
class ScriptEnded : public std::runtime_error {
 public:
  ScriptEnded() : std::runtime_error("the key script has run out") {}
};

struct Sound {
  enum Kind { kBeep, kTone } kind;
  double hertz = 0;
  int milliseconds = 0;
  bool operator==(const Sound&) const = default;
};

class MemoryConsole : public Console {
 public:
  explicit MemoryConsole(bool color = true) : color_(color) {}

  void Type(std::string_view script);  // appends keys in the script form
  size_t PendingKeys() const { return keys_.size(); }

  std::string ReadKey() override;
  // A copy on its way stops when the next key of the script is Esc (which is
  // taken); any other answer counts as an idle poll, so a copy that waits on
  // a script that has run out ends with ScriptEnded.
  bool StopAsked(const std::function<void()>& before_end) override;
  void Beep() override { sounds_.push_back({Sound::kBeep, 0, 0}); }
  void Tone(double hertz, int milliseconds) override { sounds_.push_back({Sound::kTone, hertz, milliseconds}); }
  bool HasColor() const override { return color_; }
  void Suspend() override {
    suspended_ = true;
    ++suspend_count_;
  }
  void Resume() override { suspended_ = false; }
  // Whether the terminal is handed to another program now, and how often it was.
  bool suspended() const { return suspended_; }
  int SuspendCount() const { return suspend_count_; }

  const std::vector<Sound>& sounds() const { return sounds_; }
  void ClearSounds() { sounds_.clear(); }
  int BeepCount() const;
  // How many empty key reads are answered after the script ends before the
  // run is stopped with ScriptEnded.
  void SetIdleLimit(int polls) { idle_limit_ = polls; }

  // All 25 rows as UTF-8, one per line, for failure messages.
  std::string Dump() const;

 private:
  bool color_;
  std::deque<Key> keys_;
  std::vector<Sound> sounds_;
  int idle_limit_ = 1000;
  int idle_polls_ = 0;
  bool suspended_ = false;
  int suspend_count_ = 0;
};

}  // namespace kumro
