#!/usr/bin/env bash
# The screen model's colours on terminals of 16, 8 and no colours: as they are
# with 16, bright foregrounds in bold and bright backgrounds plain with 8,
# reverse video and bold on a monochrome terminal, blink everywhere.
# Usage: terminal_colors.sh BUILD_DIR
source "$(dirname "$0")/lib.sh" "$1"
e2e_count_failures

DATA=$E2E_WORK/data

# Terminal colour numbers: 0 black, 3 yellow, 4 blue, 7 white, 11 bright yellow.
# The menu's cells checked: the banner's first letter (normal colours), the
# menu field (field colours), the warning's first letter (black on light grey,
# blinking) and a letter of " PRESS ANY KEY" after it (black on light grey).
check_menu() {
  local term=$1 normal=$2 field=$3 warning=$4 message=$5
  start_program "$term" "$DATA"
  wait_for "PRESS ANY KEY TO CONTINUE" || return
  expect_look 1 1 "$normal" "$term: banner"
  expect_look 25 1 "$warning" "$term: warning"
  expect_look 25 39 "$message" "$term: message"
  keys Space
  wait_row 25 "" || return
  expect_look 12 15 "$field" "$term: menu field"
  # Leave: clear the field, Enter gives choice 0.
  keys C-x
  wait_row 12 $'ENTER OPTION  \u2591' || return
  keys Enter
  wait_for "EXIT=0"
}

# The colours the program starts with: light grey on black, fields black on light grey.
check_menu tmux-256color "fg=7 bg=0" "fg=0 bg=7" "fg=0 bg=7 blink" "fg=0 bg=7"
check_menu screen "fg=7 bg=0" "fg=0 bg=7" "fg=0 bg=7 blink" "fg=0 bg=7"
check_menu vt100 "fg=default bg=default" "fg=default bg=default reverse" \
  "fg=default bg=default blink reverse" "fg=default bg=default reverse"

# A stored colour setting of yellow (14) on blue (1): the system record keeps
# the normal foreground and background at offsets 172 and 173; fields are the
# same two colours exchanged.
printf '\016\001' | dd of="$DATA/DSYS.FLE" bs=1 seek=172 conv=notrunc status=none
check_menu tmux-256color "fg=11 bg=4" "fg=4 bg=11" "fg=0 bg=7 blink" "fg=0 bg=7"
check_menu screen "fg=3 bg=4 bold" "fg=4 bg=3" "fg=0 bg=7 blink" "fg=0 bg=7"
check_menu vt100 "fg=default bg=default bold" "fg=default bg=default reverse" \
  "fg=default bg=default blink reverse" "fg=default bg=default reverse"

finish
