#!/usr/bin/env bash
# Job control never crashes the program: a stop gives the terminal back, the
# continue draws the screen again, and stop and continue signals sent over
# and over while the program leaves never make it crash.
# Usage: terminal_job_control.sh BUILD_DIR
source "$(dirname "$0")/lib.sh" "$1"
e2e_count_failures

# The leak check that a sanitizer build runs at exit stops the process's
# threads with ptrace, and a storm of stop and continue signals keeps it from
# ever finishing; it is not what is tested here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

at_menu() {
  start_program xterm-256color
  wait_for "PRESS ANY KEY TO CONTINUE" || return 1
  keys Space
  wait_row 12 "ENTER OPTION  4" || return 1
}

# The program's exit status as the pane shows it ("" while it runs); the
# lines are joined, as a crash report may wrap them.
exit_status() { tm capture-pane -p -J -t e2e | tr -d "\n" | grep -o "EXIT=[0-9]*" | head -1 | cut -d= -f2; }

# A shell with job control runs the program, as a user's does: the program
# in a process group of its own, stopped by SIGTSTP. Each time it stops the
# shell says STOPPED and waits for a line before "fg" continues it.
# (start_program's shell has no job control: there a stop is discarded.)
start_under_job_control() {
  local data=$E2E_WORK/data
  mkdir -p "$data"
  new_server
  tm -f /dev/null new-session -d -x 80 -y 25 -s e2e \
    "cd '$data' && export KUMRO=e2e TERM=xterm-256color && bash -c 'set -m; \"\$0\"; s=\$?; while [ \$s = 148 ]; do echo STOPPED; read -r _; fg >/dev/null; s=\$?; done; echo EXIT=\$s; sleep 600' '$E2E_BIN'"
  tm set-option -t e2e status off >/dev/null
}

# The program under the pane's shells.
program_under_pane() {
  local pids
  pids=$(tm display -p -t e2e '#{pane_pid}')
  for ((depth = 0; depth < 4; depth++)); do
    for p in $pids; do
      [ "$(ps -o comm= -p "$p")" = kumro ] && { echo "$p"; return; }
    done
    pids=$(for p in $pids; do pgrep -P "$p"; done)
  done
}

pane_modes() { stty -a -F "$(tm display -p -t e2e '#{pane_tty}')" | tr ' ;' '\n\n'; }

# A stop while waiting for a key gives the shell's terminal back; the
# continue draws the whole screen again and keys are read as before.
start_under_job_control
wait_for "PRESS ANY KEY TO CONTINUE" && keys Space && wait_row 12 "ENTER OPTION  4" || finish
pid=$(program_under_pane)
[ -n "$pid" ] || { fail "no program process"; finish; }
kill -s TSTP "$pid"
wait_for "STOPPED" || finish
[ "$(ps -o stat= -p "$pid" | cut -c1)" = T ] || fail "SIGTSTP did not stop the program"
modes=$(pane_modes)
for mode in icanon echo isig icrnl; do
  grep -qx -- "$mode" <<<"$modes" || fail "stopped: terminal mode $mode not given back"
done
screen_text | grep -q "ENTER OPTION" && fail "stopped: the program's screen was left on the terminal"
keys Enter  # the shell continues the program in the foreground
wait_row 12 "ENTER OPTION  4" || fail "the screen was not drawn again after the continue"
wait_row 1 "PROGRAM VO001020 VERSION  6.04" || fail "the top of the screen was not drawn again"
modes=$(pane_modes)
grep -qx -- -icanon <<<"$modes" && grep -qx -- -echo <<<"$modes" || fail "continued: the terminal is not the program's again"
keys 1
wait_row 12 "ENTER OPTION  1" || fail "keys are not read after the continue"
keys C-x 0 Enter
wait_for "EXIT=0" || fail "leaving after a stop and a continue"

# A continue without a stop of its own (SIGSTOP from outside) draws the
# screen again too.
at_menu || finish
pid=$(program_pid)
kill -s STOP "$pid"
tm send-keys -t e2e -R
tm clear-history -t e2e
kill -s CONT "$pid"
wait_row 12 "ENTER OPTION  4" || fail "the screen was not drawn again after SIGSTOP and SIGCONT"
keys C-x 0 Enter
wait_for "EXIT=0" || fail "leaving after SIGSTOP and SIGCONT"

# Stops and continues while leaving, many times over: odd runs leave by the
# menu, the signals starting as the last key goes in (keys typed while the
# terminal is given back for a stop would be the shell's, so they go first);
# even runs leave by SIGTERM in the middle of the signals.
runs=${KUMRO_JOB_CONTROL_RUNS:-40}
crashes=0
for ((run = 1; run <= runs; run++)); do
  at_menu || { fail "run $run: the menu never came"; continue; }
  pid=$(program_pid)
  [ -n "$pid" ] || { fail "run $run: no program process"; continue; }
  expected=0
  if ((run % 2)); then
    keys C-x 0
    wait_row 12 "ENTER OPTION  0" || continue
    keys Enter
  else
    expected=143
  fi
  (
    # Stop and continue it until it is gone; end with a continue so that it
    # never stays stopped.
    while kill -s TSTP "$pid" 2>/dev/null; do
      kill -s CONT "$pid" 2>/dev/null
    done
  ) &
  blaster=$!
  ((run % 2)) || kill -s TERM "$pid"
  # A storm of signals slows the way out; 30 s tells a slow one from a hang.
  for ((i = 0; i < 300; i++)); do
    [ -n "$(exit_status)" ] && break
    kill -s CONT "$pid" 2>/dev/null
    sleep 0.1
  done
  kill "$blaster" 2>/dev/null
  wait "$blaster" 2>/dev/null
  status=$(exit_status)
  if [ "$status" != "$expected" ]; then
    crashes=$((crashes + 1))
    fail "run $run: the program ended with status '${status:-none}' (expected $expected) while leaving under" \
      "stop and continue signals (process: $(ps -o stat=,wchan= -p "$pid" 2>/dev/null || echo gone))"
    screen_text | tail -5 | sed 's/^/  | /'
  else
    for ((i = 0; i < 50; i++)); do
      [ -s "$E2E_WORK/stty.txt" ] && break
      sleep 0.1
    done
    modes=$(tr ' ' '\n' < "$E2E_WORK/stty.txt" 2>/dev/null)
    grep -qx icanon <<<"$modes" && grep -qx echo <<<"$modes" || fail "run $run: the terminal was not given back"
  fi
done
echo "leaving under stop and continue signals: $crashes of $runs runs failed"

finish
