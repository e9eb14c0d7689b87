#!/usr/bin/env bash
# Killed (SIGKILL) while an order is completed, the program never gives one
# invoice number to two invoices, and never loses the finished one without a
# word: the next start stores a number left unstored and says so, says when
# the invoice reached no printer, and numbers the next order after it. The
# kill is made at fixed points by strace: at the store of the invoice number
# in DSYS.FLE, between the first and the second copy, and at the tax-log
# write (the suite edition, for an account of tax code Z). A damaged last
# invoice number is refused at start with one line and status 1.
source "$(dirname "$0")/lib.sh" "$1"
e2e_require_strace

data=$E2E_WORK
printer=$data/LPT1.PRN
data_tool="$E2E_BUILD/kumro-data"

# The program of the edition ($1: kumro or kumro-suite), under strace when
# its arguments are given.
program() {
  local binary=$1 strace_args=${2:-}
  local run="env KUMRO=$data/ KUMRO_PRINTER=$printer $E2E_BUILD/$binary"
  if [ -n "$strace_args" ]; then
    echo "strace -o /dev/null $strace_args $run"
  else
    echo "$run"
  fi
}

# One order of two 1001 at the demo's account 12 (standalone) or at the
# suite's account 2, up to F10, and the copies question answered unless no
# number of copies is given (the kill comes before it). In the suite, $3
# "carried" when the account's balance is no longer 0 (an order was posted).
key_order() {
  local edition=$1 copies=$2 balance=${3:-}
  e2e_wait_for "ENTER OPTION"
  e2e_keys C-x 1 Enter
  if [ "$edition" = suite ]; then
    e2e_wait_for "ENTER A NUMERIC ACCOUNT NUMBER"
    e2e_keys C-x 2 Enter
    e2e_wait_for "Esc=NO ORDER  F2=BEGIN"
    e2e_keys F2
    e2e_wait_for "Esc=ABORT  Enter=END ORDER"
    # After the first order the account carries its balance, which is not
    # printed.
    if [ "$balance" = carried ]; then
      e2e_keys 1001 Enter
      e2e_wait_for "F1=HELP F2=PROD-INFO"
      e2e_keys 2 Enter
      e2e_wait_for "Esc=ABORT  Enter=END ORDER"
      e2e_keys Enter
      e2e_wait_for "PRINT PREV BALANCE"
      e2e_keys N Enter
      e2e_wait_for "F2=VOUCHERS F3=CREDITS F4=TAXES"
      e2e_keys F10
    else
      e2e_one_line_to_completion
    fi
  else
    e2e_begin_order 12
    e2e_one_line_to_completion
  fi
  [ -n "$copies" ] || return 0
  e2e_wait_for "HOW MANY COPIES SHOULD BE PRINTED (0-9)?"
  e2e_keys "$copies" Enter
}

# The invoice numbers in the printer's file, one a copy.
printed_numbers() { [ -e "$printer" ] || return 0; grep -a -o 'INVOICE  *[0-9]*'$'\r' "$printer" | tr -d '\r' | awk '{print $2}' || true; }

