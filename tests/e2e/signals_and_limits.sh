#!/usr/bin/env bash
# Signals and limits that once ended the program without giving the terminal
# back, in the real terminal:
# - a file-size limit (ulimit -f) reached while an order is completed: the
#   write fails as on a full disk, the error report says DISK IS FULL and names
#   the file, the terminal is given back and the exit status is 1 (not the
#   153 of the file-size-limit signal);
# - SIGQUIT while the program waits for a key in an order: the terminal is
#   given back, the unfinished order is dropped from ORDER.FLE as for SIGTERM,
#   and the exit status is 128 + 3;
# - a printer command starts with the file-size-limit signal at its default
#   action, not ignored as the program has it.
source "$(dirname "$0")/lib.sh" "$1"
"$E2E_BUILD/kumro-data" demo "$E2E_WORK" >/dev/null
"$E2E_BUILD/kumro-data" --dir "$E2E_WORK" set-system last_invoice=1000 >/dev/null
program="KUMRO=$E2E_WORK/ KUMRO_PRINTER=$E2E_WORK/PRINTED $E2E_BUILD/kumro"

# The shell's line editing and echo are back (the pane prints the modes after
# the exit line).
terminal_given_back() {
  for _ in $(seq 1 100); do
    e2e_screen | grep -qx "icanon echo *" && return 0
    sleep 0.05
  done
  echo "$1: the terminal modes were not given back" >&2
  e2e_screen >&2
  return 1
}

program_pid() { tmux -L "$E2E_SOCKET" display -p -t 0 '#{pane_pid}' | xargs -r pgrep -P | head -1; }

# One line of 1001 x 2 for account 12, so ORDER.FLE holds the page header and
# the line.
key_one_line() {
  e2e_wait_for "ENTER OPTION  0"
  e2e_keys 1 Enter
  e2e_begin_order 12
  e2e_keys 1001 Enter
  e2e_wait_for "F1=HELP F2=PROD-INFO"
  e2e_keys 2 Enter
  e2e_wait_for " 1│1001    │ALL-PURPOSE CLEANER 1 L  │2   │"
}

# A file-size limit of one block (1024 bytes): start-up only rewrites records
# that are there; the invoice's page header and line fit, its closing block
# does not.
e2e_start "ulimit -f 1; $program"
key_one_line
[ "$(wc -c <"$E2E_WORK/ORDER.FLE")" -lt 1024 ] || { echo "ORDER.FLE is past the limit already" >&2; exit 1; }
e2e_keys Enter
e2e_wait_for "F2=VOUCHERS F3=CREDITS F4=TAXES"
e2e_keys F10
e2e_wait_for "DISK IS FULL"
e2e_expect_row 3 "ERROR CODE =  61"
e2e_expect_row 5 "DEVICE=  CODE= 27"
e2e_expect_row 7 "DISK IS FULL"
e2e_expect_row 8 "ORDER.FLE: File too large"
e2e_expect_row 10 "PLEASE TURN ON THE PRINTER PRESS ENTER WHEN READY (OR S TO SKIP PRINT)"
e2e_keys S Enter
status=$(e2e_exit_status)
[ "$status" = 1 ] || { echo "file-size limit: exit status $status, expected 1" >&2; e2e_screen >&2; exit 1; }
terminal_given_back "file-size limit"
# The report stays readable in the shell's terminal.
e2e_screen | grep -qx "ORDER.FLE: File too large *" || { echo "the report was not left on the terminal" >&2; e2e_screen >&2; exit 1; }
[ ! -s "$E2E_WORK/ORDER.FLE" ] || { echo "the unfinished invoice was left in ORDER.FLE" >&2; exit 1; }
[ ! -e "$E2E_WORK/PRINTED" ] || { echo "a copy of an unfinished invoice was printed" >&2; exit 1; }
"$E2E_BUILD/kumro-data" --dir "$E2E_WORK" show-system | grep -q "last_invoice.*1000" ||
  { echo "the invoice number moved for an invoice that was never finished" >&2; exit 1; }

# SIGQUIT in the middle of an order, at the next stock number.
e2e_start "$program"
key_one_line
[ -s "$E2E_WORK/ORDER.FLE" ] || { echo "ORDER.FLE holds nothing of the order" >&2; exit 1; }
pid=$(program_pid)
[ -n "$pid" ] || { echo "no program process" >&2; exit 1; }
kill -s QUIT "$pid"
status=$(e2e_exit_status)
[ "$status" = 131 ] || { echo "SIGQUIT: exit status $status, expected 131" >&2; e2e_screen >&2; exit 1; }
terminal_given_back "SIGQUIT"
e2e_expect_absent "ALL-PURPOSE CLEANER"
[ -e "$E2E_WORK/ORDER.FLE" ] && [ ! -s "$E2E_WORK/ORDER.FLE" ] ||
  { echo "SIGQUIT: the unfinished order was not dropped from ORDER.FLE" >&2; exit 1; }
"$E2E_BUILD/kumro-data" --dir "$E2E_WORK" check >/dev/null || { echo "SIGQUIT: the data set does not check clean" >&2; exit 1; }
# A copy printed through a command that notes which signals it ignores.
e2e_start "KUMRO=$E2E_WORK/ KUMRO_PRINTER='|grep SigIgn /proc/self/status >$E2E_WORK/ignored; cat >/dev/null' $E2E_BUILD/kumro"
key_one_line
e2e_keys Enter
e2e_wait_for "F2=VOUCHERS F3=CREDITS F4=TAXES"
e2e_keys F10
e2e_wait_for "HOW MANY COPIES SHOULD BE PRINTED (0-9)?"
e2e_keys 1 Enter
e2e_wait_for "ENTER A NUMERIC ACCOUNT NUMBER"
mask=$(awk '{print $2}' "$E2E_WORK/ignored")
[ -n "$mask" ] || { echo "the printer command did not run" >&2; exit 1; }
# SIGXFSZ is signal 25: bit 24 of the mask.
(((0x$mask >> 24) & 1)) && { echo "the printer command starts with SIGXFSZ ignored (SigIgn $mask)" >&2; exit 1; }
e2e_keys Enter
e2e_wait_for "ENTER OPTION"
e2e_keys C-x 0 Enter
[ "$(e2e_exit_status)" = 0 ] || { echo "leaving after the printed copy" >&2; exit 1; }
echo "file-size limit and SIGQUIT: terminal given back, nothing unfinished kept; printer command with SIGXFSZ at default"
