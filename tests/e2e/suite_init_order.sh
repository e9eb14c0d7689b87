#!/usr/bin/env bash
# A suite data set made from nothing with kumro-data: init --suite gives the
# working date, import-accounts and import-products the account and product,
# and kumro-suite takes an order on it at once: the form shows the date and
# the account's customer, and a line of the product is priced.
source "$(dirname "$0")/lib.sh" "$1"
build=$(cd "$E2E_BUILD" && pwd)
data_tool="$build/kumro-data"
data=$E2E_WORK/data
run=$E2E_WORK/run
mkdir -p "$run"

fail() {
  echo "FAIL: $1" >&2
  e2e_screen >&2 || true
  exit 1
}

"$data_tool" --suite init "$data" --working-date 270315 >/dev/null
cat >"$E2E_WORK/accounts.csv" <<'CSV'
status,tax_code,name,street,city,state,zip,area_code,exchange,line,handling_rate,balance
9,Y,"RIVERA, ANA",12 MILL RD,PEORIA,IL,61602,309,555,4410,0,12.50
CSV
cat >"$E2E_WORK/products.csv" <<'CSV'
stock_no,description,on_hand,pv,bv,wholesale,srp,case_qty
1001,ALL-PURPOSE CLEANER 1 L,20,15.00,18.50,21.90,32.70,6
CSV
"$data_tool" --dir "$data" --suite import-accounts "$E2E_WORK/accounts.csv" >/dev/null
"$data_tool" --dir "$data" --suite import-products "$E2E_WORK/products.csv" >/dev/null
"$data_tool" --dir "$data" --suite set-system state=IL tax_general=0.0625 >/dev/null
# Leaving the suite program runs its menu program from the data directory.
printf '#!/bin/sh\necho MENU PROGRAM RAN\nexit 0\n' >"$data/ZE000010"
chmod +x "$data/ZE000010"

# ORDER.FLE goes to the directory the suite program runs in.
e2e_start "cd $run && KUMRO=$data/ KUMRO_PRINTER=$run/LPT1.PRN $build/kumro-suite"

e2e_wait_for "ENTER OPTION" || fail "no main menu"
e2e_keys C-x 1 Enter
e2e_wait_for "ENTER A NUMERIC ACCOUNT NUMBER" || fail "no account prompt"
e2e_keys C-x 1 Enter
e2e_wait_for "Esc=NO ORDER  F2=BEGIN" || fail "account 1 was not taken"
# The working date init stored (270315) and the account's customer, first
# name first.
e2e_screen | grep -qF "15MAR27" || fail "the form does not show the working date 15MAR27"
e2e_screen | grep -qF "ANA RIVERA" || fail "the form does not show the account's customer"
e2e_screen | grep -qF "12 MILL RD" || fail "the form does not show the account's street"
e2e_keys F2
e2e_wait_for "Esc=ABORT  Enter=END ORDER" || fail "the order did not begin"
# One case of 1001 at the wholesale values: 21.90 cost, 32.70 S.R.P.
e2e_keys 1001 Enter
e2e_wait_for "F1=HELP F2=PROD-INFO" || fail "1001 was not found"
e2e_keys 1C Enter
e2e_wait_for "ALL-PURPOSE CLEANER 1 L" || fail "the line was not shown"
e2e_wait_for "21.90" || fail "the line was not priced"
echo "suite_init_order: passed"