run_killed() {
  local how=$1 edition=$2 strace_args=$3 unstored=$4 copies_asked=$5 copies_before=$6
  rm -f "$data"/*.FLE "$data"/*.IDX "$data"/*.new "$data"/*.UNP "$printer"
  local binary=kumro
  if [ "$edition" = suite ]; then
    binary=kumro-suite
    "$data_tool" --suite demo "$data" >/dev/null
    # Account 2 taxed by the code Z: its order appends to the tax log.
    printf 'Z' | dd of="$data/ACCOUNTS.FLE" bs=1 seek=$((128 + 1)) conv=notrunc status=none
    # Leaving the suite runs its menu program from the data directory.
    printf '#!/bin/sh\nexit 0\n' >"$data/ZE000010"
    chmod +x "$data/ZE000010"
  else
    "$data_tool" demo "$data" >/dev/null
  fi
  "$data_tool" --dir "$data" set-system last_invoice=1000 >/dev/null

  e2e_start "$(program $binary "$strace_args")"
  key_order "$edition" "$copies_asked"
  local status
  status=$(e2e_exit_status) || exit 1
  [ "$status" = 137 ] || e2e_fail "$how: expected the kill (status 137), got $status"
  grep -aq "INVOICE  1001"$'\r' "$data/ORDER.FLE" || e2e_fail "$how: ORDER.FLE is not the finished invoice 1001"
  [ "$(tail -c 3 "$data/ORDER.FLE" | od -An -tx1 | tr -d ' \n')" = 0c0d0a ] ||
    e2e_fail "$how: ORDER.FLE does not end with its form feed"
  [ "$(printed_numbers | wc -l)" = "$copies_before" ] || e2e_fail "$how: expected $copies_before copies before the kill"

  # Before the next start: the check names a number left unstored.
  local check_args=(--dir "$data" check)
  [ "$edition" = suite ] && check_args=(--suite "${check_args[@]}")
  local report
  report=$(cd "$data" && "$data_tool" "${check_args[@]}" 2>&1) || true
  if [ "$unstored" = yes ]; then
    local expected="ORDER.FLE holds finished invoice 1001, above the last invoice number 1000 in DSYS.FLE"
    grep -qF "$expected" <<<"$report" || e2e_fail "$how: check does not report the unstored number: $report"
  else
    [ "$report" = "no problems found" ] || e2e_fail "$how: check before the restart: $report"
  fi

  # The next start: the repair is said, and so is an invoice no copy reached.
  e2e_start "$(program $binary)"
  if [ "$unstored" = yes ]; then
    e2e_wait_for "LAST INVOICE NUMBER SET TO 1001 FROM ORDER.FLE (WAS 1000)"
    e2e_keys Enter
  fi
  e2e_wait_for "ENTER OPTION  0"
  if [ "$copies_before" = 0 ]; then
    e2e_wait_for "INVOICE 1001 WAS NOT PRINTED - CHOICE 2 OF THE MENU PRINTS IT"
    e2e_keys C-x 2 Enter
    e2e_wait_for "HOW MANY COPIES SHOULD BE PRINTED (0-9)?"
    e2e_keys Enter
    e2e_wait_for "ENTER OPTION  0"
  else
    e2e_expect_absent "WAS NOT PRINTED"
  fi
  # The next order is 1002, and begins without a question.
  key_order "$edition" 1 carried
  e2e_wait_for "ENTER A NUMERIC ACCOUNT NUMBER"
  e2e_wait_for "INV#  1003"
  e2e_keys Enter
  e2e_wait_for "ENTER OPTION"
  e2e_keys C-x 0 Enter
  [ "$(e2e_exit_status)" = 0 ] || e2e_fail "$how: leaving after the kill did not end with 0"

  # Every number printed once per invoice: 1001's copies, then one of 1002.
  local numbers
  numbers=$(printed_numbers | uniq -c | awk '{print $2}' | tr '\n' ' ')
  [ "$numbers" = "1001 1002 " ] || e2e_fail "$how: printed invoice numbers: $(printed_numbers | tr '\n' ' ')"
  "$data_tool" --dir "$data" show-system | grep -q "last_invoice.*1002" || e2e_fail "$how: last invoice not 1002"
  report=$(cd "$data" && "$data_tool" "${check_args[@]}" 2>&1) || e2e_fail "$how: check after the restart: $report"
  echo "killed $how: passed"
}

# The number's store in DSYS.FLE at F10 (its second write of the run; the
# first is the working date at start-up): ORDER.FLE is finished and closed,
# the number not stored, no copies asked for. The next start takes the
# number from ORDER.FLE.
run_killed "at the invoice number's store" standalone \
  "-P $data/DSYS.FLE -e trace=pwrite64 -e inject=pwrite64:signal=SIGKILL:when=2" yes "" 0
# The second copy's open of the printer file: one copy printed, the number
# stored; nothing to repair and nothing left unprinted.
run_killed "between the first and the second copy" standalone \
  "-P $printer -e trace=openat -e inject=openat:signal=SIGKILL:when=2" no 2 1
# The tax log's write (suite, code Z), made before the copies: the number is
# stored; the invoice reached no printer, and the next start says so.
run_killed "at the tax-log write" suite \
  "-P $data/TAX.FLE -e trace=write -e inject=write:signal=SIGKILL" no "" 0

# A damaged last invoice number (ff ff 7f ff reads as 1.7e38): one line on
# standard error, status 1, nothing written.
rm -f "$data"/*.FLE "$data"/*.IDX "$data"/*.UNP "$data"/ZE000010 "$printer"
"$data_tool" demo "$data" >/dev/null
printf '\xff\xff\x7f\xff' | dd of="$data/DSYS.FLE" bs=1 seek=118 conv=notrunc status=none
printf 'D1\r\nD2\r\nD3\r\nD4\r\n \r\n04JAN27 INVOICE  1001\r\n\f\r\n' >"$data/ORDER.FLE"
data_set() { (cd "$data" && ls -l --time-style=+%s.%N -- *.FLE *.IDX && md5sum -- *.FLE *.IDX); }
before=$(data_set)
e2e_start "$(program kumro) 2>$data/refusal.txt"
[ "$(e2e_exit_status)" = 1 ] || e2e_fail "a damaged last invoice number did not end with status 1"
expected="kumro: DSYS.FLE: the last invoice number (sys_last_invoice) is 1.70141e+38, not a whole number from 0 to 32767; set it with kumro-data set-system last_invoice=N"
[ "$(cat "$data/refusal.txt")" = "$expected" ] || e2e_fail "refusal: $(cat "$data/refusal.txt")"
after=$(data_set)
[ "$before" = "$after" ] || e2e_fail "the refused start changed the data set"
echo "kill during completion: passed"
