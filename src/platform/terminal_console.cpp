#include "platform/terminal_console.h"

// Curses as functions only: its one-letter macros (move, clear, erase, ...)
// would clash with the standard library.
#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/kd.h>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <exception>
#include <thread>

#include "platform/cp437.h"
#include "platform/key_decoder.h"
#include "platform/keys.h"

namespace kumro {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The field colours the program starts with (black on light grey).
constexpr Cell kFieldColors{' ', 0, 7};

// Without a wake-up pipe, the key wait wakes this often to act on signals.
constexpr int kNoPipeWaitMs = 1000;
// Notes closer together than this are one tune: it gets one bell.
constexpr milliseconds kTuneGap{250};
// The PC speaker's timer clock, for the Linux console's tone.
constexpr double kToneClockHz = 1193180.0;

// Hang-up, interrupt, quit and termination end the program; the window
// size, a job-control stop and a continue are acted on where the program
// waits.
constexpr std::array<int, 7> kHandledSignals = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGWINCH, SIGTSTP, SIGCONT};

// Signal handlers can only reach plain static data. These are the only
// process-wide state of the backend; there is one terminal. The handlers set
// these and write a byte to the wake-up pipe, nothing more: the terminal
// library is never called from a handler.
volatile sig_atomic_t g_signal = 0;     // hang-up, interrupt or termination waiting to be acted on
volatile sig_atomic_t g_resized = 0;    // the window size changed
volatile sig_atomic_t g_suspended = 0;  // another program has the terminal
volatile sig_atomic_t g_stop = 0;       // a job-control stop waiting to be acted on
volatile sig_atomic_t g_continued = 0;  // continued after a stop: the screen is to be drawn again
volatile sig_atomic_t g_wake_fd = -1;   // write end of the wake-up pipe, -1 when there is none

// What a second signal writes before ending the process at once.
struct EmergencyRestore {
  termios shell_mode{};
  bool have_shell_mode = false;
  char bytes[256] = {};
  size_t size = 0;
};
EmergencyRestore g_emergency;

TerminalConsole* g_open_console = nullptr;
std::terminate_handler g_previous_terminate = nullptr;

// Wakes the key wait, which may be blocked in poll when the signal comes.
void WakeKeyWait() {
  const int fd = g_wake_fd;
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
      g_resized = 1;
      break;
    case SIGCONT:
      g_continued = 1;
      break;
    case SIGTSTP:
      if (g_suspended) {
        StopWithTheDefaultAction();
      } else {
        g_stop = 1;
      }
      break;
    default:
      // While a viewer runs, Ctrl-C and Ctrl-\ are meant for it.
      if ((signal == SIGINT || signal == SIGQUIT) && g_suspended) break;
      if (g_signal != 0) {
        // The first one was never acted on: the program is stuck. Restore what
        // can be restored with async-signal-safe calls and end now.
        if (g_emergency.have_shell_mode) tcsetattr(STDIN_FILENO, TCSANOW, &g_emergency.shell_mode);
        if (g_emergency.size > 0) {
          [[maybe_unused]] ssize_t n = write(STDOUT_FILENO, g_emergency.bytes, g_emergency.size);
        }
        _exit(128 + g_signal);
      }
      g_signal = signal;
      break;
  }
  WakeKeyWait();
  errno = saved_errno;
}

void RestoreAtExit() {
  if (g_open_console != nullptr) g_open_console->Close();
}

void RestoreAtTerminate() {
  if (g_open_console != nullptr) g_open_console->Close();
  if (g_previous_terminate != nullptr) g_previous_terminate();
  std::abort();
}

// A terminfo string capability, or nullptr.
const char* Capability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;
  return value;
}

// Why the terminal on standard output cannot be drawn on, or "" when it can.
// Defined at the end, where the terminal description's macros are let in.
std::string TerminalProblem();

// Appends a capability without its padding ("$<5>").
void AppendUnpadded(std::string& out, const char* cap) {
  if (cap == nullptr) return;
  for (const char* p = cap; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* close = std::strchr(p, '>');
      if (close != nullptr) {
        p = close;
        continue;
      }
    }
    out += *p;
  }
}

