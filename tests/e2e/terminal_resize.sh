#!/usr/bin/env bash
# A terminal smaller than 80 x 25 gets a notice instead of the screen, and the
# keys typed meanwhile are not the program's; back at 80 x 25 the whole screen
# is drawn again. A larger terminal shows the screen in its top left corner.
# Usage: terminal_resize.sh BUILD_DIR
source "$(dirname "$0")/lib.sh" "$1"
e2e_count_failures

start_program tmux-256color
wait_for "PRESS ANY KEY TO CONTINUE" || finish
keys Space
wait_row 12 "ENTER OPTION  4" || finish

resize() { tm resize-window -t e2e -x "$1" -y "$2"; }

resize 70 20
wait_for "Please make the terminal at least 80 x 25 (now 70 x 20)"
screen_text | grep -q "ENTER OPTION" && fail "the screen is still shown at 70 x 20"
# Choice 0 and Enter would leave the program; typed at the notice they are dropped.
keys 0 Enter
sleep 0.5
resize 79 25
wait_for "Please make the terminal at least 80 x 25 (now 79 x 25)"
resize 80 24
wait_for "Please make the terminal at least 80 x 25 (now 80 x 24)"

resize 80 25
wait_row 1 "PROGRAM VO001020 VERSION  6.04"
wait_row 3 "0 - RETURN TO DOS"
wait_row 10 "7 - KUMRO USER MANUAL"
wait_row 12 "ENTER OPTION  4"
screen_text | grep -q "Please make" && fail "the notice stayed after the resize"
screen_text | grep -q "EXIT=" && fail "keys typed at the notice reached the program"

resize 100 30
wait_for "PROGRAM VO001020 VERSION  6.04"
# Drawn again: the new space is in the screen's colours, no longer tmux's.
redrawn() { [ "$(cell_look 26 1)" = "fg=7 bg=0" ] && [ "$(cell_look 1 90)" = "fg=7 bg=0" ]; }
e2e_eventually redrawn
[ "$(row_text 12)" = "ENTER OPTION  4" ] || fail "row 12 at 100 x 30 reads '$(row_text 12)'"
[ "$(row_text 26)" = "" ] || fail "row 26 at 100 x 30 reads '$(row_text 26)'"
expect_look 26 1 "fg=7 bg=0" "space below the screen"
expect_look 1 90 "fg=7 bg=0" "space right of the screen"

# Still the program's keys: clear the field and leave.
resize 80 25
wait_row 12 "ENTER OPTION  4"
keys C-x
wait_row 12 $'ENTER OPTION  \u2591'
keys Enter
wait_for "EXIT=0"

finish
