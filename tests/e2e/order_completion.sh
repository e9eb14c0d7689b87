#!/usr/bin/env bash
# Two orders in a row in the real terminal, each completed and printed to a
# file (invoices 1001 and 1002), then the last one reprinted from choice 2.
source "$(dirname "$0")/lib.sh" "$1"
"$E2E_BUILD/kumro-data" demo "$E2E_WORK" >/dev/null
"$E2E_BUILD/kumro-data" --dir "$E2E_WORK" set-system last_invoice=1000 >/dev/null

e2e_start "KUMRO=$E2E_WORK/ KUMRO_PRINTER=$E2E_WORK/PRINTED $E2E_BUILD/kumro"
e2e_wait_for "ENTER OPTION  0"
e2e_keys 1 Enter

key_order() {  # account, stock number, quantity, copies
  e2e_begin_order "$1"
  e2e_keys "$2" Enter
  e2e_wait_for "F1=HELP F2=PROD-INFO"
  e2e_keys "$3" Enter
  e2e_wait_for "Esc=ABORT  Enter=END ORDER"
  e2e_keys Enter
  e2e_wait_for "F2=VOUCHERS F3=CREDITS F4=TAXES"
  e2e_keys F10
  e2e_wait_for "HOW MANY COPIES SHOULD BE PRINTED (0-9)?"
  e2e_keys "$4" Enter
}

# 1001 x 2: 5.00 / 6.18 / 7.30 / 10.90; tax .69 on the retail value, handling
# 5 % of 10.90 -> .55: 8.54.
e2e_expect_row 3 "│    NAME                                              │GEN       │INV#  1001  │"
key_order 12 1001 2 1
e2e_wait_for "ENTER A NUMERIC ACCOUNT NUMBER"
e2e_expect_row 3 "│    NAME                                              │GEN       │INV#  1002  │"
key_order 13 1001 1 2
e2e_wait_for "ENTER A NUMERIC ACCOUNT NUMBER"
e2e_expect_row 3 "│    NAME                                              │GEN       │INV#  1003  │"
e2e_keys Enter
e2e_wait_for "ENTER OPTION"
e2e_keys C-x 2 Enter
e2e_wait_for "HOW MANY COPIES SHOULD BE PRINTED (0-9)?"
e2e_keys Enter
e2e_wait_for "ENTER OPTION  0"
e2e_keys C-x 0 Enter
e2e_wait_for "EXITED:0"

printed=$(cat "$E2E_WORK/PRINTED")
order=$(cat "$E2E_WORK/ORDER.FLE")
# One copy of 1001, two of 1002, then the reprint of 1002: four copies, each
# ending with the invoice's form feed line.
copies=$(grep -c $'^\f\r$' <<<"$printed")
[ "$copies" = 4 ] || { echo "expected 4 copies, got $copies" >&2; exit 1; }
grep -q "INVOICE  1001"$'\r' <<<"$printed" || { echo "invoice 1001 not printed" >&2; exit 1; }
[ "$(grep -c "INVOICE  1002"$'\r' <<<"$printed")" = 3 ] || { echo "invoice 1002 not printed 3 times" >&2; exit 1; }
grep -q "INVOICE  1002"$'\r' <<<"$order" || { echo "ORDER.FLE is not invoice 1002" >&2; exit 1; }
[ "$(tail -c 3 "$E2E_WORK/ORDER.FLE" | od -An -tx1 | tr -d ' \n')" = 0c0d0a ] ||
  { echo "ORDER.FLE does not end with its form feed" >&2; exit 1; }
for line in \
  "                                   SUB-TOTAL       5.00    6.18    7.30   10.90" \
  "                                   *ORDER TOTAL                   \$8.54"; do
  grep -qF -- "$line"$'\r' <<<"$printed" || { echo "print lacks: [$line]" >&2; exit 1; }
done
"$E2E_BUILD/kumro-data" --dir "$E2E_WORK" show-system | grep -q "last_invoice.*1002" ||
  { echo "last invoice not 1002" >&2; "$E2E_BUILD/kumro-data" --dir "$E2E_WORK" show-system >&2; exit 1; }
echo "order completion end-to-end: passed"
