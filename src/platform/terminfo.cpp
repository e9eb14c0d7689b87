#include "platform/terminfo.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/curses_api.h"
#include "platform/keys.h"

// The terminal description's header defines hundreds of plain lower-case
// words as macros; it is let in last.
#include <term.h>

namespace kumro {

const char* TerminfoString(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  // tigetstr answers (char*)-1 for a name that is not a string capability.
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;  // NOLINT(performance-no-int-to-ptr)
  return value;
}

void BindTerminfoKeys(KeyDecoder& decoder) {
  struct Binding {
    const char* cap;
    Key key;
  };
  static const Binding kBindings[] = {
      {"kf1", Key::Extended(scan::kF1)},
      {"kf2", Key::Extended(scan::kF2)},
      {"kf3", Key::Extended(scan::kF3)},
      {"kf4", Key::Extended(scan::kF4)},
      {"kf5", Key::Extended(scan::kF5)},
      {"kf6", Key::Extended(scan::kF6)},
      {"kf7", Key::Extended(scan::kF7)},
      {"kf8", Key::Extended(scan::kF8)},
      {"kf9", Key::Extended(scan::kF9)},
      {"kf10", Key::Extended(scan::kF10)},
      {"kf11", Key::Extended(scan::kF11)},
      {"kf12", Key::Extended(scan::kF12)},
      {"khome", Key::Extended(scan::kHome)},
      {"kend", Key::Extended(scan::kEnd)},
      {"kcuu1", Key::Extended(scan::kUp)},
      {"kcud1", Key::Extended(scan::kDown)},
      {"kcub1", Key::Extended(scan::kLeft)},
      {"kcuf1", Key::Extended(scan::kRight)},
      {"kpp", Key::Extended(scan::kPgUp)},
      {"knp", Key::Extended(scan::kPgDn)},
      {"kich1", Key::Extended(scan::kIns)},
      {"kdch1", Key::Extended(scan::kDel)},
      {"kent", Key::Char(kEnterChar)},
      {"kLFT5", Key::Extended(scan::kCtrlLeft)},
      {"kRIT5", Key::Extended(scan::kCtrlRight)},
      {"kEND5", Key::Extended(scan::kCtrlEnd)},
      {"kNXT5", Key::Extended(scan::kCtrlPgDn)},
      {"kPRV5", Key::Extended(scan::kCtrlPgUp)},
      {"kHOM5", Key::Extended(0x77)},
  };
  for (const Binding& b : kBindings) {
    if (const char* seq = TerminfoString(b.cap)) decoder.AddSequence(seq, b.key);
  }
}

std::string TerminalProblem() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0')
    return "TERM is not set; the program needs a terminal type with cursor addressing (xterm, linux, ...)";
  const std::string named = std::string("TERM=") + term;
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK)
    return named +
           " is not a terminal type the terminal database knows; the program needs one with cursor "
           "addressing (xterm, linux, ...)";
  // The screen is drawn by moving the cursor to each place; a terminal
  // without cursor addressing (TERM=dumb, a printing terminal) cannot show it.
  const bool addressable = TerminfoString("cup") != nullptr;
  del_curterm(cur_term);
  if (!addressable)
    return named +
           " cannot move the cursor; the program needs a terminal type with cursor addressing "
           "(xterm, linux, ...)";
  return "";
}

}  // namespace kumro
