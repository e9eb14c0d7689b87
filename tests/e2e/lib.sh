# The one library of the end-to-end runs: the real binaries in a tmux pane of
# 80 x 25, typed at with send-keys and read with capture-pane. Each script
# sources it with the build directory as its one argument:
#
#   source "$(dirname "$0")/lib.sh" "$1"
#
# It makes a scratch directory ($E2E_WORK) and a private tmux server, and
# removes both when the script ends. A script stops at its first failed
# command (set -e), unless it calls e2e_count_failures: then each failed
# check is counted by fail and finish ends the script with the count.
set -euo pipefail
E2E_BUILD=${1:?usage: script BUILD_DIR}
E2E_BIN=$(cd "$E2E_BUILD" && pwd)/kumro
E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/kumro-e2e.XXXXXX")
E2E_SOCKET="kumro-e2e-$$-$RANDOM"
E2E_RUN=0
E2E_FAILS=0

tm() { tmux -L "$E2E_SOCKET" "$@"; }

# Ends the current tmux server and moves to a socket of a new name: a server
# being shut down still holds its socket for a moment, and a new session
# started on it then fails with "server exited unexpectedly".
new_server() {
  tm kill-server >/dev/null 2>&1 || true
  E2E_RUN=$((E2E_RUN + 1))
  E2E_SOCKET="kumro-e2e-$$-$RANDOM-$E2E_RUN"
}