// Writes a control sequence of our own. Curses has flushed its output at the
// end of every update, so this keeps its place in the stream.
void WriteTerminal(std::string_view bytes) {
  std::fflush(stdout);
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void SleepMs(int ms) { std::this_thread::sleep_for(milliseconds(ms)); }

int CeilMs(Clock::duration d) {
  if (d <= Clock::duration::zero()) return 0;
  return static_cast<int>(std::chrono::ceil<milliseconds>(d).count());
}

// The keys read from the terminal's description first.
void BindTerminfoKeys(KeyDecoder& decoder) {
  struct Binding {
    const char* cap;
    Key key;
  };
  static const Binding kBindings[] = {
      {"kf1", Key::Extended(scan::kF1)},     {"kf2", Key::Extended(scan::kF2)},
      {"kf3", Key::Extended(scan::kF3)},     {"kf4", Key::Extended(scan::kF4)},
      {"kf5", Key::Extended(scan::kF5)},     {"kf6", Key::Extended(scan::kF6)},
      {"kf7", Key::Extended(scan::kF7)},     {"kf8", Key::Extended(scan::kF8)},
      {"kf9", Key::Extended(scan::kF9)},     {"kf10", Key::Extended(scan::kF10)},
      {"kf11", Key::Extended(scan::kF11)},   {"kf12", Key::Extended(scan::kF12)},
      {"khome", Key::Extended(scan::kHome)}, {"kend", Key::Extended(scan::kEnd)},
      {"kcuu1", Key::Extended(scan::kUp)},   {"kcud1", Key::Extended(scan::kDown)},
      {"kcub1", Key::Extended(scan::kLeft)}, {"kcuf1", Key::Extended(scan::kRight)},
      {"kpp", Key::Extended(scan::kPgUp)},   {"knp", Key::Extended(scan::kPgDn)},
      {"kich1", Key::Extended(scan::kIns)},  {"kdch1", Key::Extended(scan::kDel)},
      {"kent", Key::Char(kEnterChar)},
      {"kLFT5", Key::Extended(scan::kCtrlLeft)},  {"kRIT5", Key::Extended(scan::kCtrlRight)},
      {"kEND5", Key::Extended(scan::kCtrlEnd)},   {"kNXT5", Key::Extended(scan::kCtrlPgDn)},
      {"kPRV5", Key::Extended(scan::kCtrlPgUp)},  {"kHOM5", Key::Extended(0x77)},
  };
  for (const Binding& b : kBindings) {
    if (const char* seq = Capability(b.cap)) decoder.AddSequence(seq, b.key);
  }
}

}  // namespace

struct TerminalConsole::State {
  SCREEN* screen = nullptr;
  bool open = false;
  bool suspended = false;
  bool utf8 = false;
  ColorDepth depth = ColorDepth::kMono;
  CursorControl cursor_control = CursorControl::kNone;
  bool tone_device = false;

  KeyDecoder decoder;
  Clock::time_point last_byte{};
  // Keys typed while a copy was on its way to the printer, for the next reads.
  std::deque<std::string> held;

  // What the terminal shows now, so only changes are drawn.
  std::array<Cell, Screen::kRows * Screen::kCols> drawn{};
  bool full_redraw = true;
  uint64_t drawn_version = 0;
  bool too_small = false;
  bool notice_drawn = false;
  int shape = -1;    // cursor shape last set: 0 underline, 1 block, -1 not known
  int visible = -1;  // cursor visibility last set, -1 not known

  // Per code-page-437 code: the character to send and its extra attributes
  // (the alternate character set for line drawing).
  std::array<wchar_t, 256> glyph_char{};
  std::array<attr_t, 256> glyph_attrs{};
  // Colour pairs by terminal foreground x 16 + background, made with
  // init_pair as colour combinations first appear; -1 not made yet.
  std::array<short, 256> made_pair = [] {
    std::array<short, 256> none{};
    none.fill(-1);
    return none;
  }();
  int next_pair = 1;
  // The colours of pair 0 (foreground x 16 + background), -1 on a monochrome
  // terminal. Curses puts the terminal back to pair 0 after every update, so
  // pair 0 follows the colours typed into: see FollowTypingColors.
  int default_colors = -1;
  // Every cell is given to curses again at the next update (curses then sends
  // only those whose pair changed).
  bool recolor = false;

