#pragma once
// Turns the bytes a terminal sends into keys of the old keyboard: one
// character, or character 0 and a scan code. Pure: no terminal, no clock, so
// every byte sequence can be tested and fuzzed.
//
// Sequences from the terminal's own description (terminfo) are tried first;
// the common xterm, VT, rxvt and Linux-console forms are understood without
// it. Unknown escape sequences are swallowed whole, typed UTF-8 characters
// arrive as their code-page-437 code (or not at all when the page has none),
// and invalid UTF-8 is dropped.
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keys.h"

namespace kumro {

class KeyDecoder {
 public:
  // How long the terminal waits for the rest of a sequence before it calls
  // Timeout(): a lone Esc is reported after this delay.
  static constexpr int kEscapeDelayMs = 25;
  // Keys kept waiting for the program; a larger paste is cut here.
  static constexpr size_t kMaxQueuedKeys = 4096;

  // Binds a sequence from the terminal's description to a key. Only sequences
  // that start with Esc are taken; later bindings replace earlier ones.
  void AddSequence(std::string_view bytes, Key key);

  // Takes bytes as they arrive; they may split a sequence anywhere.
  void Feed(std::string_view bytes);
  // Called when no byte has come for kEscapeDelayMs while Waiting(): a lone
  // Esc becomes the Esc key, a bound sequence that a longer one could still
  // extend is taken as it stands, anything else unfinished is dropped.
  void Timeout();
  // True while the bytes so far are an unfinished sequence or character.
  bool Waiting() const { return state_ != State::kGround; }

  bool HasKey() const { return !keys_.empty(); }
  std::optional<Key> Next();
  // Forgets queued keys and any unfinished input.
  void Clear();

 private:
  enum class State { kGround, kUtf8, kEsc, kCsi, kLinuxFunction, kSs3 };

  void FeedByte(unsigned char b);
  void Ground(unsigned char b);
  void Utf8Byte(unsigned char b);
  void EscapeByte(unsigned char b);
  void FinishSequence();
  void Reset();
  void Emit(Key key);
  void EmitChar(unsigned char b);
  bool IsBoundPrefix(const std::string& bytes) const;  // a longer bound sequence starts so
  std::optional<Key> Bound(const std::string& bytes) const;

  std::map<std::string, Key, std::less<>> bound_;
  std::deque<Key> keys_;
  State state_ = State::kGround;
  std::string pending_;     // bytes of the unfinished sequence or character
  int utf8_needed_ = 0;     // continuation bytes still to come
  bool drop_char_ = false;  // the character being read followed a lone Esc (Alt+char)
};

// The key an escape sequence stands for in the xterm, VT, rxvt and Linux
// console forms, with modifiers mapped to the old shifted scan codes.
// `sequence` is complete and starts with Esc; nullopt means no key.
std::optional<Key> InterpretSequence(std::string_view sequence);

}  // namespace kumro