e2e_cleanup() {
  tm kill-server >/dev/null 2>&1 || true
  rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

if [ ! -x "$E2E_BIN" ]; then
  echo "FAIL: $E2E_BIN is not built"
  exit 1
fi
if ! command -v tmux >/dev/null 2>&1; then
  echo "FAIL: tmux is needed for the end-to-end tests"
  exit 1
fi

# For the scripts that go on after a failed check (the terminal ones): a
# failed command no longer ends the script, fail counts and finish reports;
# the screen is read in UTF-8.
e2e_count_failures() {
  set +e +o pipefail
  export LC_ALL=C.UTF-8
}

fail() {
  echo "FAIL: $*"
  E2E_FAILS=$((E2E_FAILS + 1))
}

# Ends the script: the number of failures decides the exit status.
finish() {
  if [ "$E2E_FAILS" -ne 0 ]; then
    echo "$(basename "$0"): $E2E_FAILS failed"
    exit 1
  fi
  echo "$(basename "$0"): passed"
  exit 0
}

## A command in pane 0 (the e2e_ helpers).

# Starts a command in a fresh 80 x 25 pane; when it ends the pane shows
# "EXITED:<status>" and the terminal modes after it.
e2e_start() {
  # A server of its own for every run.
  new_server
  tmux -L "$E2E_SOCKET" -f /dev/null new-session -d -x 80 -y 25 -c "$E2E_WORK" \
    "TERM=${E2E_TERM:-xterm-256color} $1; echo EXITED:\$?; stty -a | tr ' ;' '\n\n' | grep -x -e icanon -e -icanon -e echo -e -echo | tr '\n' ' '; echo; sleep 60"
  tmux -L "$E2E_SOCKET" set-option -g status off >/dev/null
  tmux -L "$E2E_SOCKET" resize-window -x 80 -y 25 2>/dev/null || true
}

e2e_screen() { tmux -L "$E2E_SOCKET" capture-pane -p -t 0 "$@"; }
e2e_keys() { tmux -L "$E2E_SOCKET" send-keys -t 0 "$@"; }

# A check that failed: its message and the screen, then the script ends.
e2e_fail() {
  echo "$1" >&2
  e2e_screen >&2 || true
  exit 1
}

# The kill scripts stop the program at a fixed system call with strace.
e2e_require_strace() {
  if ! command -v strace >/dev/null 2>&1; then
    echo "strace is needed to kill the program at a fixed point" >&2
    exit 1
  fi
}

# Waits (up to 10 s) until the screen holds the text.
e2e_wait_for() {
  local text=$1
  for _ in $(seq 1 200); do
    if e2e_screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  echo "timed out waiting for: $text" >&2
  e2e_screen >&2
  return 1
}

# The program's exit status as the pane shows it (its lines joined), once it
# has ended; fails after 10 s.
e2e_exit_status() {
  for _ in $(seq 1 200); do
    local status
    status=$(tmux -L "$E2E_SOCKET" capture-pane -p -J -t 0 | grep -o 'EXITED:[0-9]*' | head -1 | cut -d: -f2)
    if [ -n "$status" ]; then
      echo "$status"
      return 0
    fi
    sleep 0.05
  done
  echo "the program never ended" >&2
  e2e_screen >&2
  return 1
}

# Runs the command until it succeeds, every 0.05 s for 10 s at most, then
# once more with its messages shown and its status returned: a check waits
# for the state it looks at instead of sleeping a fixed time before it.
e2e_eventually() {
  for _ in $(seq 1 200); do
    if "$@" 2>/dev/null; then return 0; fi
    sleep 0.05
  done
  "$@"
}

# Fails unless screen row N (from 1) is exactly the text (trailing blanks aside).
e2e_expect_row() {
  local row=$1 text=$2 actual
  actual=$(e2e_screen | sed -n "${row}p" | sed 's/ *$//')
  if [ "$actual" != "$text" ]; then
    echo "row $row: expected [$text]" >&2
    echo "row $row:   actual [$actual]" >&2
    return 1
  fi
}

e2e_expect_absent() {
  if e2e_screen | grep -qF -- "$1"; then
    echo "unexpected on screen: $1" >&2
    e2e_screen >&2
    return 1
  fi
}

# Waits (up to 10 s) until row N reads exactly the text, or the text is gone.
e2e_wait_row() { e2e_eventually e2e_expect_row "$@"; }
e2e_wait_gone() { e2e_eventually e2e_expect_absent "$@"; }

# From the first stock number to the end of completion: one line of 1001 x 2,
# the end of the lines, and F10 (the copies question comes next).
e2e_one_line_to_completion() {
  e2e_keys 1001 Enter
  e2e_wait_for "F1=HELP F2=PROD-INFO"
  e2e_keys 2 Enter
  e2e_wait_for "Esc=ABORT  Enter=END ORDER"
  e2e_keys Enter
  e2e_wait_for "F2=VOUCHERS F3=CREDITS F4=TAXES"
  e2e_keys F10
}

# From the account prompt to the first stock number: account $1 for the
# customer of the order scripts (in Illinois, as the demo's distributor), and
# F2 to begin.
e2e_begin_order() {
  e2e_wait_for "ENTER A NUMERIC ACCOUNT NUMBER"
  e2e_keys C-x "$1" Enter
  e2e_wait_for "ENTER NAME"
  e2e_keys "MARY SMITH" Enter "5 OAK ST" Enter "SPRINGFIELD, IL 6270" Enter "555-1234" Enter
  e2e_wait_for "Esc=NO ORDER  F2=BEGIN"
  e2e_keys F2
  e2e_wait_for "Esc=ABORT  Enter=END ORDER"
}

## The program in session e2e (the terminal scripts' helpers).

# Starts the program with TERM=$1 in a fresh data directory (or the one named
# by $2). When it ends, the pane shows "EXIT=<status>" and the terminal modes
# are saved in $E2E_WORK/stty.txt.
start_program() {
  local term=$1 data=${2:-$E2E_WORK/data}
  mkdir -p "$data"
  new_server
  rm -f "$E2E_WORK/stty.txt"
  tm -f /dev/null new-session -d -x 80 -y 25 -s e2e \
    "cd '$data' && env KUMRO=e2e TERM=$term '$E2E_BIN'; echo \"EXIT=\$?\"; stty -a > '$E2E_WORK/stty.txt'; sleep 600"
  tm set-option -t e2e status off >/dev/null
}

screen_text() { tm capture-pane -p -t e2e; }
screen_with_colors() { tm capture-pane -p -e -N -t e2e; }  # -N keeps trailing blanks
# One row (1-25) as text, trailing blanks removed.
row_text() { screen_text | sed -n "${1}p" | sed 's/ *$//'; }

# Waits until the screen shows the text somewhere (10 s at most).
wait_for() {
  local text=$1 limit=${2:-100}
  for ((i = 0; i < limit; i++)); do
    if screen_text | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
  done
  fail "the screen never showed: $text"
  screen_text | sed 's/^/  | /'
  return 1
}

# Waits until row $1 reads exactly $2 (trailing blanks ignored).
wait_row() {
  local row=$1 text=$2 limit=${3:-100}
  for ((i = 0; i < limit; i++)); do
    if [ "$(row_text "$row")" = "$text" ]; then return 0; fi
    sleep 0.1
  done
  fail "row $row reads '$(row_text "$row")', expected '$text'"
  screen_text | sed 's/^/  | /'
  return 1
}

keys() { tm send-keys -t e2e "$@"; }
# Bytes sent as they are, in one write.
raw() { tm send-keys -t e2e -l "$1"; }

program_pid() { tm display -p -t e2e '#{pane_pid}' | xargs -r pgrep -P | head -1; }

# The look of the cell at row $1, column $2 (both from 1) as tmux holds it:
# "fg=N bg=N" with terminal colour numbers 0-15 or "default", then any of
# bold, blink, reverse.
cell_look() {
  screen_with_colors | python3 -c '
import sys
row, col = int(sys.argv[1]), int(sys.argv[2])
# tmux carries the attributes over from one line to the next.
lines = sys.stdin.read().split("\n")
fg = bg = "default"
bold = blink = reverse = False
for number, line in enumerate(lines[:row], start=1):
  i = 0
  column = 0
  while i < len(line):
      ch = line[i]
      if ch == "\x1b" and line[i + 1:i + 2] == "[":
          j = line.index("m", i)
          params = [int(p) if p else 0 for p in line[i + 2:j].split(";")]
          k = 0
          while k < len(params):
              p = params[k]
              if p == 0: fg = bg = "default"; bold = blink = reverse = False
              elif p == 1: bold = True
              elif p == 22: bold = False
              elif p == 5: blink = True
              elif p == 25: blink = False
              elif p == 7: reverse = True
              elif p == 27: reverse = False
              elif 30 <= p <= 37: fg = p - 30
              elif 90 <= p <= 97: fg = p - 90 + 8
              elif p == 39: fg = "default"
              elif 40 <= p <= 47: bg = p - 40
              elif 100 <= p <= 107: bg = p - 100 + 8
              elif p == 49: bg = "default"
              elif p in (38, 48) and k + 2 < len(params) and params[k + 1] == 5:
                  if p == 38: fg = params[k + 2]
                  else: bg = params[k + 2]
                  k += 2
              k += 1
          i = j + 1
          continue
      column += 1
      if number == row and column == col:
          words = ["fg=%s" % fg, "bg=%s" % bg]
          words += [w for w, on in (("bold", bold), ("blink", blink), ("reverse", reverse)) if on]
          print(" ".join(words))
          sys.exit(0)
      i += 1
print("fg=default bg=default")
' "$1" "$2"
}

expect_look() {
  local row=$1 col=$2 want=$3 got
  got=$(cell_look "$row" "$col")
  [ "$got" = "$want" ] || fail "cell $row,$col looks '$got', expected '$want' ($4)"
}
