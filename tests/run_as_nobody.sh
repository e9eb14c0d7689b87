#!/usr/bin/env bash
# Runs the named cases of a test program as the unprivileged user nobody.
# The cases that check what a missing read or write permission does skip
# themselves for root, who reads and writes any file; CI runs as root, so
# there they run again here. The program is copied into a scratch directory
# (the build directory may be closed to other users) and runs in a directory
# of its own that nobody may write, its TMPDIR and HOME.
#
# Fails unless every case named ran and passed; exit status 77 (skipped)
# when not run as root: the ordinary run of the program ran the cases.
# Usage: run_as_nobody.sh TEST_PROGRAM CASE[:CASE...]
set -euo pipefail
usage="usage: run_as_nobody.sh TEST_PROGRAM CASE[:CASE...]"
program=${1:?$usage}
cases=${2:?$usage}
if [ "$(id -u)" -ne 0 ]; then
  echo "not root: $cases ran in the ordinary run of $(basename "$program")"
  exit 77
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kumro-nobody.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
cp "$program" "$scratch/"
mkdir "$scratch/work"
chown nobody:nogroup "$scratch/work"

status=0
output=$(cd "$scratch/work" &&
  TMPDIR="$scratch/work" HOME="$scratch/work" \
    setpriv --reuid=nobody --regid=nogroup --clear-groups \
    "$scratch/$(basename "$program")" --gtest_filter="$cases" 2>&1) || status=$?
printf '%s\n' "$output"
[ "$status" -eq 0 ] || exit "$status"

# Every case ran as nobody, none skipped.
wanted=$(tr ':' '\n' <<<"$cases" | grep -c .)
if grep -qF '[  SKIPPED ]' <<<"$output"; then
  echo "FAIL: a case skipped itself as nobody"
  exit 1
fi
if ! grep -qE "^\[  PASSED  \] $wanted tests?\.$" <<<"$output"; then
  echo "FAIL: expected $wanted cases to pass as nobody"
  exit 1
fi
