#!/usr/bin/env bash
# DSYS.FLE replaced by a rename while the real program runs on the data set
# (cp DSYS.FLE x && mv x DSYS.FLE): a second program and kumro-data's writing
# commands are still refused, and the first program's next store of the
# system record stops with the error report naming DSYS.FLE, before it writes
# anything.
# Usage: data_set_replaced.sh BUILD_DIR
source "$(dirname "$0")/lib.sh" "$1"
e2e_count_failures

DATA=$E2E_WORK/data
mkdir -p "$DATA"
TOOL=$(dirname "$E2E_BIN")/kumro-data
"$TOOL" demo "$DATA" >/dev/null || fail "kumro-data demo failed"
sums() { (cd "$DATA" && md5sum ./* | sort); }

start_program xterm-256color "$DATA"
wait_row 12 "ENTER OPTION  0" || finish
pid=$(program_pid)
(cd "$DATA" && cp DSYS.FLE x && mv x DSYS.FLE) || fail "DSYS.FLE could not be replaced"
before=$(sums)

# A second program, in a second window of the same terminal.
rm -f "$E2E_WORK/err.txt" "$E2E_WORK/status.txt"
tm new-window -d -t e2e \
  "cd '$DATA' && env KUMRO=e2e TERM=xterm-256color '$E2E_BIN' 2>'$E2E_WORK/err.txt'; echo \$? >'$E2E_WORK/status.txt'; sleep 600"
for ((i = 0; i < 100; i++)); do
  [ -s "$E2E_WORK/status.txt" ] && break
  sleep 0.1
done
[ "$(cat "$E2E_WORK/status.txt" 2>/dev/null)" = 1 ] ||
  fail "second program: exit status '$(cat "$E2E_WORK/status.txt" 2>/dev/null)', expected 1"
want="kumro: the data set in $(cd "$DATA" && pwd -P) is in use by process $pid (kumro); only one program at a time may work on it"
[ "$(cat "$E2E_WORK/err.txt")" = "$want" ] || fail "second program said '$(cat "$E2E_WORK/err.txt")', expected '$want'"

# The data tool.
err=$("$TOOL" --dir "$DATA" set-system name=SECOND 2>&1 >/dev/null)
status=$?
[ "$status" = 1 ] || fail "kumro-data set-system: exit status $status, expected 1"
want="kumro-data: the data set in $(cd "$DATA" && pwd -P) is in use by process $pid (kumro); nothing was written: run this command when that program has ended"
[ "$err" = "$want" ] || fail "kumro-data set-system said '$err', expected '$want'"
[ "$(sums)" = "$before" ] || fail "a file was touched by the second program or the tool"

# The first program's next store: a working date at choice 3.
keys C-x 3 Enter
wait_for "DATE YYMMDD FORMAT?" || finish
keys 270104 Enter
wait_for "DSYS.FLE: replaced by another file while this program held it" || finish
wait_row 3 "ERROR CODE =  53"
wait_row 7 "?"
wait_row 8 "DSYS.FLE: replaced by another file while this program held it"
[ "$(sums)" = "$before" ] || fail "the first program wrote into the data set after DSYS.FLE was replaced"
keys S Enter
wait_for "EXIT=1" || finish
# Once it has ended, the data set is free.
"$TOOL" --dir "$DATA" set-system name=SECOND >/dev/null || fail "kumro-data set-system after the program ended"

finish