  bool toned = false;
  Clock::time_point last_tone_end{};

  std::array<struct sigaction, kHandledSignals.size()> old_actions{};
  struct sigaction old_file_size_action {};
  int wake_read = -1;  // the wake-up pipe the handlers write to
  int wake_write = -1;
};

short TerminalConsole::PairFor(int fg, int bg) {
  return fg * 16 + bg == state_->default_colors ? 0 : MadePair(fg, bg);
}

short TerminalConsole::MadePair(int fg, int bg) {
  State& s = *state_;
  const size_t key = static_cast<size_t>(fg * 16 + bg);
  if (s.made_pair[key] >= 0) return s.made_pair[key];
  if (s.next_pair < COLOR_PAIRS && s.next_pair <= 32767) {
    init_pair(static_cast<short>(s.next_pair), static_cast<short>(fg), static_cast<short>(bg));
    s.made_pair[key] = static_cast<short>(s.next_pair++);
    return s.made_pair[key];
  }
  // Every pair is used up (a terminal with very few): white on black, if made.
  const short white = s.made_pair[static_cast<size_t>(TerminalColor(7) * 16)];
  return white >= 0 ? white : 0;
}

void TerminalConsole::FollowTypingColors() {
  State& s = *state_;
  if (s.default_colors < 0 || !screen_.CursorVisible()) return;
  const CellLook look = LookOf(screen_.At(screen_.CursorRow(), screen_.CursorCol()), s.depth);
  const int colors = look.fg * 16 + look.bg;
  if (colors == s.default_colors) return;
  // Curses believes the terminal is in pair 0. Set the old colours by an
  // explicit pair first, so the first cell of the new pair 0 sends its colours.
  vid_attr(A_NORMAL, MadePair(s.default_colors / 16, s.default_colors % 16), nullptr);
  assume_default_colors(look.fg, look.bg);
  s.default_colors = colors;
  s.recolor = true;
}

TerminalConsole::TerminalConsole() : state_(std::make_unique<State>()) {}

TerminalConsole::~TerminalConsole() { Close(); }

std::unique_ptr<TerminalConsole> TerminalConsole::Open(std::string* refusal) {
  auto refuse = [refusal](std::string why) {
    if (refusal != nullptr) *refusal = std::move(why);
    return nullptr;
  };
  if (g_open_console != nullptr) return refuse("the terminal is already in use by the program");
  std::setlocale(LC_ALL, "");
  // Numbers in text keep the point whatever the user's locale says.
  std::setlocale(LC_NUMERIC, "C");
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    return refuse("the program needs a terminal on its standard input and output");
  // Found out before curses starts, so that nothing is drawn on a terminal
  // the program cannot use (and a newterm that fails keeps memory).
  if (std::string problem = TerminalProblem(); !problem.empty()) return refuse(problem);
  std::unique_ptr<TerminalConsole> console(new TerminalConsole());
  if (!console->Start()) return refuse("the terminal could not be set up");
  return console;
}

