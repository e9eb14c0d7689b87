#!/usr/bin/env bash
# A printer command that never reads (KUMRO_PRINTER='|sleep 1000') in the real
# terminal: Esc at the copy brings the printer question at once and leaves no
# process of the command behind; a termination signal during the copy ends
# the program at once, the command with it, the terminal given back and the
# finished invoice whole in ORDER.FLE.
source "$(dirname "$0")/lib.sh" "$1"
"$E2E_BUILD/kumro-data" demo "$E2E_WORK" >/dev/null

fail() { echo "printer hang: $*" >&2; e2e_screen >&2; exit 1; }
program_pid() { tmux -L "$E2E_SOCKET" display -p -t 0 '#{pane_pid}' | xargs -r pgrep -P | head -1; }
# The printer command's processes: the program's children and theirs.
command_pids() {
  local child
  for child in $(pgrep -P "$1"); do
    echo "$child"
    pgrep -P "$child" || true
  done
}
# Gone, or a zombie its new parent has not reaped yet.
gone() {
  local pid state
  for pid in "$@"; do
    state=$(sed -n 's/^[0-9]* (.*) \(.\).*/\1/p' "/proc/$pid/stat" 2>/dev/null || true)
    [ -z "$state" ] || [ "$state" = Z ] || return 1
  done
}
# Waits until the program has started the printer command; prints its pids.
wait_for_command() {
  local pids
  for _ in $(seq 1 100); do
    pids=$(command_pids "$1")
    [ -n "$pids" ] && { echo "$pids"; return 0; }
    sleep 0.05
  done
  fail "the printer command never started"
}

# From the menu to one copy of a finished order on its way; "unprinted" when
# the last invoice reached no printer, so the new order is asked for first.
order_to_the_copy() {
  e2e_wait_for "ENTER OPTION  0"
  e2e_keys 1 Enter
  if [ "${1:-}" = unprinted ]; then
    e2e_wait_for "INVOICE 1001 WAS NOT PRINTED. BEGIN A NEW ORDER ANYWAY? (Y/N)"
    e2e_keys Y Enter
  fi
  e2e_begin_order 12
  e2e_one_line_to_completion
  e2e_wait_for "HOW MANY COPIES SHOULD BE PRINTED (0-9)?"
  e2e_keys 1 Enter
}

e2e_start "KUMRO=$E2E_WORK/ KUMRO_PRINTER='|sleep 1000' $E2E_BUILD/kumro"
order_to_the_copy
kumro=$(program_pid)
[ -n "$kumro" ] || fail "no program process"
pids=$(wait_for_command "$kumro")

# A key typed while the copy hangs, then Esc: the question within a second,
# with the reason in the info box; the key typed before it is no answer.
e2e_keys Y
sleep 0.2
e2e_keys Escape
asked=0
for _ in $(seq 1 20); do
  if e2e_screen | grep -qF "IS PRINTER READY (Y/N)?"; then asked=1; break; fi
  sleep 0.05
done
[ "$asked" = 1 ] || fail "no printer question within a second of Esc"
e2e_screen | grep -qF "sleep 1000: the printer command di" || fail "the reason is not in the info box"
for _ in $(seq 1 20); do gone $pids && break; sleep 0.05; done
gone $pids || fail "the printer command is still running: $(ps -o pid,stat,args -p "$(echo $pids | tr ' ' ,)")"
sleep 0.3
e2e_screen | grep -qF "IS PRINTER READY (Y/N)?" || fail "the question did not wait for its answer"
[ -z "$(command_pids "$kumro")" ] || fail "the copy was started again without an answer"

# "Y" prints again, and hangs again; a termination signal now ends it all.
e2e_keys Y Enter
pids=$(wait_for_command "$kumro")
kill -TERM "$kumro"
e2e_wait_for "EXITED:143"
e2e_screen | grep -qx "icanon echo *" || fail "the terminal modes were not given back"
e2e_screen | grep -qF "HOW MANY COPIES" && fail "the program's screen was left behind"
for _ in $(seq 1 20); do gone $pids && break; sleep 0.05; done
gone $pids || fail "the printer command outlived the program"
[ "$(tail -c 3 "$E2E_WORK/ORDER.FLE" | od -An -tx1 | tr -d ' \n')" = 0c0d0a ] ||
  fail "ORDER.FLE is not the whole invoice"
grep -q "INVOICE" "$E2E_WORK/ORDER.FLE" || fail "ORDER.FLE lost the invoice"
# Nothing keyed: KUMRO_PRINTER_TIMEOUT seconds with nothing read stop the copy.
e2e_start "KUMRO=$E2E_WORK/ KUMRO_PRINTER='|sleep 1000' KUMRO_PRINTER_TIMEOUT=1 $E2E_BUILD/kumro"
order_to_the_copy unprinted
started=$(date +%s%N)
e2e_wait_for "IS PRINTER READY (Y/N)?"
waited_ms=$((($(date +%s%N) - started) / 1000000))
[ "$waited_ms" -ge 900 ] || fail "the copy was stopped after $waited_ms ms, before its time limit"
e2e_screen | grep -qF "sleep 1000: the printer command di" || fail "the reason is not in the info box"
echo "printer hang end-to-end: passed"
