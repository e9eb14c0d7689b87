#!/usr/bin/env bash
# Killed (SIGKILL) while the sales journal's transaction is being written,
# the journal opens afterwards and holds the invoice wholly or not at all;
# killed after the transaction (at the copy), it holds it whole. Either way
# the chain checks whole and journal-repair brings the journal up to
# ORDER.FLE. The kill is made by strace at a write into SALES.DB's write-ahead
# log (its first, and a later one before the commit) and at the copy's write.
source "$(dirname "$0")/lib.sh" "$1"
e2e_require_strace

data=$E2E_WORK
program="env KUMRO=$data/ KUMRO_PRINTER=$data/PRINTED $E2E_BUILD/kumro"

# From the menu: an order of 1001 x 2 for account 12, finished with F10, and
# one copy asked for.
key_order() {
  e2e_wait_for "ENTER OPTION  0"
  e2e_keys 1 Enter
  e2e_begin_order 12
  e2e_one_line_to_completion
}

tool() { "$E2E_BUILD/kumro-data" --dir "$data" "$@"; }

run_killed() {
  local how=$1 strace_args=$2 entries=$3
  # Whether the program lives to the copies question.
  local copies=no
  [ "$entries" = 2 ] && copies=yes
  rm -f "$data"/*.FLE "$data"/*.IDX "$data"/SALES.DB* "$data"/PRINTED
  tool demo >/dev/null
  # Without the demo's journal: this one begins with invoice 1001.
  rm -f "$data"/SALES.DB*
  tool set-system last_invoice=1000 >/dev/null
  # Invoice 1001 finished and journaled as any day's work leaves it.
  e2e_start "$program"
  key_order
  e2e_wait_for "HOW MANY COPIES SHOULD BE PRINTED (0-9)?"
  e2e_keys Enter
  e2e_wait_for "ENTER A NUMERIC ACCOUNT NUMBER"
  e2e_keys Enter
  e2e_wait_for "ENTER OPTION"
  e2e_keys C-x 0 Enter
  [ "$(e2e_exit_status)" = 0 ] || { echo "$how: the first order did not end with 0" >&2; exit 1; }
  # Invoice 1002, killed on the way.
  e2e_start "strace -f -o /dev/null $strace_args $program"
  key_order
  if [ "$copies" = yes ]; then
    e2e_wait_for "HOW MANY COPIES SHOULD BE PRINTED (0-9)?"
    e2e_keys Enter
  fi
  local status
  status=$(e2e_exit_status) || exit 1
  [ "$status" = 137 ] || { echo "$how: expected the kill (status 137), got $status" >&2; e2e_screen >&2; exit 1; }
  grep -q "INVOICE  1002"$'\r' "$data/ORDER.FLE" || { echo "$how: ORDER.FLE is not invoice 1002" >&2; exit 1; }

  local verdict
  verdict=$(tool verify-journal) || { echo "$how: verify-journal failed: $verdict" >&2; exit 1; }
  [ "$verdict" = "SALES.DB: $entries invoice entr$([ "$entries" = 1 ] && echo y || echo ies), the chain is whole" ] ||
    { echo "$how: verify-journal says: $verdict" >&2; exit 1; }
  local listed
  listed=$(tool invoices | tail -n +2 | awk '{print $1}' | tr '\n' ' ')
  if [ "$entries" = 1 ]; then
    [ "$listed" = "1001 " ] || { echo "$how: the journal lists [$listed]" >&2; exit 1; }
  else
    [ "$listed" = "1001 1002 " ] || { echo "$how: the journal lists [$listed]" >&2; exit 1; }
    # Whole: its line and its figures, not only its number.
    tool invoice 1002 --raw | cmp -s - "$data/ORDER.FLE" || { echo "$how: 1002's text differs" >&2; exit 1; }
    tool invoices | grep -q "^   1002 .*      0$" || { echo "$how: 1002 not listed with no copy" >&2; exit 1; }
  fi
  # The number is stored after the journal: a kill in the journal's
  # transaction leaves it unstored, which check names and the next start
  # stores.
  local report
  if [ "$entries" = 1 ]; then
    report=$(tool check 2>&1) && { echo "$how: check found nothing after the kill" >&2; exit 1; }
    grep -qF "ORDER.FLE holds finished invoice 1002, above the last invoice number 1001 in DSYS.FLE" <<<"$report" ||
      { echo "$how: check after the kill: $report" >&2; exit 1; }
  else
    report=$(tool check 2>&1) || { echo "$how: check after the kill: $report" >&2; exit 1; }
  fi
  local repair
  repair=$(tool journal-repair) || { echo "$how: journal-repair failed: $repair" >&2; exit 1; }
  if [ "$entries" = 1 ]; then
    grep -q "^added invoice 1002 of " <<<"$repair" || { echo "$how: journal-repair: $repair" >&2; exit 1; }
  else
    grep -q "^invoice 1002 of .* is in SALES.DB already" <<<"$repair" || { echo "$how: journal-repair: $repair" >&2; exit 1; }
  fi
  tool invoice 1002 --raw | cmp -s - "$data/ORDER.FLE" || { echo "$how: 1002 not given back" >&2; exit 1; }
  if [ "$entries" = 1 ]; then
    # The next start stores 1002; then the data set checks clean.
    e2e_start "$program"
    e2e_wait_for "LAST INVOICE NUMBER SET TO 1002 FROM ORDER.FLE (WAS 1001)"
    e2e_keys Enter
    e2e_wait_for "ENTER OPTION  0"
    e2e_keys C-x 0 Enter
    [ "$(e2e_exit_status)" = 0 ] || { echo "$how: leaving after the repair did not end with 0" >&2; exit 1; }
    report=$(tool check 2>&1) || { echo "$how: check after the next start: $report" >&2; exit 1; }
  fi
  echo "killed $how: passed"
}

wal="-P $data/SALES.DB-wal -e trace=pwrite64 -e inject=pwrite64:signal=SIGKILL"
run_killed "at the journal's first write" "$wal" 1
run_killed "at a later write of the journal's transaction" "$wal:when=3" 1
run_killed "at the copy, after the journal" "-P $data/PRINTED -e trace=write -e inject=write:signal=SIGKILL" 2
echo "kill during the journal's transaction: passed"