bool TerminalConsole::Start() {
  State& s = *state_;
  g_emergency.have_shell_mode = tcgetattr(STDIN_FILENO, &g_emergency.shell_mode) == 0;
  g_signal = 0;
  g_resized = 0;
  g_suspended = 0;
  g_stop = 0;
  g_continued = 0;
  // Ours are in place before curses starts, so it adds no handlers of its own
  // (its stop handler draws, which no handler may do).
  InstallHandlers();
  s.screen = newterm(nullptr, stdout, stdin);
  if (s.screen == nullptr) {
    RemoveHandlers();
    return false;
  }
  s.open = true;
  g_open_console = this;

  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);  // application cursor keys, as the terminal description expects
  typeahead(-1);         // keys are read here, never by curses; it must not stop drawing for them
  leaveok(stdscr, TRUE);
  curs_set(0);
  s.visible = 0;
  // All eight bits of typed UTF-8.
  termios mode{};
  if (tcgetattr(STDIN_FILENO, &mode) == 0 && (mode.c_iflag & ISTRIP) != 0) {
    mode.c_iflag &= ~static_cast<tcflag_t>(ISTRIP);
    tcsetattr(STDIN_FILENO, TCSANOW, &mode);
    def_prog_mode();
  }

  s.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  if (has_colors() && start_color() == OK && COLORS >= 8 && COLOR_PAIRS > 1) {
    s.depth = COLORS >= 16 ? ColorDepth::kSixteen : ColorDepth::kEight;
    // Curses goes back to pair 0 after every update and sets the colours again
    // at the next one. Pair 0 is therefore the colours of the cell under a
    // shown cursor, where keys are typed: a key then costs the character
    // alone instead of some 25 bytes of colour changes. It starts as the
    // field colours the program starts with.
    const int field_fg = TerminalColor(kFieldColors.fg);
    const int field_bg = TerminalColor(kFieldColors.bg);
    assume_default_colors(field_fg, field_bg);
    s.default_colors = field_fg * 16 + field_bg;
  }
  const char* term = std::getenv("TERM");
  s.cursor_control = CursorControlFor(term != nullptr ? term : "");

  for (int code = 0; code < 256; ++code) {
    const Glyph glyph = GlyphOf(static_cast<uint8_t>(code), s.utf8);
    wchar_t ch = static_cast<unsigned char>(AsciiOf(static_cast<uint8_t>(code)));
    attr_t attrs = A_NORMAL;
    if (glyph.kind == Glyph::Kind::kLineDrawing) {
      const chtype acs = NCURSES_ACS(glyph.acs);
      if ((acs & A_CHARTEXT) != 0) {
        ch = static_cast<wchar_t>(acs & A_CHARTEXT);
        attrs = static_cast<attr_t>(acs & A_ATTRIBUTES);
      }
    } else if (s.utf8) {
      int32_t value = 0;
      DecodeUtf8(glyph.text, value);
      // A glyph the locale does not show one cell wide would shift the row.
      if (value > 0 && wcwidth(static_cast<wchar_t>(value)) == 1) ch = static_cast<wchar_t>(value);
    }
    s.glyph_char[code] = ch;
    s.glyph_attrs[code] = attrs;
  }

  BindTerminfoKeys(s.decoder);

#ifdef __linux__
  s.tone_device = ioctl(STDIN_FILENO, KIOCSOUND, 0) == 0;
#endif

  std::string restore;
  AppendUnpadded(restore, Capability("sgr0"));
  AppendUnpadded(restore, Capability("cnorm"));
  AppendUnpadded(restore, Capability("rmkx"));
  AppendUnpadded(restore, Capability("rmcup"));
  restore += CursorResetSequence(s.cursor_control);
  g_emergency.size = std::min(restore.size(), sizeof g_emergency.bytes);
  std::memcpy(g_emergency.bytes, restore.data(), g_emergency.size);

  static bool exit_hooks_installed = false;
  if (!exit_hooks_installed) {
    exit_hooks_installed = true;
    std::atexit(RestoreAtExit);
    g_previous_terminate = std::set_terminate(RestoreAtTerminate);
  }

  s.too_small = !LargeEnough(COLS, LINES);
  s.full_redraw = true;
  return true;
}

void TerminalConsole::InstallHandlers() {
  State& s = *state_;
  // The wake-up pipe: never blocks the handler, never handed to another program.
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
    s.wake_read = fds[0];
    s.wake_write = fds[1];
    g_wake_fd = fds[1];
  }
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : kHandledSignals) sigaddset(&action.sa_mask, sig);
  action.sa_flags = 0;  // no restart: a signal wakes the key wait
  for (size_t i = 0; i < kHandledSignals.size(); ++i) sigaction(kHandledSignals[i], &action, &s.old_actions[i]);
  struct sigaction file_size {};
  file_size.sa_handler = OnFileSizeLimit;
  sigemptyset(&file_size.sa_mask);
  file_size.sa_flags = SA_RESTART;
  sigaction(SIGXFSZ, &file_size, &s.old_file_size_action);
}

