#!/usr/bin/env bash
# Bytes written to the terminal for one character typed into the main menu's
# field, once the screen has settled. Goal: 16 bytes or fewer.
# Usage: bench/terminal_bytes_per_key.sh BUILD_DIR [KEY]   (TERM for the run: BENCH_TERM)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec python3 "$here/terminal_pty.py" bytes-per-key "${1:?usage: $0 BUILD_DIR [KEY]}/kumro" "${2:-1}"
