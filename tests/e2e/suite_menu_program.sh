#!/usr/bin/env bash
# The suite edition's menu program ZE000010, run in the program's place: from
# the data directory after a leave (KUMRO naming it without its "/"), from PATH
# after an error report, and the one line and the exit status when there is
# none to run.
source "$(dirname "$0")/lib.sh" "$1"
build=$(cd "$E2E_BUILD" && pwd)
bin="$build/kumro-suite"
tool="$build/kumro-data"
[ -x "$bin" ] && [ -x "$tool" ] || { echo "FAIL: kumro-suite and kumro-data must be built"; exit 1; }
data="$E2E_WORK/data"
mkdir -p "$data" "$E2E_WORK/bin"
"$tool" --suite init "$data" >/dev/null
# Oregon charges no sales tax: the menu proposes 0 without a warning.
"$tool" --suite --dir "$data" set-system "name=ACME HOME PRODUCTS" state=OR >/dev/null
report="$E2E_WORK/report"

# What the menu program finds: its name, the terminal's modes, the files it
# was handed, and whether the data set is free for the next program.
write_menu_program() {
  cat >"$1" <<SCRIPT
#!/bin/sh
{
  echo "name \$(basename "\$0")"
  echo "modes \$(stty -a | tr ' ;' '\n\n' | grep -x -e icanon -e -icanon -e echo -e -echo | tr '\n' ' ')"
  echo "data files \$(ls -l /proc/\$\$/fd | grep -c -e '\.FLE' -e '\.IDX' -e 'SALES\.DB' -e '$data\$')"
  "$tool" --suite --dir "$data" set-system state=OR >/dev/null 2>&1 && echo "data set free" || echo "data set held"
} >"$report"
echo "THE SUITE MENU PROGRAM RAN"
exit 3
SCRIPT
  chmod +x "$1"
}

expect_report() {
  local expected
  expected=$(printf 'name ZE000010\nmodes icanon echo \ndata files 0\ndata set free')
  [ "$(cat "$report")" = "$expected" ] || { echo "FAIL: the menu program found:" >&2; cat "$report" >&2; exit 1; }
  rm -f "$report"
}

# Waits for a text in the pane's lines joined where they wrapped.
wait_joined() {
  for _ in $(seq 1 200); do
    if e2e_screen -J | grep -qF -- "$1"; then return 0; fi
    sleep 0.05
  done
  echo "timed out waiting for: $1" >&2
  e2e_screen -J >&2
  return 1
}

# 1. Left through choice 0: the one in the data directory, its status the
#    program's.
write_menu_program "$data/ZE000010"
e2e_start "KUMRO=$data $bin"
e2e_wait_for "ENTER OPTION  0"
e2e_expect_row 3 "0 - MAIN MENU"
e2e_keys Enter
e2e_wait_for "THE SUITE MENU PROGRAM RAN"
e2e_wait_for "EXITED:3"
expect_report
rm "$data/ZE000010"

# 2. None to run: one line names the places looked, and a leave still ends
#    with status 0.
e2e_start "PATH=/usr/bin:/bin KUMRO=$data/ $bin"
e2e_wait_for "ENTER OPTION  0"
e2e_keys Enter
wait_joined "kumro-suite: cannot run the suite's menu program: looked for $data/ZE000010, then ZE000010 in PATH (/usr/bin:/bin); none is there"
e2e_wait_for "EXITED:0"

# 3. After an error report (a data directory that is not there): the one on
#    PATH; without one the error's status 1.
write_menu_program "$E2E_WORK/bin/ZE000010"
e2e_start "PATH=$E2E_WORK/bin:/usr/bin:/bin KUMRO=$E2E_WORK/gone/ $bin"
e2e_wait_for "PLEASE TURN ON THE PRINTER"
e2e_keys S Enter
e2e_wait_for "THE SUITE MENU PROGRAM RAN"
e2e_wait_for "EXITED:3"
expect_report
e2e_start "PATH=/usr/bin:/bin KUMRO=$E2E_WORK/gone/ $bin"
e2e_wait_for "PLEASE TURN ON THE PRINTER"
e2e_keys S Enter
wait_joined "looked for $E2E_WORK/gone/ZE000010, then ZE000010 in PATH (/usr/bin:/bin); none is there"
e2e_wait_for "EXITED:1"

# 4. Error 255 (no KUMRO) ends at once, whatever is on PATH.
e2e_start "env -u KUMRO PATH=$E2E_WORK/bin:/usr/bin:/bin $bin"
e2e_wait_for "PLEASE TURN ON THE PRINTER"
e2e_keys S Enter
e2e_wait_for "EXITED:1"
e2e_expect_absent "THE SUITE MENU PROGRAM RAN"
[ ! -e "$report" ] || { echo "FAIL: the menu program ran after error 255" >&2; exit 1; }
# 5. The data set's files are those in the folder KUMRO names without its
#    "/": a printer destination that is one of them is refused.
e2e_start "KUMRO=$data KUMRO_PRINTER=$data/PRODUCT.FLE $bin"
wait_joined "kumro-suite: KUMRO_PRINTER names $data/PRODUCT.FLE, a file of the data set"
e2e_wait_for "EXITED:2"
echo "suite menu program end-to-end: passed"
