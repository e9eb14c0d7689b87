#!/usr/bin/env bash
# 45 order lines pasted into the order screen at once leave the same screen
# and the same ORDER.FLE as the lines keyed one at a time, each after the
# screen has answered the one before: keys typed ahead are neither lost nor
# reordered, and drawing once for the burst draws what drawing every key does.
source "$(dirname "$0")/lib.sh" "$1"

products=(1001 1002 1005 1010 1020 1030 2010 3001 4001 4002 4020 5001 5002 5010 5020)
quantities=(2 1C 3 1)
lines=()
for i in $(seq 0 44); do
  lines+=("${products[$((i % ${#products[@]}))]}" "${quantities[$((i % 4))]}")
done

# The header of one order, in the data set of directory $1; lines follow.
to_lines() {
  mkdir -p "$1"
  "$E2E_BUILD/kumro-data" demo "$1" >/dev/null
  E2E_WORK=$1 e2e_start "cd $1 && KUMRO=$1/ $E2E_BUILD/kumro"
  e2e_wait_for "ENTER OPTION  0"
  e2e_keys 1 Enter
  e2e_begin_order 12
}

# Ends the lines and the order, printing no copies.
finish_order() {
  e2e_keys Enter
  e2e_wait_for "F2=VOUCHERS F3=CREDITS"
  e2e_keys F10
  e2e_wait_for "HOW MANY COPIES SHOULD BE PRINTED (0-9)?"
  e2e_keys 0 Enter
  e2e_wait_for "ENTER A NUMERIC ACCOUNT NUMBER"
}

# Waits until the screen has stopped changing.
settle() {
  local before="" now
  for _ in $(seq 1 100); do
    now=$(e2e_screen -e)
    [ "$now" = "$before" ] && return 0
    before=$now
    sleep 0.2
  done
}

# One line at a time.
to_lines "$E2E_WORK/keyed"
for ((i = 0; i < ${#lines[@]}; i += 2)); do
  e2e_keys "${lines[i]}" Enter
  e2e_wait_for "F1=HELP F2=PROD-INFO"
  e2e_keys "${lines[i + 1]}" Enter
  e2e_wait_for "$(printf '%2d│%-8s│' $((i / 2 + 1)) "${lines[i]}")"
done
e2e_wait_for "Esc=ABORT  Enter=END ORDER"
settle
keyed_screen=$(e2e_screen -e)
finish_order

# All at once, in one write to the terminal.
to_lines "$E2E_WORK/pasted"
paste=""
for ((i = 0; i < ${#lines[@]}; i += 2)); do paste+="${lines[i]}"$'\r'"${lines[i + 1]}"$'\r'; done
tmux -L "$E2E_SOCKET" set-buffer -- "$paste"
tmux -L "$E2E_SOCKET" paste-buffer -t 0 -p
settle
pasted_screen=$(e2e_screen -e)
finish_order

if [ "$keyed_screen" != "$pasted_screen" ]; then
  echo "the pasted lines left another screen" >&2
  diff <(echo "$keyed_screen") <(echo "$pasted_screen") >&2 || true
  exit 1
fi
cmp "$E2E_WORK/keyed/ORDER.FLE" "$E2E_WORK/pasted/ORDER.FLE" || {
  echo "the pasted lines left another ORDER.FLE" >&2
  exit 1
}
[ "$(grep -c " 1001 " "$E2E_WORK/pasted/ORDER.FLE")" -eq 3 ] || {
  echo "ORDER.FLE lacks the lines:" >&2
  cat "$E2E_WORK/pasted/ORDER.FLE" >&2
  exit 1
}
echo "order paste end-to-end: passed"
