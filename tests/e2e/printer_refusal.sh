#!/usr/bin/env bash
# Printer settings refused before anything is drawn or written: a destination
# that is a file of the data set (by its own name, a second name or a symbolic
# link), an empty one, a "|" with no command, and a time limit that is not a
# whole number of seconds. Each is one line on standard error, exit status 2,
# and every file as it was.
source "$(dirname "$0")/lib.sh" "$1"
"$E2E_BUILD/kumro-data" demo "$E2E_WORK" >/dev/null
cd "$E2E_WORK"
printf 'LAST INVOICE\r\n\f\r\n' > ORDER.FLE
ln PRODUCT.FLE second-name
ln -s DSYS.FLE sys-link
sums() { md5sum ./*.FLE ./*.IDX | sort; }
before=$(sums)

fails=0
expect_refusal() {  # variable assignment, expected line
  local err status
  err=$(env KUMRO="$E2E_WORK/" TERM=xterm-256color "$1" "$E2E_BUILD/kumro" 2>&1 </dev/null)
  status=$?
  if [ "$status" != 2 ] || [ "$err" != "$2" ]; then
    echo "$1: exit status $status, said [$err]" >&2
    echo "$1:      expected 2, said [$2]" >&2
    fails=$((fails + 1))
  fi
  [ "$(sums)" = "$before" ] || { echo "$1: a data file was touched" >&2; fails=$((fails + 1)); }
}

ruins="a file of the data set; invoices sent there would ruin it"
set +e
expect_refusal KUMRO_PRINTER=PRODUCT.FLE "kumro: KUMRO_PRINTER names PRODUCT.FLE, $ruins"
expect_refusal KUMRO_PRINTER=ORDER.FLE "kumro: KUMRO_PRINTER names ORDER.FLE, $ruins"
expect_refusal KUMRO_PRINTER=second-name "kumro: KUMRO_PRINTER names second-name, which is PRODUCT.FLE, $ruins"
expect_refusal KUMRO_PRINTER=sys-link "kumro: KUMRO_PRINTER names sys-link, which is DSYS.FLE, $ruins"
expect_refusal KUMRO_PRINTER= "kumro: KUMRO_PRINTER is empty; it must name a file or device to append the copies to, or be |command (a command that gets each copy on its standard input)"
expect_refusal "KUMRO_PRINTER=|  " "kumro: KUMRO_PRINTER is \"|  \" with no command after the |; it must be |command (a command that gets each copy on its standard input) or name a file or device"
expect_refusal KUMRO_PRINTER_TIMEOUT=0 "kumro: KUMRO_PRINTER_TIMEOUT is \"0\"; it must be a whole number of seconds above 0 (the default is 30)"
expect_refusal KUMRO_PRINTER_TIMEOUT=2.5 "kumro: KUMRO_PRINTER_TIMEOUT is \"2.5\"; it must be a whole number of seconds above 0 (the default is 30)"
[ -e LPT1.PRN ] && { echo "a printer file was made" >&2; fails=$((fails + 1)); }
[ "$fails" = 0 ] || exit 1
echo "printer refusal end-to-end: passed"
