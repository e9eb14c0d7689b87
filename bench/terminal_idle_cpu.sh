#!/usr/bin/env bash
# CPU time the program uses while it waits at the main menu, read from
# /proc/PID/stat (utime + stime) before and after. Goal: under 1 % of one core.
# Usage: bench/terminal_idle_cpu.sh BUILD_DIR [SECONDS]   (TERM for the run: BENCH_TERM)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec python3 "$here/terminal_pty.py" idle-cpu "${1:?usage: $0 BUILD_DIR [SECONDS]}/kumro" "${2:-5}"
