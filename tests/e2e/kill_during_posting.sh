#!/usr/bin/env bash
# Killed (SIGKILL) while a finished suite order is posted, the program leaves
# a data set that the next start never makes worse: the finished invoice
# stays in ORDER.FLE, the stock booked by its lines stays, nothing posted is
# taken back, and the only thing the next start writes is the invoice
# number left unstored, which it says (the data tool's check names it before,
# and the saved-order count left behind the entries written). The order is account 2's (sponsored by account 1) with the audit
# trail on; the kill is made by strace at two points of the posting: the
# sponsor's saved-order entry (SORDER.FLE's second write), and the system
# record's store right after the posting (DSYS.FLE's last write but one up
# to the copies question in a run that is not killed; the last is the
# invoice number's store before the copies).
source "$(dirname "$0")/lib.sh" "$1"
e2e_require_strace

data=$E2E_WORK
printer=$data/LPT1.PRN
data_tool="$E2E_BUILD/kumro-data"

program() {
  local strace_args=${1:-}
  local run="env KUMRO=$data/ KUMRO_PRINTER=$printer $E2E_BUILD/kumro-suite"
  if [ -n "$strace_args" ]; then
    echo "strace $strace_args $run"
  else
    echo "$run"
  fi
}

# The suite demo with the audit trail on (character 6 of the options), the
# last invoice 1000, and a menu program that ends at once.
make_data_set() {
  rm -f "$data"/*.FLE "$data"/*.IDX "$data"/*.UNP "$data"/*.DB "$printer" "$data"/ZE000010
  "$data_tool" --suite demo "$data" >/dev/null
  printf 'Y' | dd of="$data/DSYS.FLE" bs=1 seek=$((148 + 5)) conv=notrunc status=none
  "$data_tool" --dir "$data" set-system last_invoice=1000 >/dev/null
  rm -f "$data/ZE000010"
  printf '#!/bin/sh\nexit 0\n' >"$data/ZE000010"
  chmod +x "$data/ZE000010"
}

# Account 2's order of two 1001, up to F10 (the posting follows).
key_order() {
  e2e_wait_for "ENTER OPTION"
  e2e_keys C-x 1 Enter
  e2e_wait_for "ENTER A NUMERIC ACCOUNT NUMBER"
  e2e_keys C-x 2 Enter
  e2e_wait_for "Esc=NO ORDER  F2=BEGIN"
  e2e_keys F2
  e2e_wait_for "Esc=ABORT  Enter=END ORDER"
  e2e_one_line_to_completion
}

# Every data file's bytes, DSYS.FLE's last invoice number (bytes 118-121)
# left out, and ORDER.FLE.
data_set() {
  (
    cd "$data" || exit 1
    for f in *.FLE; do
      if [ "$f" = DSYS.FLE ]; then
        printf '%s ' "$f"
        { head -c 118 "$f"; tail -c +123 "$f"; } | md5sum
      else
        printf '%s ' "$f"
        md5sum <"$f"
      fi
    done
  )
}

# The writes of DSYS.FLE in a run that is not killed, up to the copies
# question (the posting's store, then the invoice number's), into $writes.
count_dsys_writes() {
  make_data_set
  local log=$data/strace.log
  e2e_start "$(program "-o $log -P $data/DSYS.FLE -e trace=pwrite64")"
  key_order
  e2e_wait_for "HOW MANY COPIES SHOULD BE PRINTED (0-9)?"
  writes=$(grep -c '^pwrite64(' "$log")
  e2e_keys 0 Enter
  e2e_wait_for "ENTER A NUMERIC ACCOUNT NUMBER"
  e2e_keys Enter
  e2e_wait_for "ENTER OPTION"
  e2e_keys C-x 0 Enter
  [ "$(e2e_exit_status)" = 0 ] || e2e_fail "the run without a kill did not end with 0"
  rm -f "$log"
}

# $3: the saved-order entries written before the kill.
run_killed() {
  local how=$1 strace_args=$2 entries=$3
  make_data_set
  local accounts_before
  accounts_before=$(md5sum <"$data/ACCOUNTS.FLE")
  e2e_start "$(program "-o /dev/null $strace_args")"
  key_order
  local status
  status=$(e2e_exit_status) || exit 1
  [ "$status" = 137 ] || e2e_fail "$how: expected the kill (status 137), got $status"
  grep -aq "INVOICE  1001"$'\r' "$data/ORDER.FLE" || e2e_fail "$how: ORDER.FLE is not the finished invoice 1001"
  [ "$(tail -c 3 "$data/ORDER.FLE" | od -An -tx1 | tr -d ' \n')" = 0c0d0a ] ||
    e2e_fail "$how: ORDER.FLE does not end with its form feed"
  # The posting had begun: account 2 holds the order.
  [ "$(md5sum <"$data/ACCOUNTS.FLE")" != "$accounts_before" ] || e2e_fail "$how: nothing was posted before the kill"
  [ "$(stat -c %s "$data/SORDER.FLE")" = $((entries * 32)) ] || e2e_fail "$how: expected $entries saved-order entries"

  # The check names the invoice number left unstored and the saved-order
  # count behind the entries written.
  local report
  report=$(cd "$data" && "$data_tool" --suite --dir "$data" check 2>&1) || true
  grep -qF "finished invoice 1001, above the last invoice number 1000 in DSYS.FLE" <<<"$report" ||
    e2e_fail "$how: check does not report the unstored number: $report"
  grep -qF "sys_saved_order_count is 0" <<<"$report" ||
    e2e_fail "$how: check does not report the saved-order count: $report"

  # The next start stores the number, says so, and changes nothing else.
  local before after
  before=$(data_set)
  e2e_start "$(program)"
  e2e_wait_for "LAST INVOICE NUMBER SET TO 1001 FROM ORDER.FLE (WAS 1000)"
  e2e_keys Enter
  e2e_wait_for "ENTER OPTION"
  e2e_keys C-x 0 Enter
  [ "$(e2e_exit_status)" = 0 ] || e2e_fail "$how: leaving after the kill did not end with 0"
  after=$(data_set)
  [ "$before" = "$after" ] || e2e_fail "$how: the next start changed the data set:"$'\n'"$(diff <(echo "$before") <(echo "$after"))"
  "$data_tool" --dir "$data" show-system | grep -q "last_invoice.*1001" || e2e_fail "$how: last invoice not 1001"
  echo "killed $how: passed"
}

run_killed "at the sponsor's saved-order entry" \
  "-P $data/SORDER.FLE -e trace=pwrite64 -e inject=pwrite64:signal=SIGKILL:when=2" 1
count_dsys_writes
[ "$writes" -ge 2 ] || e2e_fail "DSYS.FLE was written $writes times in a whole run"
run_killed "at the system record's store after the posting" \
  "-P $data/DSYS.FLE -e trace=pwrite64 -e inject=pwrite64:signal=SIGKILL:when=$((writes - 1))" 2
echo "kill during posting: passed"
