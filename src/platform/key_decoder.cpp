#include "platform/key_decoder.h"

#include <array>

#include "platform/cp437.h"

namespace kumro {
namespace {

constexpr unsigned char kEsc = 0x1B;
// Longest sequence kept; longer ones are still read to their end and dropped.
constexpr size_t kMaxSequence = 32;

// Scan codes the old keyboard gives for shifted function keys and Ctrl-Home.
constexpr uint8_t kShiftF1 = 0x54, kCtrlF1 = 0x5E, kAltF1 = 0x68;
constexpr uint8_t kShiftF11 = 0x87, kCtrlF11 = 0x89, kAltF11 = 0x8B;
constexpr uint8_t kCtrlHome = 0x77;

struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

// The xterm modifier parameter: 1 + (shift 1, alt 2, ctrl 4, meta 8).
std::optional<Modifiers> DecodeModifiers(int value) {
  if (value < 1 || value > 16) return std::nullopt;
  const int bits = value - 1;
  return Modifiers{(bits & 1) != 0, (bits & 10) != 0, (bits & 4) != 0};
}

std::optional<Key> FunctionKey(int n, Modifiers mods) {
  if (n < 1 || n > 12) return std::nullopt;
  const bool low = n <= 10;
  const int offset = low ? n - 1 : n - 11;
  if (mods.ctrl) return Key::Extended(static_cast<uint8_t>((low ? kCtrlF1 : kCtrlF11) + offset));
  if (mods.alt) return Key::Extended(static_cast<uint8_t>((low ? kAltF1 : kAltF11) + offset));
  if (mods.shift) return Key::Extended(static_cast<uint8_t>((low ? kShiftF1 : kShiftF11) + offset));
  return Key::Extended(static_cast<uint8_t>((low ? scan::kF1 : scan::kF11) + offset));
}

// A cursor or editing key. With Shift it is the plain key, as on the old
// keyboard; Alt gives nothing; Ctrl gives the Ctrl codes the old keyboard had.
std::optional<Key> CursorKey(uint8_t plain, Modifiers mods) {
  if (mods.ctrl) {
    switch (plain) {
      case scan::kLeft:
        return Key::Extended(scan::kCtrlLeft);
      case scan::kRight:
        return Key::Extended(scan::kCtrlRight);
      case scan::kEnd:
        return Key::Extended(scan::kCtrlEnd);
      case scan::kPgDn:
        return Key::Extended(scan::kCtrlPgDn);
      case scan::kPgUp:
        return Key::Extended(scan::kCtrlPgUp);
      case scan::kHome:
        return Key::Extended(kCtrlHome);
      default:
        return std::nullopt;
    }
  }
  if (mods.alt) return std::nullopt;
  return Key::Extended(plain);
}

// "ESC [ n ~" and the rxvt forms with ^ $ @: the key numbered n.
std::optional<Key> NumberedKey(int n, Modifiers mods) {
  switch (n) {
    case 1:
    case 7:
      return CursorKey(scan::kHome, mods);
    case 2:
      return CursorKey(scan::kIns, mods);
    case 3:
      return CursorKey(scan::kDel, mods);
    case 4:
    case 8:
      return CursorKey(scan::kEnd, mods);
    case 5:
      return CursorKey(scan::kPgUp, mods);
    case 6:
      return CursorKey(scan::kPgDn, mods);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return FunctionKey(n - 10, mods);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return FunctionKey(n - 11, mods);
    case 23:
    case 24:
      return FunctionKey(n - 12, mods);
    default:
      return std::nullopt;
  }
}

// A final letter shared by the CSI and SS3 forms.
std::optional<Key> LetterKey(char final, Modifiers mods) {
  switch (final) {
    case 'A':
      return CursorKey(scan::kUp, mods);
    case 'B':
      return CursorKey(scan::kDown, mods);
    case 'C':
      return CursorKey(scan::kRight, mods);
    case 'D':
      return CursorKey(scan::kLeft, mods);
    case 'H':
      return CursorKey(scan::kHome, mods);
    case 'F':
      return CursorKey(scan::kEnd, mods);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return FunctionKey(final - 'P' + 1, mods);
    default:
      return std::nullopt;
  }
}

// The numeric keypad in application mode (SS3 forms), and rxvt's Ctrl arrows.
std::optional<Key> Ss3OnlyKey(char final, Modifiers mods) {
  if (final >= 'p' && final <= 'y') return Key::Char(static_cast<uint8_t>('0' + (final - 'p')));
  switch (final) {
    case 'M':
      return Key::Char(kEnterChar);
    case 'j':
      return Key::Char('*');
    case 'k':
      return Key::Char('+');
    case 'l':
      return Key::Char(',');
    case 'm':
      return Key::Char('-');
    case 'n':
      return Key::Char('.');
    case 'o':
      return Key::Char('/');
    case 'X':
      return Key::Char('=');
    case 'a':
      return CursorKey(scan::kUp, Modifiers{mods.shift, mods.alt, true});
    case 'b':
      return CursorKey(scan::kDown, Modifiers{mods.shift, mods.alt, true});
    case 'c':
      return CursorKey(scan::kRight, Modifiers{mods.shift, mods.alt, true});
    case 'd':
      return CursorKey(scan::kLeft, Modifiers{mods.shift, mods.alt, true});
    default:
      return std::nullopt;
  }
}

// Up to two numeric parameters separated by ';'; an empty one is -1.
struct Params {
  std::array<int, 2> value{-1, -1};
  int count = 0;
};

std::optional<Params> ParseParams(std::string_view text) {
  Params params;
  if (text.empty()) return params;
  params.count = 1;
  for (char c : text) {
    if (c == ';') {
      if (params.count == 2) return std::nullopt;
      ++params.count;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;  // private and sub-parameter forms
    int& v = params.value[params.count - 1];
    v = v < 0 ? 0 : v;
    if (v < 1000) v = v * 10 + (c - '0');
  }
  return params;
}

// The modifier of a letter-final sequence: none, "m", or "1;m".
std::optional<Modifiers> LetterModifiers(const Params& p) {
  if (p.count == 0) return Modifiers{};
  if (p.count == 1) return p.value[0] < 0 ? Modifiers{} : DecodeModifiers(p.value[0]);
  if (p.value[0] > 1) return std::nullopt;
  return p.value[1] < 0 ? Modifiers{} : DecodeModifiers(p.value[1]);
}

bool DigitsOnly(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::optional<Key> InterpretSequence(std::string_view seq) {
  if (seq.size() < 3 || static_cast<unsigned char>(seq[0]) != kEsc) return std::nullopt;
  const char intro = seq[1];
  const char final = seq.back();
  if (intro == '[' && seq[2] == '[') {
    // The Linux console's F1-F5: ESC [ [ A .. ESC [ [ E.
    if (seq.size() == 4 && final >= 'A' && final <= 'E') return FunctionKey(final - 'A' + 1, Modifiers{});
    return std::nullopt;
  }
  if (intro != '[' && intro != 'O') return std::nullopt;
  const auto params = ParseParams(seq.substr(2, seq.size() - 3));
  if (!params) return std::nullopt;

  if (intro == '[' && (final == '~' || final == '^' || final == '$' || final == '@')) {
    if (params->count == 0 || params->value[0] < 0) return std::nullopt;
    std::optional<Modifiers> mods;
    if (final == '~') {
      mods = params->count == 1 || params->value[1] < 0 ? Modifiers{} : DecodeModifiers(params->value[1]);
    } else if (params->count == 1) {
      // rxvt: ^ is Ctrl, $ is Shift, @ is Ctrl+Shift.
      mods = Modifiers{final != '^', false, final != '$'};
    }
    if (!mods) return std::nullopt;
    return NumberedKey(params->value[0], *mods);
  }

  const auto mods = LetterModifiers(*params);
  if (!mods) return std::nullopt;
  if (auto key = LetterKey(final, *mods)) return key;
  if (intro == 'O') return Ss3OnlyKey(final, *mods);
  return std::nullopt;
}

void KeyDecoder::AddSequence(std::string_view bytes, Key key) {
  if (bytes.size() < 2 || bytes.size() > kMaxSequence || static_cast<unsigned char>(bytes[0]) != kEsc) return;
  bound_[std::string(bytes)] = key;
}

void KeyDecoder::Feed(std::string_view bytes) {
  for (char c : bytes) FeedByte(static_cast<unsigned char>(c));
}

std::optional<Key> KeyDecoder::Next() {
  if (keys_.empty()) return std::nullopt;
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::Clear() {
  keys_.clear();
  Reset();
}

void KeyDecoder::Timeout() {
  const State state = state_;
  const auto bound = Bound(pending_);
  Reset();
  if (state == State::kEsc)
    Emit(Key::Char(kEscChar));
  else if (state != State::kGround && state != State::kUtf8 && bound)
    Emit(*bound);
}

void KeyDecoder::Reset() {
  state_ = State::kGround;
  pending_.clear();
  utf8_needed_ = 0;
  drop_char_ = false;
}

void KeyDecoder::Emit(Key key) {
  if (keys_.size() < kMaxQueuedKeys) keys_.push_back(key);
}

void KeyDecoder::EmitChar(unsigned char b) {
  if (b == 0) return;  // Ctrl-@ has no place in the old form (0 starts an extended key)
  // DEL is what most terminals send for Backspace.
  Emit(Key::Char(b == 0x7F ? kBackspaceChar : b));
}

void KeyDecoder::FeedByte(unsigned char b) {
  switch (state_) {
    case State::kGround:
      Ground(b);
      return;
    case State::kUtf8:
      Utf8Byte(b);
      return;
    default:
      EscapeByte(b);
      return;
  }
}

void KeyDecoder::Ground(unsigned char b) {
  if (b == kEsc) {
    pending_.assign(1, static_cast<char>(b));
    state_ = State::kEsc;
    return;
  }
  if (b < 0x80) {
    EmitChar(b);
    return;
  }
  if (b >= 0xC2 && b <= 0xDF)
    utf8_needed_ = 1;
  else if (b >= 0xE0 && b <= 0xEF)
    utf8_needed_ = 2;
  else if (b >= 0xF0 && b <= 0xF4)
    utf8_needed_ = 3;
  else {
    drop_char_ = false;  // not a lead byte: dropped
    return;
  }
  pending_.assign(1, static_cast<char>(b));
  state_ = State::kUtf8;
}

void KeyDecoder::Utf8Byte(unsigned char b) {
  if ((b & 0xC0) != 0x80) {
    // The character was cut short: drop it and read this byte afresh.
    Reset();
    Ground(b);
    return;
  }
  pending_ += static_cast<char>(b);
  if (--utf8_needed_ > 0) return;
  int32_t ch = -1;
  const int used = DecodeUtf8(pending_, ch);
  const bool whole = used == static_cast<int>(pending_.size());
  const bool drop = drop_char_;
  Reset();
  if (drop || !whole || ch < 0) return;
  // Only characters above ASCII: a glyph of a control code (such as the note
  // sign of 13) must not act as that control key.
  const int code = UnicodeToCp437(static_cast<char32_t>(ch));
  if (code >= 128) Emit(Key::Char(static_cast<uint8_t>(code)));
}

bool KeyDecoder::IsBoundPrefix(const std::string& bytes) const {
  auto it = bound_.upper_bound(bytes);
  return it != bound_.end() && it->first.size() > bytes.size() && it->first.compare(0, bytes.size(), bytes) == 0;
}

std::optional<Key> KeyDecoder::Bound(const std::string& bytes) const {
  auto it = bound_.find(bytes);
  if (it == bound_.end()) return std::nullopt;
  return it->second;
}

void KeyDecoder::EscapeByte(unsigned char b) {
  if (b == kEsc && state_ == State::kEsc) {
    // Two Escs: the first was a key of its own.
    Emit(Key::Char(kEscChar));
    return;
  }
  if (b < 0x20 || b >= 0x7F) {
    // A control, DEL or non-ASCII byte cannot continue a sequence.
    const bool lone_esc = state_ == State::kEsc;
    Reset();
    if (!lone_esc || b == kEsc) {
      Ground(b);  // the unfinished sequence is dropped; the byte starts afresh
    } else if (b >= 0x80) {
      drop_char_ = true;  // Alt with a non-ASCII character: read it whole and drop it
      Ground(b);
    }
    // Alt with a control key or DEL: no key.
    return;
  }

  if (pending_.size() < kMaxSequence)
    pending_ += static_cast<char>(b);
  else
    pending_[kMaxSequence - 1] = 0;  // too long: marked so it can match nothing

  if (auto key = Bound(pending_); key && !IsBoundPrefix(pending_)) {
    Reset();
    Emit(*key);
    return;
  }

  switch (state_) {
    case State::kEsc:
      if (b == 'O')
        state_ = State::kSs3;
      else if (b == '[' || IsBoundPrefix(pending_))
        state_ = State::kCsi;  // IsBoundPrefix: an unusual bound form; read on
      else
        Reset();  // Alt with a character: no key
      return;
    case State::kCsi:
      if (pending_.size() == 3 && b == '[') {
        state_ = State::kLinuxFunction;
        return;
      }
      if (b >= 0x30 && b <= 0x3F) return;  // parameter bytes
      // rxvt ends Shift forms with '$', otherwise an intermediate byte.
      if (b == '$' && DigitsOnly(std::string_view(pending_).substr(2, pending_.size() - 3))) break;
      if (b >= 0x20 && b <= 0x2F) return;
      break;
    case State::kSs3:
      if (b >= 0x30 && b <= 0x3F) return;
      break;
    default:
      break;
  }
  FinishSequence();
}

void KeyDecoder::FinishSequence() {
  std::optional<Key> key = Bound(pending_);
  if (!key) key = InterpretSequence(pending_);
  Reset();
  if (key) Emit(*key);
}

}  // namespace kumro
