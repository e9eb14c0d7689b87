#include "platform/terminal_console.h"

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
#include <deque>
#include <exception>
#include <thread>

#include "platform/curses_api.h"
#include "platform/emergency_restore.h"
#include "platform/glyph_table.h"
#include "platform/key_decoder.h"
#include "platform/keys.h"
#include "platform/signal_state.h"
#include "platform/terminfo.h"
#include "platform/whole_numbers.h"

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

void RestoreAtExit() {
  if (g_signals.open_console != nullptr) g_signals.open_console->Close();
}

void RestoreAtTerminate() {
  if (g_signals.open_console != nullptr) g_signals.open_console->Close();
  if (g_signals.previous_terminate != nullptr) g_signals.previous_terminate();
  std::abort();
}

// exit() and std::terminate give the terminal back too; the hooks are set
// once for the process, for whichever console is open then.
void InstallExitHooks() {
  if (g_signals.exit_hooks_installed) return;
  g_signals.exit_hooks_installed = true;
  std::atexit(RestoreAtExit);
  g_signals.previous_terminate = std::set_terminate(RestoreAtTerminate);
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

bool Utf8Locale() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

// Whether the terminal is the Linux console, whose speaker can sound a tone
// (asking it to be silent answers that).
bool HasToneDevice() {
#ifdef __linux__
  return ioctl(STDIN_FILENO, KIOCSOUND, 0) == 0;
#else
  return false;
#endif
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

  // What each code-page-437 code is drawn as.
  GlyphTable glyphs;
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

  SignalHandlers handlers;
};

short TerminalConsole::PairFor(int fg, int bg) {
  if (fg * 16 + bg == state_->default_colors) return 0;
  return MadePair(fg, bg);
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
  if (white < 0) return 0;
  return white;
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
  if (g_signals.open_console != nullptr) return refuse("the terminal is already in use by the program");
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
  SaveShellMode();
  ClearSignalFlags();
  // Ours are in place before curses starts, so it adds no handlers of its own
  // (its stop handler draws, which no handler may do).
  s.handlers.Install();
  s.screen = newterm(nullptr, stdout, stdin);
  if (s.screen == nullptr) {
    s.handlers.Remove();
    return false;
  }
  s.open = true;
  g_signals.open_console = this;

  SetTerminalModes();
  s.utf8 = Utf8Locale();
  StartColors();
  const char* term = std::getenv("TERM");
  s.cursor_control = CursorControlFor(term != nullptr ? term : "");
  s.glyphs = MakeGlyphTable(s.utf8);
  BindTerminfoKeys(s.decoder);
  s.tone_device = HasToneDevice();
  ArmEmergencyRestore(s.cursor_control);
  InstallExitHooks();

  s.too_small = !LargeEnough(COLS, LINES);
  s.full_redraw = true;
  return true;
}

void TerminalConsole::SetTerminalModes() {
  State& s = *state_;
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
}

void TerminalConsole::StartColors() {
  State& s = *state_;
  if (!has_colors() || start_color() != OK || COLORS < 8 || COLOR_PAIRS <= 1) return;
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
  s.handlers.Remove();
  DisarmEmergencyRestore();
  g_signals.suspended = 0;
  if (g_signals.open_console == this) g_signals.open_console = nullptr;
  if (g_signals.ending != 0) end_signal_ = g_signals.ending;
  g_signals.ending = 0;
  g_signals.resized = 0;
  g_signals.continued = 0;
  // A stop asked for while the terminal was given back is made now, with the
  // shell's terminal in place, as if it had come a moment later.
  if (g_signals.stop != 0) {
    g_signals.stop = 0;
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
  if (g_signals.ending != 0) EndOnSignal(g_signals.ending);
  if (g_signals.stop != 0 && !s.suspended) StopForJobControl();
  if (g_signals.continued != 0 && !s.suspended) {
    // Continued after a stop this program did not make (SIGSTOP, or a stop for
    // terminal access): the terminal may hold anything now.
    g_signals.continued = 0;
    RedrawAfterStop();
  }
  if (g_signals.resized != 0 && !s.suspended) {
    g_signals.resized = 0;
    HandleResize();
  }
}

void TerminalConsole::StopForJobControl() {
  State& s = *state_;
  g_signals.stop = 0;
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
  g_signals.continued = 0;
  if (g_signals.ending != 0) EndOnSignal(g_signals.ending);
  RedrawAfterStop();
}

void TerminalConsole::RedrawAfterStop() {
  State& s = *state_;
  if (!s.open) return;
  reset_prog_mode();
  keypad(stdscr, TRUE);
  s.shape = -1;
  s.visible = -1;
  g_signals.resized = 0;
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
  if (s.depth == ColorDepth::kMono) return 0;
  return MadePair(TerminalColor(7), TerminalColor(0));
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
        wchar_t text[2] = {look.hidden ? L' ' : s.glyphs.chars[cell.ch], L'\0'};
        attr_t attrs = look.hidden ? A_NORMAL : s.glyphs.attrs[cell.ch];
        if (look.bold) attrs |= A_BOLD;
        if (look.blink) attrs |= A_BLINK;
        if (look.reverse) attrs |= A_REVERSE;
        short pair = 0;
        if (s.depth != ColorDepth::kMono) pair = PairFor(look.fg, look.bg);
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
    int wait_ms = s.handlers.wake_read() >= 0 ? -1 : kNoPipeWaitMs;
    if (s.decoder.Waiting()) wait_ms = CeilMs(s.last_byte + escape_delay - Clock::now());
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {s.handlers.wake_read(), POLLIN, 0}};
    const pollfd& input = fds[0];
    const int ready = poll(fds, s.handlers.wake_read() >= 0 ? 2 : 1, wait_ms);
    if (ready > 0 && fds[1].revents != 0) s.handlers.DrainWakePipe();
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
  if (s.handlers.wake_read() >= 0) fds.push_back(s.handlers.wake_read());
  return fds;
}

int TerminalConsole::CheckIntervalMs() const {
  const State& s = *state_;
  if (!s.open || s.suspended) return -1;
  // A lone Esc is known only once the rest of a sequence has not come.
  if (s.decoder.Waiting()) return CeilMs(s.last_byte + milliseconds(KeyDecoder::kEscapeDelayMs) - Clock::now());
  return s.handlers.wake_read() >= 0 ? -1 : kNoPipeWaitMs;
}

bool TerminalConsole::StopAsked(const std::function<void()>& before_end) {
  State& s = *state_;
  if (!s.open || s.suspended) return false;
  struct Hook {
    const std::function<void()>*& slot;
    ~Hook() { slot = nullptr; }
  } hook{before_end_};
  before_end_ = &before_end;
  s.handlers.DrainWakePipe();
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
    ioctl(STDIN_FILENO, KIOCSOUND, static_cast<int>(RoundHalfAwayToLong(kToneClockHz / hertz)));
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
  g_signals.suspended = 1;
}

void TerminalConsole::Resume() {
  State& s = *state_;
  if (!s.open || !s.suspended) return;
  s.suspended = false;
  g_signals.suspended = 0;
  if (g_signals.ending != 0) EndOnSignal(g_signals.ending);
  keypad(stdscr, TRUE);
  s.shape = -1;
  s.visible = -1;
  g_signals.resized = 0;
  HandleResize();
  Render();
}

}  // namespace kumro
