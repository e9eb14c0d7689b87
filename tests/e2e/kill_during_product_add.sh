#!/usr/bin/env bash
# Killed (SIGKILL) at any point of adding a product, the program loses at
# most the order it was keying: the next start finds the product or not, the
# data set checks clean, and the killed order's ORDER.FLE is not reprinted.
# The kill is made at fixed points by strace: when the program writes the new
# product record, when it is about to rename the new PRODUCT.IDX into place,
# and after the add is done.
source "$(dirname "$0")/lib.sh" "$1"
e2e_require_strace

# The standalone edition keeps its files in the current directory, the pane's.
data=$E2E_WORK
program="env KUMRO=$data/ $E2E_BUILD/kumro"

# Menu choice 1, a cash customer, the lines begun, then F3 for a new product:
# stock number Z900, P.V. 2.5, B.V. 1, cost 10, S.R.P. 12.5, no handling,
# tax category 0, case quantity 1, group 7. The last Enter stores it.
key_new_product() {
  e2e_wait_for "ENTER OPTION  0"
  e2e_keys 1 Enter
  e2e_begin_order 12
  # A first line, so the order has written a line to ORDER.FLE.
  e2e_keys 1001 Enter
  e2e_wait_for "F1=HELP F2=PROD-INFO"
  e2e_keys 2 Enter
  e2e_wait_for " 1│1001    │ALL-PURPOSE CLEANER 1 L  │2   │"
  e2e_keys F3
  e2e_wait_for "ENTER STOCK NUMBER"
  e2e_keys Z900 Enter "KILLED CLEANER" Enter 2.5 Enter 1 Enter 10 Enter 12.5 Enter Enter 0 Enter Enter 7 Enter
}

# After the kill: a fresh start finds Z900 or not, as expected; the menu's
# reprint says there is no order; leaving is clean and so is the check.
check_after_kill() {
  local how=$1 expect_found=$2
  e2e_start "$program"
  e2e_wait_for "ENTER OPTION  0"
  e2e_keys 2 Enter
  e2e_wait_for "NO ORDER FOUND -"
  e2e_keys Enter
  e2e_wait_for "ENTER OPTION"
  e2e_keys 1 Enter
  e2e_begin_order 12
  e2e_keys Z900 Enter
  if [ "$expect_found" = yes ]; then
    e2e_wait_for "F1=HELP F2=PROD-INFO"
    e2e_wait_for " 1│Z900    │KILLED CLEANER"
    e2e_keys 1 Enter
    e2e_wait_for " 1│Z900    │KILLED CLEANER           │1   │"
  else
    e2e_wait_for "STOCK NUMBER IS NOT ON FILE"
    e2e_keys Enter
    e2e_wait_for "Esc=ABORT  Enter=END ORDER"
    e2e_expect_absent "KILLED CLEANER"
  fi
  e2e_keys Escape
  e2e_wait_for "ABORT ORDER (Y/N)?"
  e2e_keys C-x Y Enter
  e2e_wait_for "ENTER A NUMERIC ACCOUNT NUMBER"
  e2e_keys Enter
  e2e_wait_for "ENTER OPTION"
  e2e_keys C-x 0 Enter
  [ "$(e2e_exit_status)" = 0 ] || { echo "$how: leaving after the kill did not end with 0" >&2; exit 1; }
  local report
  if ! report=$("$E2E_BUILD/kumro-data" --dir "$data" check 2>&1); then
    echo "$how: the data set does not check clean after the kill:" >&2
    echo "$report" >&2
    exit 1
  fi
}

run_killed() {
  local how=$1 strace_args=$2 expect_found=$3 index_in_step=$4
  rm -f "$data"/*.FLE "$data"/*.IDX "$data"/*.new "$data"/LPT1.PRN
  "$E2E_BUILD/kumro-data" demo "$data" >/dev/null
  local before
  before=$(stat -c %s "$data/PRODUCT.FLE")
  if [ -n "$strace_args" ]; then
    e2e_start "strace -o /dev/null $strace_args $program"
    key_new_product
  else
    e2e_start "$program"
    key_new_product
    # The add is done when the line waits for Z900's quantity.
    e2e_wait_for "F1=HELP F2=PROD-INFO"
    local pid
    pid=$(tmux -L "$E2E_SOCKET" display -p -t 0 '#{pane_pid}' | xargs -r pgrep -P | head -1)
    kill -9 "$pid"
  fi
  local status
  status=$(e2e_exit_status) || exit 1
  [ "$status" = 137 ] || { echo "$how: expected the kill (status 137), got $status" >&2; e2e_screen >&2; exit 1; }
  local after
  after=$(stat -c %s "$data/PRODUCT.FLE")
  if [ "$expect_found" = yes ]; then
    [ "$after" = $((before + 68)) ] || { echo "$how: PRODUCT.FLE is $after bytes, expected $((before + 68))" >&2; exit 1; }
  else
    [ "$after" = "$before" ] || { echo "$how: PRODUCT.FLE is $after bytes, expected $before" >&2; exit 1; }
  fi
  # Before the next start, the check tells whether the index was left behind.
  local report
  report=$("$E2E_BUILD/kumro-data" --dir "$data" check 2>&1) || true
  if [ "$index_in_step" = yes ]; then
    [ "$report" = "no problems found" ] || { echo "$how: check before the restart: $report" >&2; exit 1; }
  else
    grep -q "PRODUCT.IDX is out of step" <<<"$report" || { echo "$how: index not out of step: $report" >&2; exit 1; }
  fi
  # The killed order left its first lines in ORDER.FLE, without the end.
  grep -q "ALL-PURPOSE CLEANER" "$data/ORDER.FLE" || { echo "$how: ORDER.FLE lacks the killed order's line" >&2; exit 1; }
  check_after_kill "$how" "$expect_found"
  echo "killed $how: passed"
}

# Before the record is written: the product is lost with the order.
run_killed "at the record write" "-P $data/PRODUCT.FLE -e trace=pwrite64 -e inject=pwrite64:signal=SIGKILL" no yes
# The record written, the index not yet renamed into place: the index is out
# of step and is rebuilt at the next start, which finds the product. The kill
# is at the flush of the new index, just before its rename: the start-up may
# rename an index it stamps (when the demo's files are two seconds old, as
# on a loaded machine), but only a change is flushed.
run_killed "at the index rename" "-P $data/PRODUCT.IDX.new -e trace=fsync -e inject=fsync:signal=SIGKILL" yes no
# Both done.
run_killed "after the add" "" yes yes
echo "kill during a product add: passed"
