#!/usr/bin/env bash
# What the real program refuses before it draws or writes anything: a terminal
# it cannot draw on (TERM=dumb, an unknown TERM), and a data set another
# program is working on. Each is one line on standard error, a non-zero exit
# status, and every file as it was.
# Usage: terminal_refusal.sh BUILD_DIR
source "$(dirname "$0")/lib.sh" "$1"
e2e_count_failures

DATA=$E2E_WORK/data
mkdir -p "$DATA"
"$(dirname "$E2E_BIN")/kumro-data" demo "$DATA" >/dev/null || fail "kumro-data demo failed"
echo "the last invoice" > "$DATA/ORDER.FLE"
sums() { (cd "$DATA" && md5sum ./* | sort); }

# Runs the program once with TERM=$1 in a pane; its standard error goes to
# $E2E_WORK/err.txt and its exit status to $E2E_WORK/status.txt.
run_once() {
  local term=$1 window=${2:-}
  rm -f "$E2E_WORK/err.txt" "$E2E_WORK/status.txt"
  local command="cd '$DATA' && env KUMRO=e2e TERM=$term '$E2E_BIN' 2>'$E2E_WORK/err.txt'; echo \$? >'$E2E_WORK/status.txt'; sleep 600"
  if [ -n "$window" ]; then
    tm new-window -d -t e2e "$command"
  else
    new_server
    tm -f /dev/null new-session -d -x 80 -y 25 -s e2e "$command"
  fi
  for ((i = 0; i < 100; i++)); do
    [ -s "$E2E_WORK/status.txt" ] && return 0
    sleep 0.1
  done
  fail "TERM=$term: the program did not end"
  return 1
}

before=$(sums)
for case in "dumb|kumro: TERM=dumb cannot move the cursor; the program needs a terminal type with cursor addressing (xterm, linux, ...)" \
            "no-such-terminal|kumro: TERM=no-such-terminal is not a terminal type the terminal database knows; the program needs one with cursor addressing (xterm, linux, ...)"; do
  term=${case%%|*}
  want=${case#*|}
  run_once "$term" || continue
  [ "$(cat "$E2E_WORK/status.txt")" = 2 ] || fail "TERM=$term: exit status $(cat "$E2E_WORK/status.txt"), expected 2"
  [ "$(cat "$E2E_WORK/err.txt")" = "$want" ] || fail "TERM=$term: said '$(cat "$E2E_WORK/err.txt")'"
  # Nothing was drawn: the pane shows no screen of the program.
  screen_text | grep -q "[A-Z]" && fail "TERM=$term: something was drawn"
  [ "$(sums)" = "$before" ] || fail "TERM=$term: a file was touched"
done

# A second program on a data set in use.
start_program xterm-256color "$DATA"
wait_for "ENTER OPTION" || finish
before=$(sums)
pid=$(program_pid)
run_once xterm-256color window
[ "$(cat "$E2E_WORK/status.txt")" = 1 ] || fail "second program: exit status $(cat "$E2E_WORK/status.txt"), expected 1"
want="kumro: the data set in $(cd "$DATA" && pwd -P) is in use by process $pid (kumro); only one program at a time may work on it"
[ "$(cat "$E2E_WORK/err.txt")" = "$want" ] || fail "second program said '$(cat "$E2E_WORK/err.txt")', expected '$want'"
[ "$(sums)" = "$before" ] || fail "the second program touched a file"
# The first one is undisturbed and leaves as usual.
keys C-x Enter
wait_for "EXIT=0"

finish
