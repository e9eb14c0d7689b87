#!/usr/bin/env bash
# Leaving the program, by the menu or by a hang-up, termination, interrupt or quit
# signal, gives the terminal back as it was: its modes restored and the
# program's screen gone. A signal ends the program with status 128 + signal.
# Usage: terminal_exit.sh BUILD_DIR
source "$(dirname "$0")/lib.sh" "$1"
e2e_count_failures

# The terminal modes the shell had: line editing, echo, signals, CR to NL.
check_restored() {
  local how=$1
  for ((i = 0; i < 50; i++)); do
    [ -s "$E2E_WORK/stty.txt" ] && break
    sleep 0.1
  done
  local modes
  modes=$(tr ' ' '\n' < "$E2E_WORK/stty.txt")
  for mode in icanon echo isig icrnl opost; do
    grep -qx -- "$mode" <<<"$modes" || fail "$how: terminal mode $mode not restored"
  done
  # The program drew on the terminal's alternate screen; the shell's screen is back.
  screen_text | grep -q "ENTER OPTION" && fail "$how: the program's screen was left behind"
}

at_menu() {
  start_program "$1"
  wait_for "PRESS ANY KEY TO CONTINUE" || finish
  keys Space
  wait_row 12 "ENTER OPTION  4" || finish
}

# Choice 0 from the menu.
at_menu tmux-256color
keys C-x
wait_row 12 $'ENTER OPTION  \u2591'
keys Enter
wait_for "EXIT=0" && check_restored "choice 0"

# Signals, while the program waits for a key.
for signal in TERM:143 HUP:129 INT:130 QUIT:131; do
  name=${signal%%:*}
  status=${signal##*:}
  at_menu xterm-256color
  pid=$(program_pid)
  [ -n "$pid" ] || { fail "no program process"; continue; }
  kill -s "$name" "$pid"
  wait_for "EXIT=$status" && check_restored "SIG$name"
done

# Closing the terminal: the program must end, not spin on a dead terminal.
at_menu tmux-256color
pid=$(program_pid)
tm new-window -d -t e2e  # keeps the tmux server alive
tm kill-pane -t e2e:0
for ((i = 0; i < 50; i++)); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program still runs after its terminal was closed"

finish
