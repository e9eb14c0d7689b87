#!/usr/bin/env bash
# The order the README walks through, on the demo data set: a unit line, the
# same product by the each (W prefix), a case with its handling charge, and
# the totals they give.
source "$(dirname "$0")/lib.sh" "$1"
"$E2E_BUILD/kumro-data" demo "$E2E_WORK" >/dev/null

e2e_start "KUMRO=./ $E2E_BUILD/kumro"
e2e_wait_for "ENTER OPTION  0"
e2e_keys 1 Enter
e2e_wait_for "ENTER A NUMERIC ACCOUNT NUMBER"
e2e_keys 1 2 Enter
e2e_wait_for "ENTER NAME"
e2e_keys "MARY SMITH" Enter
e2e_wait_for "ENTER STREET ADDRESS"
e2e_keys "5 OAK ST" Enter
e2e_wait_for "ENTER CITY, STATE AND POSTAL CODE"
e2e_keys "CHATHAM, IL 62629" Enter
e2e_wait_for "ENTER PHONE NUMBER"
e2e_keys "217 555-1234" Enter
e2e_wait_for "Esc=NO ORDER  F2=BEGIN"
e2e_expect_row 3 "│    NAME MARY SMITH                                   │GEN  .0625│INV#  1001  │"
e2e_expect_row 5 "│    CITY CHATHAM, IL 62629                            │VITA .0625│HDLG R +.050│"
e2e_keys F2
e2e_wait_for "Esc=ABORT  Enter=END ORDER"
# E1: a case of 6 at 16.20 / 19.20 / 27.00 / 40.50; one unit is a sixth.
e2e_keys E1 Enter
e2e_wait_for "F1=HELP F2=PROD-INFO"
e2e_expect_row 10 " 1│E1      │SHAMPOO HERBAL 400 ML    │0░░░│    │   2.70│   3.20│   4.50│   6.75│"
e2e_keys 2 Enter
e2e_wait_for " 1│E1      │SHAMPOO HERBAL 400 ML    │2   │   2│   5.40│   6.40│   9.00│  13.50│"
# WE1: the same product by the each, the cost 4.50 raised by 10 % to 4.95.
e2e_keys WE1 Enter
e2e_wait_for "F1=HELP F2=PROD-INFO"
e2e_keys 3 Enter
e2e_wait_for " 2│WE1     │SHAMPOO HERBAL 400 ML    │3   │   3│   8.10│   9.60│  14.85│  20.25│"
# W before a stock number that does not begin with E, A, X or Z finds nothing.
e2e_keys W1001 Enter
e2e_wait_for "STOCK NUMBER IS NOT ON FILE -"
e2e_keys Enter
e2e_wait_for "Esc=ABORT  Enter=END ORDER"
# 1005: one case of 4 at 30 / 36 / 47.60 / 71.40 with 1.50 handling a case.
e2e_keys 1005 Enter
e2e_wait_for "F1=HELP F2=PROD-INFO"
e2e_keys 1C Enter
e2e_wait_for " 3│1005    │LAUNDRY POWDER 5 KG      │1C  │   4│  30.00│  36.00│  49.10│  72.90│"
# Tax 106.65 x .0625 = 6.665625 -> 6.67; handling 5 % of 106.65 = 5.3325 -> 5.34.
e2e_expect_row 20 "│                                    │SUB-TOTAL│  43.50   52.00│  72.95│ 106.65│"
e2e_expect_row 21 "│                                    │SALES TAX│               │   6.67│       │"
e2e_expect_row 22 "│                                    │ HANDLING│               │   5.34│       │"
e2e_expect_row 23 "│                                    │    TOTAL│  43.50   52.00│  84.96│       │"
e2e_keys Escape
e2e_wait_for "ABORT ORDER"
e2e_keys Y Enter
e2e_wait_for "ENTER A NUMERIC ACCOUNT NUMBER"
e2e_keys Enter
e2e_wait_for "ENTER OPTION"
e2e_keys C-x 0 Enter
e2e_wait_for "EXITED:0"
echo "demo eaches end-to-end: passed"
