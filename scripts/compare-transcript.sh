#!/usr/bin/env bash
# Plays a scenario with roundup-host and compares the transcript with the stored
# one, all but the first line (which names the module's path).
# Usage: compare-transcript.sh ROUNDUP-HOST EXPECTED [SCENARIO-FILE]
set -euo pipefail
host="$1"; expected="$2"; shift 2
actual=$("$host" "$@" | tail -n +2)
if ! diff <(printf '%s\n' "$actual") "$expected"; then
  echo "transcript differs from $expected (update it when the change is intended:"
  echo "  $host $* | tail -n +2 > $expected)"
  exit 1
fi
