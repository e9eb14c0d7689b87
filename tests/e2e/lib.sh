# Helpers for the end-to-end runs: the real binaries in a tmux pane of 80 x 25.
# Each script sources this file; it makes a scratch directory and a private
# tmux server, and removes both when the script ends.
set -euo pipefail
E2E_BUILD=${1:?usage: script BUILD_DIR}
E2E_WORK=$(mktemp -d)
E2E_RUN=0
E2E_SOCKET="kumro-e2e-$$-0"
e2e_cleanup() {
  tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true
  rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

# Starts a command in a fresh 80 x 25 pane; when it ends the pane shows
# "EXITED:<status>" and the terminal modes after it.
e2e_start() {
  # A server of its own for every run: a server being shut down still holds
  # its socket for a moment.
  tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true
  E2E_RUN=$((E2E_RUN + 1))
  E2E_SOCKET="kumro-e2e-$$-$E2E_RUN"
  tmux -L "$E2E_SOCKET" -f /dev/null new-session -d -x 80 -y 25 -c "$E2E_WORK" \
    "TERM=${E2E_TERM:-xterm-256color} $1; echo EXITED:\$?; stty -a | tr ' ;' '\n\n' | grep -x -e icanon -e -icanon -e echo -e -echo | tr '\n' ' '; echo; sleep 60"
  tmux -L "$E2E_SOCKET" set-option -g status off >/dev/null
  tmux -L "$E2E_SOCKET" resize-window -x 80 -y 25 2>/dev/null || true
}

e2e_screen() { tmux -L "$E2E_SOCKET" capture-pane -p -t 0 "$@"; }
e2e_keys() { tmux -L "$E2E_SOCKET" send-keys -t 0 "$@"; }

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
