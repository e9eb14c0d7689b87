#!/usr/bin/env bash
# The real program at 80 x 25: the main menu as laid out, Esc and Enter on the
# proposed choice, leaving with 0, and the report when KUMRO is missing.
source "$(dirname "$0")/lib.sh" "$1"
bin="$E2E_BUILD/kumro"

# An Oregon distributor without tax rates: no warning, "0" proposed.
if [ -x "$E2E_BUILD/kumro-data" ]; then
  "$E2E_BUILD/kumro-data" init "$E2E_WORK" >/dev/null
  "$E2E_BUILD/kumro-data" --dir "$E2E_WORK" set-system "name=ACME HOME PRODUCTS" state=OR >/dev/null
  heading="ACME HOME PRODUCTS                ORDER ENTRY"
else
  heading="                                  ORDER ENTRY"
  state_warning=1
fi

e2e_start "KUMRO=$E2E_WORK/ $bin"
e2e_wait_for "ENTER OPTION"
if [ "${state_warning:-0}" = 1 ]; then
  e2e_wait_for "PRESS ANY KEY TO CONTINUE"
  e2e_keys F5
  e2e_wait_for "ENTER OPTION  4"
  e2e_keys C-x
fi
e2e_expect_row 1 "PROGRAM VO001020 VERSION  6.04"
e2e_expect_row 2 "$heading"
e2e_expect_row 3 "0 - RETURN TO DOS"
e2e_expect_row 4 "1 - ENTER ORDER"
e2e_expect_row 5 "2 - REPRINT LAST ORDER"
e2e_expect_row 6 "3 - CHANGE DATE"
e2e_expect_row 7 "4 - CHANGE DEFAULTS"
e2e_expect_row 8 "5 - HELP!!"
e2e_expect_row 9 "6 - ERROR CODES"
e2e_expect_row 10 "7 - KUMRO USER MANUAL"
e2e_expect_row 11 ""
# Keys other than the menu digits are refused; Enter on "0" leaves.
e2e_keys 9 a
if [ "${state_warning:-0}" = 1 ]; then e2e_keys 0; fi
sleep 0.2
e2e_expect_row 12 "ENTER OPTION  0"
e2e_keys Enter
e2e_wait_for "EXITED:0"
# The terminal is given back in its normal modes.
e2e_wait_for "icanon echo"
e2e_expect_absent "ENTER OPTION"

# Esc takes the proposed answer too.
e2e_start "KUMRO=$E2E_WORK/ $bin"
e2e_wait_for "ENTER OPTION"
if [ "${state_warning:-0}" = 1 ]; then e2e_keys F5; e2e_wait_for "ENTER OPTION  4"; e2e_keys C-x 0; fi
e2e_keys Escape
e2e_wait_for "EXITED:0"

# Without KUMRO: the report without a banner, "S" skips the printout.
e2e_start "env -u KUMRO $bin"
e2e_wait_for "PLEASE TURN ON THE PRINTER"
e2e_expect_absent "PROGRAM VO001020"
e2e_wait_for "PROGRAM NOT STARTED PROPERLY - MUST ISSUE SET KUMRO="
e2e_keys S Enter
e2e_wait_for "EXITED:1"
e2e_wait_for "PROGRAM NOT STARTED PROPERLY - MUST ISSUE SET KUMRO="
[ ! -e "$E2E_WORK/LPT1.PRN" ] || { echo "the skipped report was printed" >&2; exit 1; }
echo "main menu end-to-end: passed"