void TerminalConsole::RemoveHandlers() {
  State& s = *state_;
  for (size_t i = 0; i < kHandledSignals.size(); ++i) sigaction(kHandledSignals[i], &s.old_actions[i], nullptr);
  sigaction(SIGXFSZ, &s.old_file_size_action, nullptr);
  // No handler of ours runs any more; the pipe can go.
  g_wake_fd = -1;
  for (int* fd : {&s.wake_read, &s.wake_write}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

void TerminalConsole::Close() {
  State& s = *state_;
  if (!s.open) return;
  // Signals that come while the terminal is given back only set their flags;
  // curses is never entered from a handler, so none can draw while the screen
  // is freed.
#ifdef __linux__
  if (s.tone_device) ioctl(STDIN_FILENO, KIOCSOUND, 0);
#endif
  if (!s.suspended) {
    WriteTerminal(CursorResetSequence(s.cursor_control));
    keypad(stdscr, FALSE);
    curs_set(1);
    endwin();
  }
  delscreen(s.screen);
  s.screen = nullptr;
  s.open = false;
  RemoveHandlers();
  g_emergency.size = 0;
  g_emergency.have_shell_mode = false;
  g_suspended = 0;
  if (g_open_console == this) g_open_console = nullptr;
  if (g_signal != 0) end_signal_ = g_signal;
  g_signal = 0;
  g_resized = 0;
  g_continued = 0;
  // A stop asked for while the terminal was given back is made now, with the
  // shell's terminal in place, as if it had come a moment later.
  if (g_stop != 0) {
    g_stop = 0;
    raise(SIGTSTP);
  }
}

int TerminalConsole::EndSignal() const { return end_signal_; }

void TerminalConsole::SetSignalCleanup(std::function<void(int)> cleanup) { cleanup_ = std::move(cleanup); }

bool TerminalConsole::HasColor() const { return state_->depth != ColorDepth::kMono; }

ColorDepth TerminalConsole::depth() const { return state_->depth; }

void TerminalConsole::EndOnSignal(int signal) {
  // A copy on its way: its command is ended before the program.
  if (before_end_ != nullptr) {
    const std::function<void()>* before_end = before_end_;
    before_end_ = nullptr;
    try {
      (*before_end)();
    } catch (...) {
    }
  }
  Close();
  if (cleanup_) {
    try {
      cleanup_(signal);
    } catch (...) {
      // Ending anyway; there is nobody left to report to.
    }
  }
  std::exit(128 + signal);
}

void TerminalConsole::ServiceSignals() {
  State& s = *state_;
  if (g_signal != 0) EndOnSignal(g_signal);
  if (g_stop != 0 && !s.suspended) StopForJobControl();
  if (g_continued != 0 && !s.suspended) {
    // Continued after a stop this program did not make (SIGSTOP, or a stop for
    // terminal access): the terminal may hold anything now.
    g_continued = 0;
    RedrawAfterStop();
  }
  if (g_resized != 0 && !s.suspended) {
    g_resized = 0;
    HandleResize();
  }
}

void TerminalConsole::StopForJobControl() {
  State& s = *state_;
  g_stop = 0;
  if (!s.open) return;
  // The shell's terminal back, as on leaving.
  WriteTerminal(CursorResetSequence(s.cursor_control));
  def_prog_mode();
  endwin();
  // The stop itself is the default action's.
  struct sigaction ours {};
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(SIGTSTP, &fallback, &ours);
  raise(SIGTSTP);
  // Continued.
  sigaction(SIGTSTP, &ours, nullptr);
  g_continued = 0;
  if (g_signal != 0) EndOnSignal(g_signal);
  RedrawAfterStop();
}

void TerminalConsole::RedrawAfterStop() {
  State& s = *state_;
  if (!s.open) return;
  reset_prog_mode();
  keypad(stdscr, TRUE);
  s.shape = -1;
  s.visible = -1;
  g_resized = 0;
  HandleResize();
  Render();
}

void TerminalConsole::HandleResize() {
  State& s = *state_;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  s.too_small = !LargeEnough(COLS, LINES);
  s.notice_drawn = false;
  s.full_redraw = true;
}

void TerminalConsole::Refresh() {
  ServiceSignals();
  Render();
}

void TerminalConsole::Render() {
  State& s = *state_;
  if (!s.open || s.suspended) return;
  if (s.too_small) {
    DrawNotice();
    return;
  }
  if (!s.full_redraw && screen_.Version() == s.drawn_version) return;
  FollowTypingColors();
  if (s.full_redraw) {
    // Space outside the model, on a larger terminal, is white on black.
    FillBlank(0, Screen::kCols, LINES, COLS - Screen::kCols);
    FillBlank(Screen::kRows, 0, LINES - Screen::kRows, Screen::kCols);
    clearok(curscr, TRUE);
  }
  DrawModel();
  ApplyCursor();
  wnoutrefresh(stdscr);
  doupdate();
  s.drawn_version = screen_.Version();
  s.full_redraw = false;
}

short TerminalConsole::BlankPair() {
  State& s = *state_;
  // A pair of its own, never pair 0: these cells are drawn only on a full
  // redraw, and pair 0 changes colours.
  return s.depth == ColorDepth::kMono ? 0 : MadePair(TerminalColor(7), TerminalColor(0));
}

void TerminalConsole::FillBlank(int top, int left, int rows, int cols) {
  if (rows <= 0 || cols <= 0) return;
  cchar_t blank{};
  const wchar_t space[2] = {L' ', L'\0'};
  setcchar(&blank, space, A_NORMAL, BlankPair(), nullptr);
  for (int row = top; row < top + rows; ++row)
    for (int col = left; col < left + cols; ++col) mvwadd_wchnstr(stdscr, row, col, &blank, 1);
}

void TerminalConsole::DrawModel() {
  State& s = *state_;
  const bool all = s.full_redraw || s.recolor;
  const uint32_t rows = all ? (1u << Screen::kRows) - 1 : screen_.DirtyRows();
  screen_.ClearDirtyRows();
  s.recolor = false;
  std::array<cchar_t, Screen::kCols> run{};
  for (int row = 1; row <= Screen::kRows; ++row) {
    // Only the rows written since the last frame can differ from it.
    if ((rows & (1u << (row - 1))) == 0) continue;
    int col = 1;
    while (col <= Screen::kCols) {
      const size_t index = static_cast<size_t>((row - 1) * Screen::kCols + (col - 1));
      if (!all && screen_.At(row, col) == s.drawn[index]) {
        ++col;
        continue;
      }
      const int start = col;
      int count = 0;
      while (col <= Screen::kCols) {
        const size_t i = static_cast<size_t>((row - 1) * Screen::kCols + (col - 1));
        const Cell cell = screen_.At(row, col);
        if (!all && cell == s.drawn[i]) break;
        const CellLook look = LookOf(cell, s.depth);
        wchar_t text[2] = {look.hidden ? L' ' : s.glyph_char[cell.ch], L'\0'};
        attr_t attrs = look.hidden ? A_NORMAL : s.glyph_attrs[cell.ch];
        if (look.bold) attrs |= A_BOLD;
        if (look.blink) attrs |= A_BLINK;
        if (look.reverse) attrs |= A_REVERSE;
        const short pair = s.depth == ColorDepth::kMono ? 0 : PairFor(look.fg, look.bg);
        setcchar(&run[static_cast<size_t>(count++)], text, attrs, pair, nullptr);
        s.drawn[i] = cell;
        ++col;
      }
      mvwadd_wchnstr(stdscr, row - 1, start - 1, run.data(), count);
    }
  }
}

void TerminalConsole::ApplyCursor() {
  State& s = *state_;
  const int block = screen_.BlockCursor() ? 1 : 0;
  if (block != s.shape) {
    WriteTerminal(CursorShapeSequence(s.cursor_control, block != 0));
    s.shape = block;
  }
  const int visible = screen_.CursorVisible() ? 1 : 0;
  if (visible != s.visible) {
    curs_set(visible);
    leaveok(stdscr, visible == 0);
    s.visible = visible;
  }
  if (visible != 0) wmove(stdscr, screen_.CursorRow() - 1, screen_.CursorCol() - 1);
}

void TerminalConsole::DrawNotice() {
  State& s = *state_;
  if (s.notice_drawn) return;
  FillBlank(0, 0, LINES, COLS);
  wattr_set(stdscr, A_NORMAL, BlankPair(), nullptr);
  // The notice, wrapped at word ends to the width there is.
  const std::string text = SizeNotice(COLS, LINES);
  const size_t width = static_cast<size_t>(COLS > 0 ? COLS : 1);
  size_t pos = 0;
  for (int row = 0; row < LINES && pos < text.size(); ++row) {
    size_t len = std::min(width, text.size() - pos);
    if (pos + len < text.size()) {
      const size_t space = text.rfind(' ', pos + len);
      if (space != std::string::npos && space > pos) len = space - pos;
    }
    mvwaddnstr(stdscr, row, 0, text.c_str() + pos, static_cast<int>(len));
    pos += len;
    while (pos < text.size() && text[pos] == ' ') ++pos;
  }
  if (s.visible != 0) {
    curs_set(0);
    leaveok(stdscr, TRUE);
    s.visible = 0;
  }
  wattr_set(stdscr, A_NORMAL, 0, nullptr);
  clearok(curscr, TRUE);
  wnoutrefresh(stdscr);
  doupdate();
  s.notice_drawn = true;
}

std::string TerminalConsole::NextKey() {
  State& s = *state_;
  if (!s.held.empty()) {
    std::string key = std::move(s.held.front());
    s.held.pop_front();
    return key;
  }
  if (s.too_small) {
    // Keys typed at the notice are not the program's.
    while (s.decoder.Next()) {
    }
    return "";
  }
  if (auto key = s.decoder.Next()) return key->Bytes();
  return "";
}

void TerminalConsole::ReadInput() {
  State& s = *state_;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n > 0) {
      s.last_byte = Clock::now();
      s.decoder.Feed(std::string_view(buffer, static_cast<size_t>(n)));
      if (s.too_small) {
        while (s.decoder.Next()) {
        }
      }
      return;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return;
    // End of input or an error on the terminal: it has hung up.
    EndOnSignal(SIGHUP);
  }
}

bool TerminalConsole::InputReady() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  int ready;
  do {
    ready = poll(&input, 1, 0);
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

void TerminalConsole::WaitForInput() {
  State& s = *state_;
  const auto escape_delay = milliseconds(KeyDecoder::kEscapeDelayMs);
  for (;;) {
    if ((s.decoder.HasKey() || !s.held.empty()) && !s.too_small) return;
    ServiceSignals();
    Render();
    // Blocks on the terminal and the wake-up pipe: a signal before the wait
    // has left a byte in the pipe, one during it ends the wait. The only
    // time-out tells a lone Esc from the start of a key sequence (and, were
    // there no pipe, bounds how long a signal could wait to be acted on).
    int wait_ms = s.wake_read >= 0 ? -1 : kNoPipeWaitMs;
    if (s.decoder.Waiting()) wait_ms = CeilMs(s.last_byte + escape_delay - Clock::now());
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {s.wake_read, POLLIN, 0}};
    const pollfd& input = fds[0];
    const int ready = poll(fds, s.wake_read >= 0 ? 2 : 1, wait_ms);
    if (ready > 0 && fds[1].revents != 0) {
      char drained[64];
      while (read(s.wake_read, drained, sizeof drained) > 0) {
      }
    }
    if (ready < 0 || (ready > 0 && input.revents == 0)) {
      // A signal: woken by it, or by the byte its handler wrote. It is acted
      // on at the top of the loop.
      if (ready < 0 && errno != EINTR) EndOnSignal(SIGHUP);
      continue;
    }
    if (ready == 0) {
      if (s.decoder.Waiting() && Clock::now() >= s.last_byte + escape_delay) s.decoder.Timeout();
      continue;
    }
    if ((input.revents & POLLIN) != 0) {
      ReadInput();
      continue;
    }
    // The terminal has hung up.
    EndOnSignal(SIGHUP);
  }
}

std::string TerminalConsole::ReadKey() {
  ServiceSignals();
  // Keys typed ahead are taken without drawing between them: the screen is
  // drawn once the burst is done, before the wait for the next key.
  std::string key = NextKey();
  if (!key.empty()) return key;
  if (InputReady()) {
    ReadInput();
    key = NextKey();
    if (!key.empty()) return key;
  }
  Render();
  WaitForInput();
  ServiceSignals();
  return NextKey();
}

std::vector<int> TerminalConsole::WakeDescriptors() const {
  const State& s = *state_;
  if (!s.open || s.suspended) return {};
  std::vector<int> fds = {STDIN_FILENO};
  if (s.wake_read >= 0) fds.push_back(s.wake_read);
  return fds;
}

int TerminalConsole::CheckIntervalMs() const {
  const State& s = *state_;
  if (!s.open || s.suspended) return -1;
  // A lone Esc is known only once the rest of a sequence has not come.
  if (s.decoder.Waiting())
    return CeilMs(s.last_byte + milliseconds(KeyDecoder::kEscapeDelayMs) - Clock::now());
  return s.wake_read >= 0 ? -1 : kNoPipeWaitMs;
}

bool TerminalConsole::StopAsked(const std::function<void()>& before_end) {
  State& s = *state_;
  if (!s.open || s.suspended) return false;
  struct Hook {
    const std::function<void()>*& slot;
    ~Hook() { slot = nullptr; }
  } hook{before_end_};
  before_end_ = &before_end;
  if (s.wake_read >= 0) {
    char drained[64];
    while (read(s.wake_read, drained, sizeof drained) > 0) {
    }
  }
  // Signals as at a key wait: an end signal ends the program (after the
  // command), a stop or a resize is dealt with.
  ServiceSignals();
  if (InputReady()) ReadInput();
  if (s.decoder.Waiting() && Clock::now() >= s.last_byte + milliseconds(KeyDecoder::kEscapeDelayMs))
    s.decoder.Timeout();
  bool stop = false;
  while (auto key = s.decoder.Next()) {
    if (s.too_small) continue;  // keys typed at the size notice are not the program's
    if (*key == Key::Char(kEscChar)) stop = true;
    if (!stop && s.held.size() < KeyDecoder::kMaxQueuedKeys) s.held.push_back(key->Bytes());
  }
  // What was typed while the copy hung is no answer to the printer question
  // that Esc brings: it goes with the Esc.
  if (stop) s.held.clear();
  Render();
  return stop;
}

void TerminalConsole::Beep() {
  if (state_->open && !state_->suspended) beep();
}

void TerminalConsole::Tone(double hertz, int ms) {
  State& s = *state_;
  if (!s.open || s.suspended || ms <= 0) return;
  Render();
  const auto start = Clock::now();
#ifdef __linux__
  if (s.tone_device && hertz >= 20 && hertz <= 20000) {
    ioctl(STDIN_FILENO, KIOCSOUND, static_cast<int>(std::lround(kToneClockHz / hertz)));
    SleepMs(ms);
    ioctl(STDIN_FILENO, KIOCSOUND, 0);
    s.toned = true;
    s.last_tone_end = Clock::now();
    return;
  }
#endif
  // No tone here: the bell once for a whole tune, and the tune keeps its time.
  if (!s.toned || start - s.last_tone_end > kTuneGap) beep();
  SleepMs(ms);
  s.toned = true;
  s.last_tone_end = Clock::now();
}

void TerminalConsole::Suspend() {
  State& s = *state_;
  if (!s.open || s.suspended) return;
  WriteTerminal(CursorResetSequence(s.cursor_control));
  def_prog_mode();
  endwin();
  s.suspended = true;
  g_suspended = 1;
}

void TerminalConsole::Resume() {
  State& s = *state_;
  if (!s.open || !s.suspended) return;
  s.suspended = false;
  g_suspended = 0;
  if (g_signal != 0) EndOnSignal(g_signal);
  keypad(stdscr, TRUE);
  s.shape = -1;
  s.visible = -1;
  g_resized = 0;
  HandleResize();
  Render();
}

}  // namespace kumro

// The terminal description's header defines hundreds of plain lower-case
// words as macros; it is let in only here, after everything else.
#include <term.h>

namespace kumro {
namespace {

std::string TerminalProblem() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0')
    return "TERM is not set; the program needs a terminal type with cursor addressing (xterm, linux, ...)";
  const std::string named = std::string("TERM=") + term;
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK)
    return named + " is not a terminal type the terminal database knows; the program needs one with cursor "
                   "addressing (xterm, linux, ...)";
  // The screen is drawn by moving the cursor to each place; a terminal
  // without cursor addressing (TERM=dumb, a printing terminal) cannot show it.
  const bool addressable = Capability("cup") != nullptr;
  del_curterm(cur_term);
  if (!addressable)
    return named + " cannot move the cursor; the program needs a terminal type with cursor addressing "
                   "(xterm, linux, ...)";
  return "";
}

}  // namespace
}  // namespace kumro
