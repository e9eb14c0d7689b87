#!/usr/bin/env bash
# kumro-data import-products --replace and export-products of 32767 products
# against Python's csv round trip of the same CSV, interleaved; prints medians
# and command / baseline ratios.
# Usage: bench/data_tool_vs_python.sh BUILD_DIR [--base OTHER_BUILD_DIR] [--reps N] [--products N]
#   (BUILD_DIR is the Release benchmark build, build/bench)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec python3 "$here/data_tool_vs_python.py" "${1:?usage: $0 BUILD_DIR [--base OTHER_BUILD_DIR] [--reps N]}" "${@:2}"
