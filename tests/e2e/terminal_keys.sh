#!/usr/bin/env bash
# Keys from a real terminal reach the program in the old keyboard form: the
# function, cursor and Ctrl keys end or edit the menu field as the field editor
# says, keys it does not use are ignored, no escape sequence leaks into the
# text, and typed UTF-8 characters arrive in code page 437.
# Usage: terminal_keys.sh BUILD_DIR
source "$(dirname "$0")/lib.sh" "$1"
e2e_count_failures

MENU_FIELD_ROW=12
FILL=$'\u2591'  # the field's fill character, code 176, light shade

start_program tmux-256color
# A new data set has no tax rates: the menu warns first and proposes "4".
wait_for "TAX RATES NOT SET <CHANGE DEFAULTS> - PRESS ANY KEY TO CONTINUE" || finish
keys Space
wait_row 25 "" && wait_row $MENU_FIELD_ROW "ENTER OPTION  4"

# --- Editing keys on the one-cell menu field -------------------------------
check_clears() {  # the key leaves only the fill character in the field
  local what=$1
  shift
  "$@"
  wait_row $MENU_FIELD_ROW "ENTER OPTION  $FILL" || fail "$what did not clear the field"
  keys C-u  # undo: the proposed answer is back
  wait_row $MENU_FIELD_ROW "ENTER OPTION  4" || fail "Ctrl-U after $what did not bring back the text"
}
check_clears "Ctrl-X" keys C-x
check_clears "Del" keys DC
check_clears "Del (VT form)" raw $'\e[3~'
check_clears "Ctrl-End" keys C-End
check_clears "Ctrl-End (xterm form)" raw $'\e[1;5F'
check_clears "Ctrl-End (rxvt form)" raw $'\e[8^'

# --- Keys the field editor does not use ------------------------------------
# Typed "3" takes the cell; none of these keys may end the edit (that would
# start the date prompt of choice 3) or type anything.
keys 3
wait_row $MENU_FIELD_ROW "ENTER OPTION  3"
keys F5 F6 F11 F12 Left Right Home End IC C-Left C-Right S-F1 M-a Tab BTab C-Up
raw $'\e[200~\e[1;5A\e[99~\eO5P\e[1;2P\e[2;5~\e[?1;2c'
keys C-End  # a visible mark that the keys before it were read
wait_row $MENU_FIELD_ROW "ENTER OPTION  $FILL"
[ "$(row_text 25)" = "" ] || fail "an ignored key showed a message: $(row_text 25)"
screen_text | grep -q "DATE YYMMDD" && fail "an ignored key ended the edit"
keys C-u
wait_row $MENU_FIELD_ROW "ENTER OPTION  4"

# --- Keys that end the edit ------------------------------------------------
# The menu takes the text whatever the exit key: with "3" typed, every exit
# key starts the date prompt. A date answers it and the menu comes back.
check_exit_key() {
  local what=$1
  shift
  keys 3
  wait_row $MENU_FIELD_ROW "ENTER OPTION  3" || return
  "$@"
  if wait_for "DATE YYMMDD FORMAT?" 50; then
    raw "250115"
    keys Enter
  else
    fail "$what did not end the edit"
  fi
  wait_for "PRESS ANY KEY TO CONTINUE" || finish
  keys Space
  wait_row 25 ""
  wait_row $MENU_FIELD_ROW "ENTER OPTION  4"
}
for key in Enter Escape F1 F2 F3 F4 F7 F8 F9 F10 Up Down PgUp PgDn C-PgUp C-PgDn; do
  check_exit_key "$key" keys "$key"
done
check_exit_key "F1 (VT form)" raw $'\eOP'
check_exit_key "F1 (rxvt form)" raw $'\e[11~'
check_exit_key "F1 (Linux console form)" raw $'\e[[A'
check_exit_key "F4 (Linux console form)" raw $'\e[[D'
check_exit_key "F10 (xterm form)" raw $'\e[21~'
check_exit_key "Up (normal cursor mode)" raw $'\e[A'
check_exit_key "Down (application cursor mode)" raw $'\eOB'
check_exit_key "Ctrl-PgUp (xterm form)" raw $'\e[5;5~'
check_exit_key "Ctrl-PgDn (xterm form)" raw $'\e[6;5~'
check_exit_key "Ctrl-PgUp (rxvt form)" raw $'\e[5^'
check_exit_key "Ctrl-PgDn (rxvt form)" raw $'\e[6^'

# --- Nothing leaks into typed text -----------------------------------------
# The date prompt echoes every character it gets and ignores extended keys.
keys 3 Enter
wait_for "DATE YYMMDD FORMAT?"
PROMPT_ROW=$(screen_text | grep -n "DATE YYMMDD FORMAT?" | cut -d: -f1)
keys F1 F2 F5 F10 F11 F12 Up Down Left Right Home End PgUp PgDn IC DC \
  C-Left C-Right C-End C-PgUp C-PgDn S-F1 M-a M-Left C-Up BTab
raw $'\e[[A\e[11~\eOd\e[6^\e[200~\e[27;5;13~\e[1:5D'
raw $'\e[A\eOP1\e[6;5~2'  # a burst: only the 1 and the 2 are characters
raw 'é½░€'               # € has no code in the page and is dropped
# Esc alone is a key of its own (ignored here) and does not eat the next key;
# the pause lets the escape delay pass, as between two keystrokes.
keys Escape
sleep 0.3
keys 5
wait_row "$PROMPT_ROW" "DATE YYMMDD FORMAT? 12é½░5"
# Backspace (DEL from the terminal) takes the characters back.
keys BSpace BSpace BSpace BSpace BSpace BSpace
wait_row "$PROMPT_ROW" "DATE YYMMDD FORMAT?"
raw "250115"
keys Enter
wait_for "PRESS ANY KEY TO CONTINUE"

finish
