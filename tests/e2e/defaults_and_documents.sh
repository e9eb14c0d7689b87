#!/usr/bin/env bash
# The real programs at 80 x 25: the defaults menu and its restart, the colour
# chooser, the working date, the help text, and the documents handed to a
# viewer with the terminal given over and taken back, in both editions.
source "$(dirname "$0")/lib.sh" "$1"
bin="$E2E_BUILD/kumro"
suite_bin="$E2E_BUILD/kumro-suite"

# A viewer that shows what it was given and waits for Enter, as a pager would.
cat > "$E2E_WORK/viewer" <<'VIEWER'
#!/bin/sh
printf 'VIEWER GOT %s\n' "$*"
printf '%s\n' "$@" > "$(dirname "$0")/viewer.args"
read -r answer
VIEWER
chmod +x "$E2E_WORK/viewer"
printf 'HELP LINE ONE\r\nHELP LINE TWO\r\n/*\r\nNOT SHOWN\r\n' > "$E2E_WORK/KUMRO.HLP"
printf 'ERROR CODE TEXTS\r\n' > "$E2E_WORK/KUMRO.ERR"
"$E2E_BUILD/kumro-data" init "$E2E_WORK" >/dev/null
"$E2E_BUILD/kumro-data" --dir "$E2E_WORK" set-system "name=ACME HOME PRODUCTS" state=OR >/dev/null

e2e_start "KUMRO=$E2E_WORK/ KUMRO_VIEWER=$E2E_WORK/viewer $bin"
e2e_wait_for "ENTER OPTION  0"

# 5: the help text up to its end mark, then the prompt.
e2e_keys 5 Enter
e2e_wait_for "PRESS ANY KEY TO CONTINUE"
e2e_expect_row 1 "HELP LINE ONE"
e2e_expect_row 2 "HELP LINE TWO"
e2e_expect_absent "NOT SHOWN"
e2e_keys Space
e2e_wait_for "ENTER OPTION  0"

# 6: the viewer has the terminal, then the menu is drawn again.
e2e_keys 6 Enter
e2e_wait_for "VIEWER GOT KUMRO.ERR"
e2e_expect_absent "ENTER OPTION"
e2e_keys Enter
e2e_wait_for "ENTER OPTION  0"
e2e_expect_row 3 "0 - RETURN TO DOS"
[ "$(cat "$E2E_WORK/viewer.args")" = "KUMRO.ERR" ] || { echo "viewer arguments: $(cat "$E2E_WORK/viewer.args")" >&2; exit 1; }

# 7: no manual in the data directory.
e2e_keys 7 Enter
e2e_wait_for "FILE KUMRO.DOC IS MISSING - PRESS ANY KEY TO CONTINUE"
e2e_keys Space
e2e_wait_gone "IS MISSING"

# 3: the working date.
e2e_keys 3 Enter
e2e_wait_for "DATE YYMMDD FORMAT?"
e2e_keys 2 7 0 3 1 5 Enter
e2e_wait_for "ENTER OPTION  0"

# 4: the defaults menu below the main menu; terms change, leaving restarts.
e2e_keys 4 Enter
e2e_wait_for "ENTER SELECTION"
e2e_expect_row 14 "0 - RETURN TO PROGRAM"
e2e_expect_row 15 "1 - TERMS                    CASH"
e2e_expect_row 21 "ENTER SELECTION 0"
e2e_keys 1 Enter
e2e_wait_for "COD"
e2e_keys 0 Enter
e2e_wait_gone "ENTER SELECTION"
e2e_wait_for "ENTER OPTION  0"

# 4, 6: the colour chooser; 99 is refused and asked again, 14 on 1 stored.
e2e_keys 4 Enter
e2e_wait_for "ENTER SELECTION"
e2e_keys 6 Enter
e2e_wait_for "Enter the number for the foreground color (0-15):"
e2e_keys 9 9
e2e_wait_for "(0-15):99"
e2e_keys Enter
e2e_wait_row 21 "Enter the number for the foreground color (0-15):"
e2e_keys 1 4 Enter
e2e_wait_for "Enter the number for the background color (0-15):"
e2e_keys 1 Enter
e2e_wait_for "YOUR CHOICE FOR REVERSE VIDEO.  OK? (Y/N):"
e2e_keys y Enter
e2e_wait_for "ENTER SELECTION"
e2e_keys 0 Enter
e2e_wait_gone "ENTER SELECTION"
e2e_wait_for "ENTER OPTION  0"
colors=$(od -An -tu1 -j172 -N2 "$E2E_WORK/DSYS.FLE" | tr -s ' ')
[ "$colors" = " 14 1" ] || { echo "stored colours: [$colors]" >&2; exit 1; }
bits=$(od -An -tu1 -j175 -N1 "$E2E_WORK/DSYS.FLE" | tr -d ' ')
[ $((bits & 3)) = 1 ] || { echo "stored terms bits: $bits" >&2; exit 1; }

e2e_keys 0 Enter
e2e_wait_for "EXITED:0"
e2e_wait_for "icanon echo"

# The real pager, when the machine has one, and its absence named.
if command -v less >/dev/null 2>&1; then
  e2e_start "KUMRO=$E2E_WORK/ $bin"
  e2e_wait_for "ENTER OPTION  0"
  e2e_keys 6 Enter
  e2e_wait_for "ERROR CODE TEXTS"
  e2e_keys q
  e2e_wait_for "ENTER OPTION  0"
  e2e_keys 0 Enter
  e2e_wait_for "EXITED:0"
fi
e2e_start "KUMRO=$E2E_WORK/ KUMRO_VIEWER=kumro-no-such-viewer $bin"
e2e_wait_for "ENTER OPTION  0"
e2e_keys 6 Enter
e2e_wait_for "FILE kumro-no-such-viewer IS MISSING - PRESS ANY KEY TO CONTINUE"
e2e_keys Space 0 Enter
e2e_wait_for "EXITED:0"

# The suite edition: the defaults menu stops at 4 and refuses 5 and 6.
suite="$E2E_WORK/suite"
mkdir -p "$suite"
"$E2E_BUILD/kumro-data" --suite init "$suite" >/dev/null
"$E2E_BUILD/kumro-data" --suite --dir "$suite" set-system "name=ACME HOME PRODUCTS" state=OR >/dev/null
cp "$E2E_WORK/KUMRO.HLP" "$suite/"
cp "$E2E_WORK/KUMRO.ERR" "$suite/"
e2e_start "cd $suite && KUMRO=$suite/ KUMRO_VIEWER=$E2E_WORK/viewer $suite_bin"
e2e_wait_for "ENTER OPTION  0"
e2e_keys 4 Enter
e2e_wait_for "ENTER SELECTION"
e2e_expect_row 18 "4 - NAME & ADDRESS"
e2e_expect_row 19 "ENTER SELECTION 0"
# Keys that are no choice change nothing: there is nothing to wait for but
# the time they take to be read.
e2e_keys 5 6
sleep 0.3
e2e_expect_row 19 "ENTER SELECTION 0"
e2e_keys Enter
e2e_wait_gone "ENTER SELECTION"
e2e_wait_for "ENTER OPTION  0"
e2e_keys 5 Enter
e2e_wait_for "HELP LINE ONE"
e2e_keys Space
e2e_wait_for "ENTER OPTION  0"
# Found under the data prefix.
e2e_keys 6 Enter
e2e_wait_for "VIEWER GOT $suite/KUMRO.ERR"
e2e_keys Enter
e2e_wait_for "ENTER OPTION  0"
e2e_keys 0 Enter
e2e_wait_for "EXITED:"
echo "defaults and documents end-to-end: passed"
