/*
 * Feeds scripted keys from a queue and counts the polls that yield nothing; key reads and stop
 * checks share that count, and taking a key resets it.
 */
#include "platform/memory_console.h"

namespace kumro {

void MemoryConsole::Type(std::string_view script) {
  for (const Key& key : ParseKeys(script)) keys_.push_back(key);
}

std::string MemoryConsole::ReadKey() {
  if (keys_.empty()) {
    // With a limit of 1000, that many empty answers are given and the next poll throws.
    if (++idle_polls_ > idle_limit_) throw ScriptEnded();
    return "";
  }
  idle_polls_ = 0;
  const Key key = keys_.front();
  keys_.pop_front();
  return key.Bytes();
}

bool MemoryConsole::StopAsked(const std::function<void()>&) {
  if (!keys_.empty() && keys_.front() == Key::Char(kEscChar)) {
    keys_.pop_front();
    idle_polls_ = 0;
    return true;
  }
  // A waiting key other than Esc stays queued.
  if (++idle_polls_ > idle_limit_) throw ScriptEnded();
  return false;
}

int MemoryConsole::BeepCount() const {
  int count = 0;
  for (const Sound& s : sounds_) count += s.kind == Sound::kBeep;
  return count;
}

std::string MemoryConsole::Dump() const {
  std::string out;
  for (int row = 1; row <= Screen::kRows; ++row) {
    out += screen_.RowText(row);
    out += '\n';
  }
  return out;
}

}  // namespace kumro
