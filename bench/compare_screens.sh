#!/usr/bin/env bash
# What a terminal shows, colours and attributes included, for two builds of the
# program: a long order pasted at once (it scrolls the line area many times),
# then lines keyed one at a time, a dropped line and the end of the lines, each
# screen read from a tmux pane (capture-pane -e) on several terminal types. Any
# difference is printed and fails the run.
# Usage: bench/compare_screens.sh BUILD_A BUILD_B [TERM...]
#   (default terminals: xterm-256color xterm vt100 linux; each in a UTF-8
#   locale and in the C locale, where lines come from the line-drawing set)
set -eu
a=$(cd "${1:?usage: $0 BUILD_A BUILD_B [TERM...]}" && pwd)
b=$(cd "${2:?usage: $0 BUILD_A BUILD_B [TERM...]}" && pwd)
shift 2
terms=("$@")
[ ${#terms[@]} -gt 0 ] || terms=(xterm-256color xterm vt100 linux)
work=$(mktemp -d "${TMPDIR:-/tmp}/kumro-screens.XXXXXX")
socket="kumro-screens-$$"
trap 'tmux -L "$socket" kill-server >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

tm() { tmux -L "$socket" "$@"; }
screen() { tm capture-pane -p -e -t 0; }
wait_for() {
  for _ in $(seq 1 150); do
    tm capture-pane -p -t 0 | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "the screen never showed: $1" >&2
  screen >&2
  return 1
}
settle() {
  local before="" now
  for _ in $(seq 1 100); do
    now=$(screen)
    [ "$now" = "$before" ] && return 0
    before=$now
    sleep 0.2
  done
}

# Runs one build on one terminal type in one locale; writes its screens to $4.
run() {
  local build=$1 term=$2 locale=$3 out=$4 data=$work/data-$RANDOM
  "$build/kumro-data" demo "$data" >/dev/null 2>&1
  tm kill-server >/dev/null 2>&1 || true
  socket="kumro-screens-$$-$RANDOM"
  tm -f /dev/null new-session -d -x 80 -y 25 "cd $data && TERM=$term LC_ALL=$locale KUMRO=$data/ $build/kumro; sleep 30"
  tm set-option -g status off >/dev/null
  wait_for "ENTER OPTION"
  tm send-keys -t 0 1 Enter
  wait_for "ENTER A NUMERIC ACCOUNT NUMBER"
  tm send-keys -t 0 C-x 12 Enter
  wait_for "ENTER NAME"
  tm send-keys -t 0 "MARY SMITH" Enter "5 OAK ST" Enter "SPRINGFIELD, IL 6270" Enter "555-1234" Enter
  wait_for "Esc=NO ORDER  F2=BEGIN"
  tm send-keys -t 0 F2
  wait_for "Esc=ABORT  Enter=END ORDER"
  local products=(1001 1002 1005 1010 1020 1030 2010 3001 4001 4002 4020 5001 5002 5010 5020)
  local quantities=(2 1C 3 1) paste="" i
  for i in $(seq 0 39); do paste+="${products[$((i % 15))]}"$'\r'"${quantities[$((i % 4))]}"$'\r'; done
  tm set-buffer -- "$paste"
  tm paste-buffer -t 0 -p
  settle
  { echo "== after 40 pasted lines"; screen; } >"$out"
  for i in 0 1 2; do
    tm send-keys -t 0 "${products[i]}"
    settle
    { echo "== stock number of line $((41 + i)) typed"; screen; } >>"$out"
    tm send-keys -t 0 Enter
    settle
    { echo "== its product shown"; screen; } >>"$out"
    tm send-keys -t 0 "${quantities[i]}" Enter
    settle
    { echo "== line $((41 + i)) ended"; screen; } >>"$out"
  done
  tm send-keys -t 0 NOSUCH Enter
  settle
  { echo "== a stock number not on file"; screen; } >>"$out"
  tm send-keys -t 0 Enter
  settle
  tm send-keys -t 0 Enter
  settle
  { echo "== the lines ended"; screen; } >>"$out"
}

status=0
for term in "${terms[@]}"; do
  for locale in C.UTF-8 C; do
    run "$a" "$term" "$locale" "$work/a"
    run "$b" "$term" "$locale" "$work/b"
    if cmp -s "$work/a" "$work/b"; then
      echo "$term, $locale: the same $(grep -c '^==' "$work/a") screens"
    else
      echo "$term, $locale: the screens differ"
      diff "$work/a" "$work/b" | head -40
      status=1
    fi
  done
done
exit $status
