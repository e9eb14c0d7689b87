#!/usr/bin/env bash
# The terminal benchmarks against the bare curses programs, in one run:
# start-up, peak memory, a pasted order, bytes per key in every kind of field,
# wake-ups and CPU while idle. Prints medians and program / bare ratios.
# Usage: bench/terminal_vs_bare.sh BUILD_DIR [--base OTHER_BUILD_DIR] [--reps N] [--start-up-only]
#   (BUILD_DIR is the Release benchmark build, build/bench; TERM for the run: BENCH_TERM)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec python3 "$here/terminal_vs_bare.py" "${1:?usage: $0 BUILD_DIR [--base OTHER_BUILD_DIR] [--reps N]}" "${@:2}"
