#!/usr/bin/env bash
# An order keyed in the real terminal on the demo data set: header, a unit
# line and a case line, the totals block, and the lines in ORDER.FLE.
source "$(dirname "$0")/lib.sh" "$1"
"$E2E_BUILD/kumro-data" demo "$E2E_WORK" >/dev/null

e2e_start "KUMRO=$E2E_WORK/ $E2E_BUILD/kumro"
e2e_wait_for "ENTER OPTION  0"
e2e_keys 1 Enter
e2e_wait_for "ENTER A NUMERIC ACCOUNT NUMBER"
e2e_keys C-x 1 2 Enter
e2e_wait_for "ENTER NAME"
e2e_keys "MARY SMITH" Enter
e2e_wait_for "ENTER STREET ADDRESS"
e2e_keys "5 OAK ST" Enter
e2e_wait_for "ENTER CITY, STATE AND POSTAL CODE"
e2e_keys "SPRINGFIELD, IL 6270" Enter
e2e_wait_for "ENTER PHONE NUMBER"
e2e_keys "555-1234" Enter
e2e_wait_for "Esc=NO ORDER  F2=BEGIN"
e2e_expect_row 4 "│  STREET 5 OAK ST                                     │FOOD .0100│TYPE WHLSALE│"
e2e_keys F2
e2e_wait_for "Esc=ABORT  Enter=END ORDER"
# 1001: a case of 6 at 15 / 18.50 / 21.90 / 32.70; two units.
e2e_keys 1001 Enter
e2e_wait_for "F1=HELP F2=PROD-INFO"
e2e_keys 2 Enter
e2e_wait_for " 1│1001    │ALL-PURPOSE CLEANER 1 L  │2   │   2│   5.00│   6.18│   7.30│  10.90│"
# 5001: one case of 6 at 45 / 52.20 / 74.70 / 111.90.
e2e_keys 5001 Enter
e2e_wait_for "F1=HELP F2=PROD-INFO"
e2e_keys 1C Enter
e2e_wait_for " 2│5001    │MULTIVITAMIN 90 TABLETS  │1C  │   6│  45.00│  52.20│  74.70│ 111.90│"
# Tax on retail: 10.90 x .0625 -> .69, 111.90 x .0625 -> 7.00; handling 5 % of 122.80 retail.
e2e_expect_row 20 "│                                    │SUB-TOTAL│  50.00   58.38│  82.00│ 122.80│"
e2e_expect_row 21 "│                                    │SALES TAX│               │   7.69│       │"
e2e_expect_row 22 "│                                    │ HANDLING│               │   6.14│       │"
e2e_expect_row 23 "│                                    │    TOTAL│  50.00   58.38│  95.83│       │"
# An empty stock number ends the lines; F10 ends completion with no copies, and
# Enter on the next account goes back to the menu.
e2e_keys Enter
e2e_wait_for "F2=VOUCHERS F3=CREDITS"
e2e_keys F10
e2e_wait_for "HOW MANY COPIES SHOULD BE PRINTED (0-9)?"
e2e_keys 0 Enter
e2e_wait_for "ENTER A NUMERIC ACCOUNT NUMBER"
e2e_keys Enter
e2e_wait_for "ENTER OPTION"
e2e_keys C-x 0 Enter
e2e_wait_for "EXITED:0"

order=$(tr -d '\r' < "$E2E_WORK/ORDER.FLE")
for line in \
  "    2 1001     ALL-PURPOSE CLEANER 1 L             5.00    6.18    7.30   10.90" \
  "   1C 5001     MULTIVITAMIN 90 TABLETS            45.00   52.20   74.70  111.90"; do
  grep -qxF -- "$line" <<<"$order" || { echo "ORDER.FLE lacks: [$line]" >&2; echo "$order" >&2; exit 1; }
done
echo "order entry end-to-end: passed"
